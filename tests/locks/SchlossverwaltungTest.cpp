// The lock table opened from the running program's main window, and the language loader's
// captions of its popup items.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "common/GridView.h"
#include "common/Wait.h"
#include "locks/F12.h"
#include "locks/Schlossverwaltung.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"

#include <QAction>

#include <gtest/gtest.h>

TEST(Schlossverwaltung, TheKeyLock4OpensTheLockTableAndZurueckGivesTheMainWindowBack)
{
    TestUmgebung u;
    u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
    // The record follows the lock-list layout: a 20-byte name padded with NULs, then 25 blanks for
    // the offset (8), serial (12) and options (5), so row 1 of the grid shows "Nordtor".
    u.schreiben("DAT/C64UX12H3D.EZG", QByteArray("Nordtor").leftJustified(20, '\0') + QByteArray(25, ' '));
    FakeSerialLink port;
    FakePortRegister portRegister;
    auto app = std::make_unique<Anwendung>(*u.k, port, portRegister);
    ASSERT_EQ(app->Main(), -1);
    F2& f2 = *app->hauptfenster();
    // Each pause and resume signal of the main window is appended in order, so the checks below
    // can see that exactly one of each is sent per round.
    QStringList poll;
    QObject::connect(&f2, &F2::pollAnhalten, [&] { poll << "stop"; });
    QObject::connect(&f2, &F2::pollFortsetzen, [&] { poll << "start"; });

    // A second round shows that the table opens again after Zurück and takes the main window's new
    // position (51 rather than 50).
    for (int mal = 0; mal < 2; ++mal) {
        f2.move(50 + mal, 60);
        f2.findChild<QAction*>("lock4")->trigger();
        F12* f12 = app->schloesser().offen();
        ASSERT_TRUE(f12);
        EXPECT_TRUE(f12->isVisible());
        EXPECT_FALSE(f2.isVisible());
        EXPECT_EQ(poll, QStringList{"stop"});
        EXPECT_EQ(f12->pos(), f2.pos());
        EXPECT_EQ(f12->grid().gridModel().text(1, 1), "Nordtor");
        EXPECT_EQ(f12->findChild<QAction*>("SNA_Function")->text(), "D161");

        // A change of language while it is open captions its popup items anew.
        u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "N"));
        app->Sprache_Laden();
        EXPECT_EQ(f12->findChild<QAction*>("F12_delete")->text(), "N127");
        EXPECT_EQ(f12->findChild<QAction*>("SNA_save")->text(), "N149");
        // The "D" file is reloaded so the next round's "D161" caption check still holds.
        u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
        app->Sprache_Laden();

        // The table is moved before closing, so the main window must take the table's position,
        // not keep its own.
        f12->move(90, 100);
        poll.clear();
        f12->Toolbar1_ButtonClick(QStringLiteral("Zurück"));
        EXPECT_TRUE(f2.isVisible());
        EXPECT_EQ(f2.pos(), QPoint(90, 100));
        EXPECT_EQ(poll, QStringList{"start"});
        EXPECT_EQ(app->schloesser().offen(), nullptr);
        poll.clear();
    }
    app.reset();
    Wait::resetAbort();
}
