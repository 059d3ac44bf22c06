/*
 * Draws the programming pictures in code with QPainter onto transparent pixmaps: three job
 * pictures and a blank for the transfer grid, registered by anmelden under TransferGitter's
 * picture numbers, and separate pictures for a pointer arrow, a battery level and a six-digit
 * keypad. Each picture starts from leer, so anything left unpainted stays transparent, and takes
 * its outlines from stift, which gives antialiased lines with round caps and joins.
 */
#include "programming/Programmierbilder.h"

#include "common/GridModel.h"
#include "programming/TransferGitter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Width and height in pixels of the grid pictures.
constexpr int Groesse = 22;

QPixmap leer(int b = Groesse, int h = Groesse)
{
    QPixmap p(b, h);
    p.fill(Qt::transparent);
    return p;
}

void stift(QPainter& m, const QColor& farbe, qreal breite = 1.6)
{
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

QPixmap programmieren()
{
    QPixmap p = leer();
    QPainter m(&p);
    stift(m, QColor(20, 60, 140));
    m.setBrush(QColor(200, 215, 245));
    m.drawRoundedRect(QRectF(11, 3, 9, 16), 2, 2); // the lock
    m.setBrush(QColor(20, 60, 140));
    m.drawEllipse(QPointF(15.5, 9), 1.6, 1.6);
    stift(m, QColor(0, 130, 0), 2.2);
    m.drawLine(QPointF(2, 11), QPointF(9, 11)); // data going in
    m.drawLine(QPointF(6, 7.5), QPointF(9.5, 11));
    m.drawLine(QPointF(6, 14.5), QPointF(9.5, 11));
    return p;
}

QPixmap lesen()
{
    QPixmap p = leer();
    QPainter m(&p);
    stift(m, QColor(90, 70, 20));
    m.setBrush(QColor(250, 245, 220));
    m.drawRect(QRectF(4.5, 2.5, 13, 17)); // a page
    for (int y = 6; y <= 16; y += 3)
        m.drawLine(QPointF(7, y), QPointF(15, y));
    return p;
}

QPixmap codewechsel()
{
    QPixmap p = leer();
    QPainter m(&p);
    const QColor farbe(120, 30, 30);
    stift(m, farbe);
    m.setBrush(QColor(245, 225, 225));
    m.drawRoundedRect(QRectF(4.5, 2.5, 13, 17), 2, 2); // a keypad
    m.setBrush(farbe);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m.drawEllipse(QPointF(8 + c * 3, 7 + r * 3.5), 0.9, 0.9);
    return p;
}

} // namespace

namespace Programmierbilder {

void anmelden(GridModel& grid)
{
    grid.setPictureImage(TransferGitter::BildProgrammieren, programmieren());
    grid.setPictureImage(TransferGitter::BildLesen, lesen());
    grid.setPictureImage(TransferGitter::BildCodewechsel, codewechsel());
    // The blank picture is fully transparent and the same size as the other three.
    grid.setPictureImage(TransferGitter::BildLeer, leer());
}

QPixmap zeiger()
{
    QPixmap p = leer(25, 17);
    QPainter m(&p);
    stift(m, QColor(200, 0, 0));
    m.setBrush(QColor(255, 60, 60));
    QPainterPath pfeil;
    // An arrow pointing right: the tip at x 23, the head back to x 12, the shaft from x 12 to x 2.
    pfeil.moveTo(23, 8.5);
    pfeil.lineTo(12, 1.5);
    pfeil.lineTo(12, 5.5);
    pfeil.lineTo(2, 5.5);
    pfeil.lineTo(2, 11.5);
    pfeil.lineTo(12, 11.5);
    pfeil.lineTo(12, 15.5);
    pfeil.closeSubpath();
    m.drawPath(pfeil);
    return p;
}

QPixmap batterie(int stufe)
{
    QPixmap p = leer(32, 32);
    QPainter m(&p);
    stift(m, Qt::black);
    m.setBrush(Qt::white);
    m.drawRect(QRectF(3.5, 8.5, 23, 15));
    m.setBrush(Qt::black);
    m.drawRect(QRectF(26.5, 13.5, 3, 5));
    // Levels 1 and below are red, 2 orange, 3 and above green.
    const QColor fuellung = stufe <= 1 ? QColor(220, 0, 0) : stufe == 2 ? QColor(240, 150, 0) : QColor(0, 170, 0);
    m.setPen(Qt::NoPen);
    m.setBrush(fuellung);
    // One bar per level, clamped to 0 to 5, so a negative level draws none. Bars step 4.2 pixels:
    // the fifth starts at 5.5 + 4 × 4.2 = 22.3 and ends at 25.7, inside the body's right edge at
    // 26.5.
    for (int i = 0; i < qBound(0, stufe, 5); ++i)
        m.drawRect(QRectF(5.5 + i * 4.2, 10.5, 3.4, 11));
    return p;
}

QPixmap tastenfeld()
{
    QPixmap p = leer(81, 33);
    QPainter m(&p);
    stift(m, QColor(40, 40, 40));
    m.setBrush(QColor(230, 230, 230));
    m.drawRoundedRect(QRectF(1.5, 1.5, 78, 30), 4, 4);
    m.setBrush(QColor(60, 60, 60));
    // Six dots 11.5 pixels apart, centres from x 12 to x 69.5, inside the frame that ends at x
    // 79.5.
    for (int i = 0; i < 6; ++i)
        m.drawEllipse(QPointF(12 + i * 11.5, 16.5), 3.2, 3.2); // six digits
    return p;
}

} // namespace Programmierbilder
