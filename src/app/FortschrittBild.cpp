/*
 * Paints a progress bar on a white background: setzen stores the values and schedules a repaint,
 * and paintEvent draws the bar balkenBreite wide with the text after it.
 */
#include "app/FortschrittBild.h"

#include <QPainter>

#include <cmath>

FortschrittBild::FortschrittBild(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void FortschrittBild::setzen(int prozent, const QString& text)
{
    m_prozent = prozent;
    m_text = text;
    update();
}

int FortschrittBild::balkenBreite() const
{
    // Zero or negative percent draws nothing. Example: width 202 at 50 percent gives 200 / 100 x
    // 50 = 100, plus 2, so 102 pixels.
    if (m_prozent <= 0)
        return 0;
    // (drawing width - 2) / 100 x percent, a whole number of pixels; the box reaches one further.
    return int(std::lround((width() - 2) / 100.0 * m_prozent)) + 2;
}

void FortschrittBild::paintEvent(QPaintEvent*)
{
    const int b = balkenBreite();
    if (b == 0)
        return;
    QPainter p(this);
    p.fillRect(QRect(0, 0, b, height()), palette().color(QPalette::Highlight));
    if (!m_text.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(QRect(b + 1, 0, width() - b - 1, height()), Qt::AlignLeft | Qt::AlignTop, m_text);
    }
}
