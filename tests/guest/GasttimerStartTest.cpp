// The guest timer in the running program: the offsets' defaults written at start-up (and only
// when the file is missing), the lock table offering them, and the main window's item that opens
// the window and gets the main window and its adapter poll back.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "common/Wait.h"
#include "guest/F42.h"
#include "guest/Gasttimer.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/Fenster.h"
#include "support/Programmlauf.h"

#include "Gasttestdaten.h"

#include <QAction>
#include <QListWidget>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// The started program, with the test language file.
struct Programm : Programmlauf {
    Programm() { u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D")); }
};

} // namespace

TEST(Gasttimer, TheFirstStartWritesTheOffsetsAndTheLockTableOffersThem)
{
    Programm p;
    p.starten();
    EXPECT_EQ(p.u.lesen("DAT/T4OFFSETGST.FST"), vorgabeOffsets());

    p.aktion("lock4")->trigger();
    QWidget* f12 = gezeigtesFenster("F12");
    ASSERT_TRUE(f12);
    auto* list4 = f12->findChild<QListWidget*>("List4");
    ASSERT_TRUE(list4);
    ASSERT_EQ(list4->count(), 5);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(list4->item(i)->text(), QString("OFF  (OFST0x0%1)").arg(i)) << i;
    f12->close();

    // Another start, and a change of language, leave an existing file as it is.
    const QByteArray eigene = gastOffset("Abend", "01:30", "15:00", "OFST0x01") + vorgabeOffsets().mid(38);
    p.u.schreiben("DAT/T4OFFSETGST.FST", eigene);
    p.app->Sprache_Laden();
    EXPECT_EQ(p.u.lesen("DAT/T4OFFSETGST.FST"), eigene);
}

TEST(Gasttimer, TheMainWindowsItemOpensTheWindowAndBackGivesTheMainWindowAndThePollBack)
{
    Programm p;
    p.starten();
    F2& f2 = *p.app->hauptfenster();
    f2.move(40, 50);
    ASSERT_TRUE(p.aktion("F2_Gasttimer")->isEnabled());
    p.aktion("F2_Gasttimer")->trigger();
    F42* f42 = p.app->gasttimer().offen();
    ASSERT_TRUE(f42);
    EXPECT_TRUE(f42->isVisible());
    EXPECT_EQ(f42->pos(), QPoint(40, 50));
    EXPECT_EQ(f42->windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_FALSE(f2.isVisible());
    EXPECT_EQ(p.poll, QStringList{"stop"});

    f42->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(QStringLiteral("Zurück"))->trigger();
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    EXPECT_FALSE(p.app->gasttimer().offen());
    EXPECT_TRUE(f2.isVisible());
    EXPECT_EQ(f2.pos(), QPoint(40, 50));
    EXPECT_EQ(p.poll, (QStringList{"stop", "start"}));
}
