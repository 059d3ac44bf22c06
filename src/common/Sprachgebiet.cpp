#include "common/Sprachgebiet.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QTextCharFormat>

#include <algorithm>
#include <iterator>

namespace {

// The locales of Sprachen, in its order.
struct Gebiet {
    QLocale::Language sprache;
    QLocale::Territory land;
};
constexpr Gebiet Gebiete[] = {{QLocale::German, QLocale::Germany},
                              {QLocale::English, QLocale::UnitedKingdom},
                              {QLocale::French, QLocale::France},
                              {QLocale::Dutch, QLocale::Netherlands}};
static_assert(std::size(Gebiete) == std::size(Sprachen));

} // namespace

QLocale Sprachgebiet(const QByteArray& sprachname)
{
    const QByteArray name = sprachname.trimmed();
    std::size_t i = 0;
    while (i < std::size(Sprachen) && name != Sprachen[i])
        ++i;
    const Gebiet& g = Gebiete[i < std::size(Gebiete) ? i : 0];
    return QLocale(g.sprache, g.land);
}

void kalenderSprache(QCalendarWidget& kalender, const QByteArray& sprachname)
{
    const QLocale gebiet = Sprachgebiet(sprachname);
    kalender.setLocale(gebiet);
    QFont schrift = kalender.font();
    // Seven day columns, and the week numbers' column when it is shown; a day column keeps a few
    // pixels of the cell's margins and grid line on each side.
    const int spalten = kalender.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 7 : 8;
    const int spalte = kalender.width() / spalten - 8;
    QTextCharFormat kopf;
    for (qreal punkte = schrift.pointSizeF(); punkte > 5.0; punkte -= 0.5) {
        schrift.setPointSizeF(punkte);
        const QFontMetrics fm(schrift);
        int breiteste = 0;
        for (int tag = Qt::Monday; tag <= Qt::Sunday; ++tag)
            breiteste = std::max(breiteste, fm.horizontalAdvance(gebiet.dayName(tag, QLocale::ShortFormat)));
        if (breiteste <= spalte)
            break;
        kopf.setFontPointSize(punkte - 0.5);
    }
    kalender.setHeaderTextFormat(kopf);
}
