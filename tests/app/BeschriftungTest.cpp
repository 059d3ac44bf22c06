// Texts from the language file and from data on buttons, check boxes, group titles and menus: an
// '&' in them shows as it is, in every window, and makes no keyboard mnemonic.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "programming/F11.h"
#include "programming/F17.h"
#include "programming/F91.h"
#include "programming/Programmierung.h"

#include "support/Fenster.h"
#include "support/Programmlauf.h"

#include <QToolBar>

#include <gtest/gtest.h>

// Every window the main window opens, and the ones they open, captioned from a language file
// whose every text holds an '&'.
TEST(Beschriftung, AnAmpersandOfALanguageTextShowsInEveryWindow)
{
    Programmlauf p;
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D&"));
    p.u.schreiben("HIST/H_20101116_143005_Tuer 1.HST", "Tor\t01.01.2010\t10:00\tE-Key\r\n");
    p.starten();
    ASSERT_EQ(p.u.k->text(83), "D&83");
    p.u.fileChooser.nextOpen = p.u.dir() + "/HIST/H_20101116_143005_Tuer 1.HST";
    for (const char* taste : {"x1504", "lock4", "PROG", "GastCard", "F2_Einzel", "F2_Perm", "F2_PersonB", "F2_SchlossB",
                              "F2_Gasttimer", "F2_Schnittstelle", "Neu", "F2_Version", "F2_Sprache", "EYE"}) {
        p.f2().show();
        p.f2().setEnabled(true);
        p.aktion(QString::fromLatin1(taste))->trigger();
    }
    // The windows these open: the user search, the history search.
    for (const auto& [fenster, taste] : {std::pair{"F5", "Suchen"}, std::pair{"F7", "Suchen"}}) {
        QWidget* w = gezeigtesFenster(fenster);
        ASSERT_TRUE(w) << fenster;
        w->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(taste)->trigger();
    }
    // The attached units of lock 1, the enrolment window, and the programming windows as their
    // jobs open them.
    gezeigtesFenster("F12")->findChild<QAction*>("SNA_Function")->trigger();
    p.app->stationsZustand().AktivPort = 4;
    gezeigtesFenster("F5")->findChild<QAction*>("FS_anerlen")->trigger();
    p.app->programmierung().f11().Form_Load();
    p.app->programmierung().f17().F17_FormLoad("Tor", "Tor", "01.02.03.04");
    p.app->programmierung().f91().F91_FormLaden();
    for (const char* fenster : {"F20", "F51", "F5", "F12", "F13", "F60", "F3", "F10", "F4", "F41", "F42", "F6", "F14", "F1",
                                "F15", "F7", "F16", "F8"})
        EXPECT_TRUE(gezeigtesFenster(fenster)) << fenster;
    EXPECT_EQ(beschriftungenMitKuerzel().join(QStringLiteral(" | ")).toStdString(), "");
    QAction* ende = p.aktion("F2_Ende");
    EXPECT_EQ(gezeigteBeschriftung(ende->text()), "D&24");
}
