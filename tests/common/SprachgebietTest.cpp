// Calendars in the screen language: a calendar as narrow as the start-time window's shows every
// day name whole, in each of the four languages.
#include "common/Sprachgebiet.h"

#include <QCalendarWidget>
#include <QFontMetrics>
#include <QTextCharFormat>

#include <gtest/gtest.h>

TEST(Sprachgebiet, ANarrowCalendarShowsEveryDayNameWhole)
{
    for (const char* sprache : {"Deutsch", "English", "Francais", "Nederlands"}) {
        SCOPED_TRACE(sprache);
        QCalendarWidget k;
        k.setFixedSize(240, 193);
        kalenderSprache(k, sprache);
        EXPECT_EQ(k.locale(), Sprachgebiet(sprache));
        QFont kopf = k.font();
        if (k.headerTextFormat().hasProperty(QTextFormat::FontPointSize))
            kopf.setPointSizeF(k.headerTextFormat().fontPointSize());
        const QFontMetrics fm(kopf);
        for (int tag = Qt::Monday; tag <= Qt::Sunday; ++tag)
            EXPECT_LE(fm.horizontalAdvance(k.locale().dayName(tag, QLocale::ShortFormat)), 240 / 7 - 8) << tag;
    }
    // A calendar wide enough keeps its own font for the day names.
    QCalendarWidget breit;
    breit.setFixedSize(600, 300);
    kalenderSprache(breit, "Francais");
    EXPECT_FALSE(breit.headerTextFormat().hasProperty(QTextFormat::FontPointSize));
}
