#include "locks/Schlossbilder.h"

#include "common/GridModel.h"
#include "locks/SchlossGitter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int Groesse = 20;

QPixmap leer()
{
    QPixmap p(Groesse, Groesse);
    p.fill(Qt::transparent);
    return p;
}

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

QPixmap kachel(QChar buchstabe)
{
    QPixmap p = leer();
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(QColor(40, 40, 110));
    m.setBrush(QColor(220, 225, 245));
    m.drawRoundedRect(QRectF(1.5, 1.5, Groesse - 3, Groesse - 3), 3, 3);
    QFont f = m.font();
    f.setBold(true);
    f.setPixelSize(12);
    m.setFont(f);
    m.drawText(QRect(0, 0, Groesse, Groesse), Qt::AlignCenter, QString(buchstabe));
    return p;
}

} // namespace

namespace Schlossbilder {

void anmelden(GridModel& grid)
{
    using namespace SchlossGitter;
    for (int art : {Image9, Image10, Image11})
        grid.setPictureImage(art, zustand(art));
    // Time program, holidays, user code, summer time, clock, priority, EMI, radio unit.
    const std::pair<int, char> kopf[] = {{Image4, 'T'}, {Image3, 'F'}, {Image5, 'C'}, {Image6, 'S'},
                                         {Image7, 'U'}, {Image8, 'P'}, {Image12, 'E'}, {Image13, 'Z'}};
    for (const auto& [bild, buchstabe] : kopf)
        grid.setPictureImage(bild, kachel(QLatin1Char(buchstabe)));
}

} // namespace Schlossbilder
