// Calendars in the screen language: a calendar as narrow as the start-time window's or the
// history-from popup shows every day name whole in its column, in each of the four languages,
// with and without the week numbers' column.
#include "common/Sprachgebiet.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QTextCharFormat>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The narrowest column that holds a day name, as the calendar lays it out. A name is drawn whole
// when it leaves the cell its margins and grid line: 8 pixels.
int schmalsteTagesspalte(QCalendarWidget& k)
{
    k.show();
    auto* sicht = k.findChild<QTableView*>();
    int schmalste = INT_MAX;
    const int erste = k.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    for (int c = erste; c < erste + 7; ++c)
        schmalste = std::min(schmalste, sicht->columnWidth(c));
    return schmalste;
}

} // namespace

TEST(Sprachgebiet, ANarrowCalendarShowsEveryDayNameWhole)
{
    struct Fall {
        int breite;
        bool wochen;
    };
    for (const Fall f : {Fall{240, false}, Fall{226, false}, Fall{240, true}}) {
        for (const char* sprache : {"Deutsch", "English", "Francais", "Nederlands"}) {
            SCOPED_TRACE(std::string(sprache) + " " + std::to_string(f.breite) + (f.wochen ? " weeks" : ""));
            QCalendarWidget k;
            k.setFixedSize(f.breite, 193);
            if (!f.wochen)
                k.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
            kalenderSprache(k, sprache);
            EXPECT_EQ(k.locale(), Sprachgebiet(sprache));
            QFont kopf = k.font();
            if (k.headerTextFormat().hasProperty(QTextFormat::FontPointSize))
                kopf.setPointSizeF(k.headerTextFormat().fontPointSize());
            const QFontMetrics fm(kopf);
            const int spalte = schmalsteTagesspalte(k);
            for (int tag = Qt::Monday; tag <= Qt::Sunday; ++tag)
                EXPECT_LE(fm.horizontalAdvance(k.locale().dayName(tag, QLocale::ShortFormat)) + 8, spalte) << tag;
        }
    }
    // A calendar wide enough keeps its own font for the day names.
    QCalendarWidget breit;
    breit.setFixedSize(600, 300);
    kalenderSprache(breit, "Francais");
    EXPECT_FALSE(breit.headerTextFormat().hasProperty(QTextFormat::FontPointSize));
}
