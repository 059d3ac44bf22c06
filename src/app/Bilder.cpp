/*
 * Draws the program's pictures with QPainter: toolbar icons, the main picture, the info picture
 * and the station markers. Small helpers (arcs of radio waves, a padlock, a person) are shared by
 * the icon functions, which draw in coordinates of about 32 units. toolbarBild looks a name up in
 * a table of these functions and otherwise falls back to Werkzeugleiste::bild. The square pictures
 * go through quadrat, which scales a grid of drawing units onto the pixel size asked for.
 */
#include "app/Bilder.h"

#include "common/Werkzeugleiste.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace Bilder {

namespace {

const QColor Tinte(40, 48, 64);
const QColor Blau(36, 99, 178);
const QColor Messing(214, 160, 40);

using Werkzeugleiste::zeichnen;

// Concentric arcs around `mitte` with radii start, start + abstand, and so on, in the caller's
// pen; the angles are degrees, converted to Qt's sixteenths of a degree. Example: start 5, abstand
// 4, anzahl 3 gives radii 5, 9 and 13.
void wellen(QPainter& p, QPointF mitte, int anzahl, qreal abstand, qreal start, qreal winkel, qreal spanne)
{
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < anzahl; ++i) {
        const qreal r = start + i * abstand;
        p.drawArc(QRectF(mitte.x() - r, mitte.y() - r, 2 * r, 2 * r), int(winkel * 16), int(spanne * 16));
    }
}

// A padlock filling `r`. The shackle is 55% of the width wide, and its legs reach down to half the
// height. The body starts at 45% of the height, so the legs overlap it and no gap shows.
void schloss(QPainter& p, const QRectF& r)
{
    const qreal bw = r.width() * 0.55;
    QPen buegel(Tinte, r.width() * 0.11);
    buegel.setCapStyle(Qt::FlatCap);
    p.setPen(buegel);
    p.setBrush(Qt::NoBrush);
    const QRectF bogen(r.center().x() - bw / 2, r.top(), bw, r.height() * 0.6);
    // From 0 to 180 degrees: only the upper half of the ellipse, the shackle's bow.
    p.drawArc(bogen, 0, 180 * 16);
    p.drawLine(QPointF(bogen.left(), bogen.center().y()), QPointF(bogen.left(), r.top() + r.height() * 0.5));
    p.drawLine(QPointF(bogen.right(), bogen.center().y()), QPointF(bogen.right(), r.top() + r.height() * 0.5));
    const QRectF koerper(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55);
    p.setPen(QPen(Tinte, 1));
    p.setBrush(Messing);
    p.drawRoundedRect(koerper, 2, 2);
    p.setBrush(Tinte);
    const QPointF loch(koerper.center().x(), koerper.center().y() - koerper.height() * 0.1);
    p.drawEllipse(loch, koerper.width() * 0.09, koerper.width() * 0.09);
    p.drawRect(QRectF(loch.x() - koerper.width() * 0.04, loch.y(), koerper.width() * 0.08, koerper.height() * 0.3));
}

// A head circle of radius 4·s at (x, y) above shoulders made of one closed cubic curve, 16·s wide,
// whose base line lies at y + 15·s.
void person(QPainter& p, qreal x, qreal y, qreal s, const QColor& farbe)
{
    p.setPen(QPen(Tinte, 1));
    p.setBrush(farbe);
    p.drawEllipse(QPointF(x, y), 4 * s, 4 * s);
    QPainterPath rumpf;
    rumpf.moveTo(x - 8 * s, y + 15 * s);
    rumpf.cubicTo(x - 8 * s, y + 5 * s, x + 8 * s, y + 5 * s, x + 8 * s, y + 15 * s);
    rumpf.closeSubpath();
    p.drawPath(rumpf);
}

void funkkanal(QPainter& p)
{
    p.setPen(QPen(Tinte, 2));
    p.drawLine(QPointF(16, 12), QPointF(16, 29));
    p.drawLine(QPointF(10, 29), QPointF(22, 29));
    p.setBrush(Blau);
    p.drawEllipse(QPointF(16, 11), 2.5, 2.5);
    p.setPen(QPen(Blau, 2));
    wellen(p, QPointF(16, 11), 3, 4, 5, -50, 100);
    wellen(p, QPointF(16, 11), 3, 4, 5, 130, 100);
}

void benutzer(QPainter& p)
{
    // The lighter, smaller person is drawn first so the nearer one overlaps it.
    person(p, 21, 8, 0.95, QColor(150, 180, 220));
    person(p, 12, 12, 1.1, Blau);
}

void schaltuhr(QPainter& p)
{
    p.setPen(QPen(Tinte, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(16, 16), 13, 13);
    p.setPen(QPen(Tinte, 1));
    // Twelve ticks, one every 30 degrees (π/6), from radius 10 to 12. The y term is subtracted so
    // that i = 0 lies at the top of the dial.
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        p.drawLine(QPointF(16 + 10 * std::sin(a), 16 - 10 * std::cos(a)), QPointF(16 + 12 * std::sin(a), 16 - 12 * std::cos(a)));
    }
    p.setPen(QPen(Blau, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 16), QPointF(16, 8));
    p.drawLine(QPointF(16, 16), QPointF(22, 19));
    // A thin red third hand over the two blue ones.
    p.setPen(QPen(QColor(200, 40, 40), 1));
    p.drawLine(QPointF(16, 16), QPointF(9, 22));
}

void kalender(QPainter& p)
{
    p.setPen(QPen(Tinte, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 6, 24, 22));
    p.setBrush(QColor(200, 40, 40));
    p.drawRect(QRectF(4, 6, 24, 6));
    p.setBrush(Tinte);
    p.drawRect(QRectF(9, 3, 2, 6));
    p.drawRect(QRectF(21, 3, 2, 6));
    p.setPen(Qt::NoPen);
    // A 3 × 4 grid of day squares; only the one in row 1, column 2 is red.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) {
            p.setBrush(r == 1 && c == 2 ? QColor(200, 40, 40) : QColor(150, 160, 175));
            p.drawRect(QRectF(6.5 + c * 5.5, 14.5 + r * 4.5, 3.5, 3));
        }
}

void schlossverwaltung(QPainter& p)
{
    schloss(p, QRectF(6, 3, 20, 26));
}

void programmieren(QPainter& p)
{
    schloss(p, QRectF(15, 8, 14, 21));
    p.setPen(QPen(Blau, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 18), QPointF(10, 18));
    p.setPen(Qt::NoPen);
    p.setBrush(Blau);
    p.drawPolygon(QPolygonF({QPointF(9, 13), QPointF(15, 18), QPointF(9, 23)}));
    p.setPen(QPen(Blau, 1.5));
    wellen(p, QPointF(3, 9), 2, 3, 3, -60, 120);
}

void gastkarte(QPainter& p)
{
    p.setPen(QPen(Tinte, 1));
    p.setBrush(QColor(240, 244, 250));
    p.drawRoundedRect(QRectF(2, 8, 26, 18), 2.5, 2.5);
    p.setBrush(Messing);
    p.drawRoundedRect(QRectF(6, 13, 7, 6), 1, 1);
    p.setPen(QPen(Blau, 1.5));
    wellen(p, QPointF(17, 16), 3, 3, 3, -45, 90);
}

void historie(QPainter& p)
{
    QPainterPath auge;
    auge.moveTo(2, 16);
    auge.quadTo(16, 3, 30, 16);
    auge.quadTo(16, 29, 2, 16);
    p.setPen(QPen(Tinte, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(auge);
    p.setBrush(Blau);
    p.drawEllipse(QPointF(16, 16), 6, 6);
    p.setBrush(Tinte);
    p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(18, 14), 1.2, 1.2);
}

void stopp(QPainter& p)
{
    QPolygonF acht;
    // The corners lie at π/8 + i·π/4, so the octagon has flat edges at the top, bottom and sides;
    // radius 14 around (16, 16).
    for (int i = 0; i < 8; ++i) {
        const qreal a = M_PI / 8 + i * M_PI / 4;
        acht << QPointF(16 + 14 * std::cos(a), 16 + 14 * std::sin(a));
    }
    p.setPen(QPen(QColor(120, 0, 0), 1));
    p.setBrush(QColor(210, 30, 30));
    p.drawPolygon(acht);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 14, 16, 4));
}

} // namespace

QIcon toolbarBild(const QString& name)
{
    // Name and drawing function pairs; the first exact match wins, and the names are compared
    // after conversion from UTF-8.
    static const std::pair<const char*, void (*)(QPainter&)> bilder[] = {
        {"Fkan1", funkkanal},      {"x1504", benutzer}, {"x619", schaltuhr},   {"x620", kalender}, {"x1587", schlossverwaltung},
        {"xPR19", programmieren}, {"RfidCard", gastkarte}, {"xHST1", historie}, {"xStop", stopp},
    };
    for (const auto& [n, f] : bilder)
        if (name == QString::fromUtf8(n))
            return zeichnen(f);
    // The keys the history viewer shares with the editor windows.
    if (name == QLatin1String("Open"))
        return Werkzeugleiste::bild(QString::fromUtf8("Öffnen"));
    if (name == QLatin1String("Find"))
        return Werkzeugleiste::bild(QStringLiteral("Suchen"));
    if (name == QLatin1String("S89QJT35"))
        return Werkzeugleiste::bild(QStringLiteral("Zurück"));
    // Any other name goes to Werkzeugleiste::bild unchanged.
    return Werkzeugleiste::bild(name);
}

QPixmap hauptbild(int breite, int hoehe)
{
    QPixmap pm(breite, hoehe);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient fills the whole pixmap, so its uninitialised content never shows.
    QLinearGradient himmel(0, 0, 0, hoehe);
    himmel.setColorAt(0, QColor(226, 234, 244));
    himmel.setColorAt(1, QColor(250, 251, 253));
    p.fillRect(pm.rect(), himmel);

    // A row of doors, each with its lock, reached by radio from the desk.
    const qreal boden = hoehe * 0.82;
    // Each door is 11% of the width wide and 42% of the height tall, standing on the ground line
    // at 82% of the height.
    const qreal tuerB = breite * 0.11, tuerH = hoehe * 0.42;
    for (int i = 0; i < 4; ++i) {
        // The doors start at 36% of the width and step by 15.5%: the fourth spans 82.5% to 93.5%,
        // inside the ground line, which ends at 95%.
        const qreal x = breite * (0.36 + i * 0.155);
        p.setPen(QPen(Tinte, 2));
        p.setBrush(QColor(196, 170, 130));
        p.drawRect(QRectF(x, boden - tuerH, tuerB, tuerH));
        // A small lock at 72% of the door's width, 55% of its height above the ground.
        schloss(p, QRectF(x + tuerB * 0.72, boden - tuerH * 0.55, tuerB * 0.18, tuerH * 0.14));
    }
    p.setPen(QPen(Tinte, 3));
    p.drawLine(QPointF(breite * 0.05, boden), QPointF(breite * 0.95, boden));

    const QPointF antenne(breite * 0.16, boden - tuerH * 0.9);
    p.setPen(QPen(Tinte, 4));
    p.drawLine(antenne, QPointF(antenne.x(), boden));
    p.setPen(QPen(Blau, 3));
    // Five arcs from the antenna top, whose first radius and spacing are both 5% of the height,
    // spanning 80 degrees centred on the right, towards the doors.
    wellen(p, antenne, 5, hoehe * 0.05, hoehe * 0.05, -40, 80);

    p.setPen(Tinte);
    QFont f = p.font();
    // Font size is a fourteenth of the height, but at least 12 pixels.
    f.setPixelSize(qMax(12, hoehe / 14));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, hoehe * 0.06, breite, hoehe * 0.15), Qt::AlignCenter, QStringLiteral("ZEV 8173"));
    // The painter is ended before the pixmap is returned, so the drawing is finished.
    p.end();
    return pm;
}

namespace {

// A square picture of `kante` pixels, drawn on a grid of `raster` x `raster`.
QPixmap quadrat(int kante, qreal raster, const std::function<void(QPainter&)>& f)
{
    // A QPixmap starts with undefined content, hence the transparent fill. The scale maps `raster`
    // units onto `kante` pixels: kante 48 with raster 32 gives a factor of 1.5.
    QPixmap pm(kante, kante);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(kante / raster, kante / raster);
    f(p);
    p.end();
    return pm;
}

} // namespace

QPixmap infobild(int kante)
{
    return quadrat(kante, 32, [](QPainter& p) {
        schloss(p, QRectF(4, 8, 16, 22));
        p.setPen(QPen(Blau, 2));
        wellen(p, QPointF(22, 10), 3, 3.5, 3, -60, 120);
    });
}

QPixmap stationBild(bool anwesend, int kante)
{
    // On a 16-unit grid: a green dot when `anwesend`, else a grey cross.
    return quadrat(kante, 16, [anwesend](QPainter& p) {
        if (anwesend) {
            p.setPen(QPen(Tinte, 1));
            p.setBrush(QColor(40, 170, 60));
            p.drawEllipse(QPointF(8, 8), 5.5, 5.5);
        } else {
            p.setPen(QPen(QColor(150, 150, 150), 2.5, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(4, 4), QPointF(12, 12));
            p.drawLine(QPointF(12, 4), QPointF(4, 12));
        }
    });
}

QPixmap funkstationBild(int kante)
{
    // The same drawing as the "Fkan1" toolbar icon, scaled onto a 32-unit grid.
    return quadrat(kante, 32, funkkanal);
}

} // namespace Bilder
