// The holiday and time-switch windows opened from the running program's main window.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "common/Wait.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "timeprog/Zeitprogramme.h"
#include "timeprog/Zeitprogrammfenster.h"


#include <gtest/gtest.h>

TEST(Zeitprogramme, PopupItemsOpenTheWindowsAndBackShowsTheMainWindow)
{
    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister portRegister;
    auto app = std::make_unique<Anwendung>(*u.k, port, portRegister);
    ASSERT_EQ(app->Main(), -1);
    F2& f2 = *app->hauptfenster();
    QStringList poll;
    QObject::connect(&f2, &F2::pollAnhalten, [&] { poll << "stop"; });
    QObject::connect(&f2, &F2::pollFortsetzen, [&] { poll << "start"; });
    // The start made the holiday file, as the single-holiday window always did.
    EXPECT_EQ(u.lesen("DAT/KL10X49WTTI.CZG"), "");

    using Z = Zeitprogramme::Fenster;
    const std::pair<const char*, Z> faelle[] = {
        {"F2_Einzel", Z::F3}, {"F2_Perm", Z::F10}, {"F2_PersonB", Z::F4}, {"F2_SchlossB", Z::F41}};
    for (const auto& [eintrag, art] : faelle) {
        f2.move(50, 60);
        QAction* a = f2.findChild<QAction*>(eintrag);
        ASSERT_TRUE(a->isEnabled()) << eintrag;
        poll.clear();
        a->trigger();
        Zeitprogrammfenster* w = app->zeitprogramme().offen(art);
        ASSERT_TRUE(w) << eintrag;
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(f2.isVisible());
        EXPECT_EQ(w->pos(), f2.pos());

        w->Toolbar1_ButtonClick(QStringLiteral("Zurück"));
        EXPECT_TRUE(f2.isVisible()) << eintrag;
        EXPECT_EQ(poll.last(), "start") << eintrag;
        EXPECT_EQ(app->zeitprogramme().offen(art), nullptr);
    }
    app.reset();
    Wait::resetAbort();
}
