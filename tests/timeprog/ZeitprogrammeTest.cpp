// The holiday and time-switch windows opened from the running program's main window.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "common/Wait.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/Fenster.h"
#include "timeprog/Zeitprogramme.h"
#include "timeprog/Zeitprogrammfenster.h"


#include <gtest/gtest.h>

TEST(Zeitprogramme, PopupItemsOpenTheWindowsAndBackShowsTheMainWindow)
{
    TestUmgebung u;
    u.schreiben("ZEV_English.DAT", testSprachdatei(300, "E"));
    u.schreiben("DAT/EST7CSB29A.I_1", "English\r\n 1 \r\nUSB-PORT\r\n\r\n");
    FakeSerialLink port;
    FakePortRegister portRegister;
    auto app = std::make_unique<Anwendung>(*u.k, port, portRegister);
    ASSERT_EQ(app->Main(), -1);
    F2& f2 = *app->hauptfenster();
    QStringList poll;
    // Collects the poll-stop and poll-continue signals in order, so each case can check that going
    // back resumes polling.
    QObject::connect(&f2, &F2::pollAnhalten, [&] { poll << "stop"; });
    QObject::connect(&f2, &F2::pollFortsetzen, [&] { poll << "start"; });
    // The start made the holiday file, as the single-holiday window always did.
    EXPECT_EQ(u.lesen("DAT/KL10X49WTTI.CZG"), "");

    using Z = Zeitprogramme::Fenster;
    const std::pair<const char*, Z> faelle[] = {
        {"F2_Einzel", Z::F3}, {"F2_Perm", Z::F10}, {"F2_PersonB", Z::F4}, {"F2_SchlossB", Z::F41}};
    // Each popup entry of the main window must open its own time-program window, which offen()
    // then reports by kind.
    for (const auto& [eintrag, art] : faelle) {
        // Moves the main window on each pass, so the check below sees the new window take the main
        // window's current position.
        f2.move(50, 60);
        QAction* a = f2.findChild<QAction*>(eintrag);
        ASSERT_TRUE(a->isEnabled()) << eintrag;
        // Cleared per case, so poll.last() reflects only this window's return.
        poll.clear();
        a->trigger();
        Zeitprogrammfenster* w = app->zeitprogramme().offen(art);
        ASSERT_TRUE(w) << eintrag;
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(f2.isVisible());
        EXPECT_EQ(w->pos(), f2.pos());
        // Pictures with the language's tooltips, no German key names; "Neu", which does nothing
        // here, visibly disabled.
        EXPECT_EQ(toolbarTasten(*w), QStringList({"Neu: picture, '', E274", "CSV-Print: picture, '', E25",
                                                  "Speichern: picture, '', E120", QString::fromUtf8("Zurück: picture, '', E119")}))
            << eintrag;
        EXPECT_FALSE(w->findChild<QAction*>(QStringLiteral("Neu"))->isEnabled());

        // "Zurück" closes the window, shows the main window again and resumes polling; afterwards
        // offen() no longer lists a window of that kind.
        w->Toolbar1_ButtonClick(QStringLiteral("Zurück"));
        EXPECT_TRUE(f2.isVisible()) << eintrag;
        EXPECT_EQ(poll.last(), "start") << eintrag;
        EXPECT_EQ(app->zeitprogramme().offen(art), nullptr);
    }
    // Destroys the application before resetting the wait state, so the next test starts without
    // it.
    app.reset();
    Wait::resetAbort();
}
