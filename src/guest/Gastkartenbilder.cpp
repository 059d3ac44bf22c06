/*
 * Paints the guest card window's three icons onto transparent pixmaps, with antialiasing. A shared
 * helper draws the card body: a rounded rectangle outlined in the ink colour, with a gold chip on
 * its left. The mark header adds a bold X on the card's right part. The write key adds a green
 * arrow from the top left onto the card, and the new-group key is a green plus.
 */
#include "guest/Gastkartenbilder.h"

#include <QPainter>
#include <QPainterPath>

namespace Gastkartenbilder {

namespace {

// The ink colour is used for the card outlines and for the X.
const QColor Tinte(40, 40, 110);
const QColor Kartenfarbe(220, 225, 245);

QPixmap leer(int breite, int hoehe)
{
    QPixmap p(breite, hoehe);
    // A transparent fill means only the painted shapes show over the header or key behind them.
    p.fill(Qt::transparent);
    return p;
}

void karte(QPainter& m, const QRectF& r)
{
    m.setPen(QPen(Tinte, 1.5));
    m.setBrush(Kartenfarbe);
    m.drawRoundedRect(r, 2.5, 2.5);
    m.setPen(QPen(QColor(200, 160, 40), 1));
    m.setBrush(QColor(240, 200, 80));
    // The chip sits 3 px in from the card's left edge and 35% down. For the header card (1.5, 3.5,
    // 25×16), that puts it at x 4.5, y 9.1, with a size of 6.25×4.8.
    m.drawRect(QRectF(r.left() + 3, r.top() + r.height() * 0.35, r.width() * 0.25, r.height() * 0.3)); // the chip
}

} // namespace

QPixmap markenkopf()
{
    QPixmap p = leer(28, 22);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    karte(m, QRectF(1.5, 3.5, 25, 16));
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(11);
    m.setFont(f);
    m.setPen(Tinte);
    // The text box starts at x 11, right of the chip, so the X is centred on the card's free part.
    m.drawText(QRectF(11, 3.5, 15, 16), Qt::AlignCenter, QStringLiteral("X"));
    return p;
}

QPixmap neueGruppe()
{
    QPixmap p = leer(22, 22);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QPen(QColor(0, 130, 0), 3.5, Qt::SolidLine, Qt::RoundCap));
    m.drawLine(QPointF(11, 4), QPointF(11, 18));
    m.drawLine(QPointF(4, 11), QPointF(18, 11));
    return p;
}

QPixmap karteSchreiben()
{
    QPixmap p = leer(40, 26);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    karte(m, QRectF(12.5, 6.5, 26, 17));
    m.setPen(QPen(QColor(0, 130, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath pfeil;
    // The shaft runs from the top left corner (2,4) to (14,14), on the card's upper left.
    pfeil.moveTo(2, 4);
    pfeil.lineTo(14, 14);
    m.drawPath(pfeil);
    QPainterPath spitze;
    // The head is an open corner at (15,15), so the arrow points down-right onto the card.
    spitze.moveTo(8, 15);
    spitze.lineTo(15, 15);
    spitze.lineTo(14, 8);
    m.drawPath(spitze);
    return p;
}

} // namespace Gastkartenbilder
