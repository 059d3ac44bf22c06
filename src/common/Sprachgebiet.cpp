#include "common/Sprachgebiet.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QTextCharFormat>

#include <algorithm>

QLocale Sprachgebiet(const QByteArray& sprachname)
{
    const QByteArray name = sprachname.trimmed();
    if (name == "English")
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    if (name == "Francais")
        return QLocale(QLocale::French, QLocale::France);
    if (name == "Nederlands")
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    return QLocale(QLocale::German, QLocale::Germany);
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
