// The built-in texts of a start that does not run.
#include "app/Startverweigerung.h"

#include <gtest/gtest.h>

// A program that is ending and did not end while the start waited for it is not out of reach: the
// start says that it is ending and that it is to be started again once it has ended.
TEST(Startverweigerung, AnEndingProgramIsToBeStartedAgainOnceItHasEnded)
{
    const QString text = Startverweigerung::endet(QStringLiteral("/srv/zev"), 4711);
    for (const char* teil : {"gerade\nbeendet", "Starten Sie es erneut, wenn es beendet ist", "is just ending",
                             "Start it again once it has ended", "/srv/zev", "4711"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    for (const char* nicht : {"nicht zu erreichen", "cannot be reached", "hung"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(nicht))) << nicht;
    EXPECT_FALSE(Startverweigerung::endet(QStringLiteral("/srv/zev"), 0).contains(QStringLiteral("process 0")));
}
