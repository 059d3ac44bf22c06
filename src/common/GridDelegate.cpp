#include "common/GridDelegate.h"

#include "common/GridModel.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace {
constexpr int TextMargin = 2; // pixels between a cell's edge and its text
}

GridDelegate::GridDelegate(const GridModel& model, const QWidget& fontSource, QObject* parent)
    : QAbstractItemDelegate(parent), m_model(model), m_fontSource(fontSource)
{
}

const QFont& GridDelegate::fontFor(int points, bool bold, bool underline) const
{
    if (m_fontsFor != m_fontSource.font()) {
        m_fonts.clear();
        m_fontsFor = m_fontSource.font();
    }
    const quint32 key = quint32(points) | (bold ? 0x100u : 0u) | (underline ? 0x200u : 0u);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont f = m_fontsFor;
        if (points > 0)
            f.setPointSize(points);
        f.setBold(bold);
        f.setUnderline(underline);
        it = m_fonts.insert(key, f);
    }
    return *it;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int r = index.row();
    const int c = index.column();
    const GridCell& cell = m_model.cell(r, c);
    const QRect rect = option.rect;
    const bool fixed = m_model.isFixed(r, c);
    const bool current = !fixed && r == m_model.currentRow() && c == m_model.currentCol();
    const bool highlighted = !fixed && !current && m_model.isSelected(r, c);
    const QPalette& pal = m_fontSource.palette();

    QColor back;
    QColor fore;
    if (highlighted) {
        back = pal.color(QPalette::Active, QPalette::Highlight);
        fore = pal.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        back = m_model.effectiveBackColor(r, c);
        fore = m_model.effectiveForeColor(r, c);
    }
    painter->fillRect(rect, back);

    if (cell.picture) {
        const QPixmap pm = m_model.pictureImage(cell.picture);
        if (!pm.isNull()) {
            const QSize size = pm.deviceIndependentSize().toSize();
            const QPoint at(rect.left() + (rect.width() - size.width()) / 2, rect.top());
            const bool clip = size.width() > rect.width() || size.height() > rect.height();
            if (clip) {
                painter->save();
                painter->setClipRect(rect);
            }
            painter->drawPixmap(at, pm);
            if (clip)
                painter->restore();
        }
    }

    if (!cell.text.isEmpty()) {
        painter->setFont(fontFor(cell.fontSize, cell.bold, cell.underline));
        painter->setPen(fore);
        int flags = int(m_model.effectiveAlignment(r, c));
        if (m_model.wordWrap())
            flags |= Qt::TextWordWrap;
        const QRect textRect = rect.adjusted(TextMargin, 0, -TextMargin, 0);
        if (cell.text.contains(QLatin1Char('\r'))) {
            QString shown = cell.text;
            shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
            painter->drawText(textRect, flags, shown);
        } else {
            painter->drawText(textRect, flags, cell.text);
        }
    }

    if (current) {
        QPen pen(fore, 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {}; // sizes come from the model's twips, never from the contents
}
