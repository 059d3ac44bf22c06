/*
 * Draws the lock grid's pictures in code as 20-pixel transparent pixmaps and registers them with
 * the grid model. zustand paints a cell-state picture. kachel paints a rounded tile and lets a
 * symbol function draw on it. anmelden hands each result to setPictureImage under its
 * SchlossGitter number. The symbol functions share the ink colour Tinte and, for the clock shapes,
 * the helper uhr. All of them draw in the 20 by 20 space that leer provides.
 */
#include "locks/Schlossbilder.h"

#include "common/GridModel.h"
#include "locks/SchlossGitter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <functional>

namespace {

constexpr int Groesse = 20;

QPixmap leer()
{
    QPixmap p(Groesse, Groesse);
    p.fill(Qt::transparent);
    return p;
}

// Image9 gives a green tick and Image10 a red cross. Any other number, Image11 included, falls to
// the grey bar.
QPixmap zustand(int art)
{
    QPixmap p = leer();
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    switch (art) {
    case SchlossGitter::Image9: {
        m.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath haken;
        haken.moveTo(4, 10);
        haken.lineTo(8, 15);
        haken.lineTo(16, 5);
        m.drawPath(haken);
        break;
    }
    case SchlossGitter::Image10:
        m.setPen(QPen(QColor(200, 0, 0), 3, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(5, 5, 15, 15);
        m.drawLine(15, 5, 5, 15);
        break;
    default:
        m.setPen(QPen(QColor(150, 150, 150), 3, Qt::SolidLine, Qt::RoundCap));
        m.drawLine(5, 10, 15, 10);
        break;
    }
    return p;
}

// A header tile with a symbol of its column drawn on it (no letters: they would be one
// language's words).
QPixmap kachel(const std::function<void(QPainter&)>& symbol)
{
    QPixmap p = leer();
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QColor(40, 40, 110));
    m.setBrush(QColor(220, 225, 245));
    // The 1.5 offset puts the 1-pixel outline on pixel centres, and Groesse - 3 leaves the same
    // margin on the far side, so the tile spans 1.5 to 18.5.
    m.drawRoundedRect(QRectF(1.5, 1.5, Groesse - 3, Groesse - 3), 3, 3);
    symbol(m);
    return p;
}

const QColor Tinte(40, 40, 110);

// A clock face of radius r around mitte. The long hand points up, 0.7 r long; the short hand
// points right and slightly down, to (0.55 r, 0.2 r).
void uhr(QPainter& m, QPointF mitte, qreal r)
{
    m.setPen(QPen(Tinte, 1.3));
    m.setBrush(Qt::white);
    m.drawEllipse(mitte, r, r);
    m.drawLine(mitte, mitte + QPointF(0, -r * 0.7));
    m.drawLine(mitte, mitte + QPointF(r * 0.55, r * 0.2));
}

void zeitprogramm(QPainter& m) { uhr(m, QPointF(10, 10), 6); }

void feiertage(QPainter& m)
{
    m.setPen(QPen(Tinte, 1));
    m.setBrush(Qt::white);
    // A calendar sheet with a red top band and a small red day square.
    m.drawRect(QRectF(4.5, 5.5, 11, 10));
    m.setBrush(QColor(200, 40, 40));
    m.drawRect(QRectF(4.5, 5.5, 11, 3));
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(200, 40, 40));
    m.drawRect(QRectF(10.5, 11, 3, 2.5));
}

void code(QPainter& m)
{
    m.setPen(Qt::NoPen);
    m.setBrush(Tinte);
    // A 3 by 3 keypad of dots at 6, 10 and 14 on each axis.
    for (int z = 0; z < 3; ++z)
        for (int s = 0; s < 3; ++s)
            m.drawEllipse(QPointF(6 + s * 4, 6 + z * 4), 1.3, 1.3);
}

void sommerzeit(QPainter& m)
{
    m.setPen(QPen(QColor(214, 140, 20), 1.3));
    m.setBrush(QColor(250, 200, 40));
    m.drawEllipse(QPointF(10, 10), 3.2, 3.2);
    // Eight rays, one every 45 degrees (pi/4), running from radius 4.8 to 6.5 around the sun's
    // centre at (10, 10).
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        m.drawLine(QPointF(10 + 4.8 * std::cos(a), 10 + 4.8 * std::sin(a)), QPointF(10 + 6.5 * std::cos(a), 10 + 6.5 * std::sin(a)));
    }
}

void uhrStellen(QPainter& m)
{
    // The PC's screen passing its time on.
    m.setPen(QPen(Tinte, 1.2));
    m.setBrush(QColor(170, 200, 240));
    m.drawRect(QRectF(4, 5, 12, 8));
    m.drawLine(QPointF(10, 13), QPointF(10, 15.5));
    m.drawLine(QPointF(7, 15.5), QPointF(13, 15.5));
    // The small clock sits at the centre of the screen rectangle (x 4 to 16, y 5 to 13), which is
    // (10, 9).
    uhr(m, QPointF(10, 9), 2.6);
}

void prioritaet(QPainter& m)
{
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(0, 0, 200));
    // An exclamation mark: a bar from y 4 to 12 and a dot centred at y 14.8.
    m.drawRoundedRect(QRectF(8.5, 4, 3, 8), 1, 1);
    m.drawEllipse(QPointF(10, 14.8), 1.7, 1.7);
}

void emi(QPainter& m)
{
    m.setPen(QPen(QColor(160, 110, 0), 0.8));
    m.setBrush(QColor(250, 200, 40));
    // A lightning bolt, drawn as one closed polygon.
    m.drawPolygon(QPolygonF({QPointF(11.5, 3.5), QPointF(5.5, 11), QPointF(9.5, 11), QPointF(8, 16.5), QPointF(14.5, 8.5),
                             QPointF(10.5, 8.5)}));
}

void funkeinheit(QPainter& m)
{
    m.setPen(QPen(Tinte, 1.4));
    m.drawLine(QPointF(10, 8), QPointF(10, 16));
    m.setBrush(Tinte);
    m.drawEllipse(QPointF(10, 7.5), 1.3, 1.3);
    m.setBrush(Qt::NoBrush);
    m.setPen(QPen(QColor(36, 99, 178), 1.2));
    for (qreal r : {3.0, 5.5}) {
        // Qt arc angles are in sixteenths of a degree. Each radius, 3 and then 5.5 around the
        // antenna tip, gets two 100-degree arcs: one from -50 to 50 degrees on the right and one
        // from 130 to 230 on the left.
        m.drawArc(QRectF(10 - r, 7.5 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
        m.drawArc(QRectF(10 - r, 7.5 - r, 2 * r, 2 * r), 130 * 16, 100 * 16);
    }
}

} // namespace

namespace Schlossbilder {

void anmelden(GridModel& grid)
{
    using namespace SchlossGitter;
    // All three state pictures come from zustand; Image11 takes its default branch, the grey bar.
    for (int art : {Image9, Image10, Image11})
        grid.setPictureImage(art, zustand(art));
    // Time program, holidays, user code, summer time, clock, priority, EMI, radio unit.
    const std::pair<int, void (*)(QPainter&)> kopf[] = {{Image4, zeitprogramm}, {Image3, feiertage}, {Image5, code},
                                                        {Image6, sommerzeit},   {Image7, uhrStellen}, {Image8, prioritaet},
                                                        {Image12, emi},         {Image13, funkeinheit}};
    // Each header symbol is drawn on the same tile by kachel.
    for (const auto& [bild, symbol] : kopf)
        grid.setPictureImage(bild, kachel(symbol));
}

} // namespace Schlossbilder
