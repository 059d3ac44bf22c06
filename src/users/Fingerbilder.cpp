/*
 * Draws the pictures for the finger column and the enrolment window into transparent square
 * pixmaps with edge k, all with antialiasing. bild chooses the drawing by the picture value. A
 * value it does not know leaves the pixmap transparent, and finger is bild with BildFinger.
 */
#include "users/Fingerbilder.h"

#include "users/Benutzerspalten.h"

#include <QPainter>
#include <QPainterPath>

namespace Fingerbilder {

namespace {

// A fingertip: an upright oval with three arcs of ridges.
void fingerZeichnen(QPainter& p, int k, const QColor& farbe)
{
    // The pen width grows with the edge and is at least 1: 1 for k = 16 and 4 for k = 48.
    p.setPen(QPen(farbe, qMax(1, k / 12)));
    p.setBrush(Qt::NoBrush);
    // The oval is 0.56k wide and 0.88k high. Its corner radius of 0.28k is half the width, which
    // rounds both ends fully.
    const QRectF aussen(k * 0.22, k * 0.06, k * 0.56, k * 0.88);
    p.drawRoundedRect(aussen, k * 0.28, k * 0.28);
    for (int i = 1; i <= 3; ++i) {
        const double d = i * k * 0.08;
        // The ridges are inset by 0.08k, 0.16k and 0.24k. Qt counts the angles in sixteenths of a
        // degree, so each arc runs from 20° over 140°, across the upper part.
        p.drawArc(aussen.adjusted(d, d, -d, -d), 20 * 16, 140 * 16);
    }
}

QPixmap leer(int k)
{
    QPixmap pm(k, k);
    // A new QPixmap's content is undefined, so it is filled transparent before anything is drawn.
    pm.fill(Qt::transparent);
    return pm;
}

} // namespace

QPixmap bild(int wert, int k)
{
    QPixmap pm = leer(k);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    switch (wert) {
    case Benutzerspalten::BildFinger: fingerZeichnen(p, k, QColor(0, 0, 160)); break;
    case Benutzerspalten::BildPremium:
        fingerZeichnen(p, k, QColor(176, 120, 0));
        p.setBrush(QColor(230, 180, 0));
        p.setPen(Qt::NoPen);
        // The gold dot in the top-right corner is the only difference from the plain finger apart
        // from the colour.
        p.drawEllipse(QRectF(k * 0.62, k * 0.02, k * 0.36, k * 0.36));
        break;
    case Benutzerspalten::BildNO: {
        QFont f = p.font();
        // The letters are two thirds of the edge and at least 6 pixels, so 10 pixels for k = 16.
        f.setPixelSize(qMax(6, k * 2 / 3));
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor(192, 0, 0));
        p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("NO"));
        break;
    }
    case Benutzerspalten::BildLeer: fingerZeichnen(p, k, QColor(192, 192, 192)); break;
    default: break;
    }
    return pm;
}

QPixmap erfolg(int k)
{
    QPixmap pm = leer(k);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 160, 0), qMax(2, k / 8), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath haken;
    haken.moveTo(k * 0.15, k * 0.55);
    haken.lineTo(k * 0.42, k * 0.8);
    haken.lineTo(k * 0.85, k * 0.2);
    p.drawPath(haken);
    return pm;
}

QPixmap fehler(int k)
{
    QPixmap pm = leer(k);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(208, 0, 0), qMax(2, k / 8), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(k * 0.2, k * 0.2), QPointF(k * 0.8, k * 0.8));
    p.drawLine(QPointF(k * 0.8, k * 0.2), QPointF(k * 0.2, k * 0.8));
    return pm;
}

QPixmap finger(int k)
{
    return bild(Benutzerspalten::BildFinger, k);
}

} // namespace Fingerbilder
