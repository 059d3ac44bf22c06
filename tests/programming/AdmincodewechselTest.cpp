// The admin-code change driven from the windows: the transfer list's code-change column opens the
// code-change window; old code, new code and its repetition typed; OK. Against the simulated lock:
// the login with the old code, the code change, the lock's answer, and the ways it fails.
#include "Programmierplatz.h"

#include "app/F18.h"
#include "common/Programmierdaten.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Rahmenzustand.h"
#include "programming/Admincodewechsel.h"
#include "programming/F17.h"
#include "programming/Kanaldaten.h"

#include <functional>

using namespace TransferGitter;

namespace {

const SimAdresse Tor{0x03, 0x10, 0x20, 0x30};
const QString Kanaldatei = QStringLiteral("DAT/RFCHANDIF12.RFX");

// Lock 1 "Tor" in the list, its simulated lock on channel `kanal` with the admin code "123456".
struct Wechsel : Programmierplatz {
    explicit Wechsel(int kanal = 1) : schloss(sim.schloss(Tor, kanal, QStringLiteral("123456")))
    {
        u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "03.10.20.30"}}));
    }

    F17& f17() { return app->programmierung().f17(); }
    Admincodewechsel& wechsel() { return app->programmierung().codewechsel(); }

    // The program started, the list opened, the lock's code-change cell clicked.
    void oeffnen()
    {
        starten();
        liste();
        klicken(1, Codewechsel);
        ASSERT_TRUE(f17().isVisible()) << u.dialogs.texts().join('|').toStdString();
    }
    // The three codes typed; Enter in the repetition box (or OK).
    void eingeben(const QString& alt, const QString& neu, const QString& wiederholung, bool enter = true)
    {
        QTest::keyClicks(&f17().codefeld(0), alt);
        QTest::keyClicks(&f17().codefeld(1), neu);
        QTest::keyClicks(&f17().codefeld(2), wiederholung);
        fensterGemalt();
        if (enter)
            QTest::keyClick(&f17().codefeld(2), Qt::Key_Return);
        else
            QTest::mouseClick(knopf(f17(), "Command1"), Qt::LeftButton);
    }
    // Until the change has ended and given the radio back.
    bool fertig(int ms = 60000)
    {
        const bool ende = warten([&] { return !wechsel().laeuft() && belegung().frei(); }, ms);
        warten([] { return false; }, 500);
        return ende;
    }
    // The window usable again for another try.
    bool bereit() { return f17().isVisible() && knopf(f17(), "Command1")->isEnabled() && f17().codefeld(0).isEnabled(); }

    SimEinheit& schloss;
};

} // namespace

// The change as the operator makes it: the station told the lock's address and channel (107)
// when the cell is clicked; the window captioned and naming the lock, its boxes showing
// asterisks only; the login with the old code, then the code change; the lock's answer said under
// the lock's title. The lock then takes a login with the new code and refuses the old one.
TEST(Admincodewechsel, ALocksAdminCodeChangedFromTheList)
{
    Wechsel p;
    p.oeffnen();
    F17& f = p.f17();
    EXPECT_FALSE(p.f13()->isEnabled());
    EXPECT_EQ(f.windowTitle(), "T85");
    EXPECT_EQ(p.label(f, "Label5")->text(), "T9 : Tor\n03.10.20.30"); // the lock whose code is changed
    EXPECT_EQ(p.label(f, "Label1")->text(), "T132");
    EXPECT_EQ(p.label(f, "Label2")->text(), "T133");
    EXPECT_EQ(p.label(f, "Label3")->text(), "T134");
    EXPECT_EQ(p.knopf(f, "Command1")->text(), "T84");
    EXPECT_EQ(p.knopf(f, "Command2")->text(), "T83");
    EXPECT_EQ(p.sim.befehle(), QList<int>{107});
    EXPECT_EQ(p.sim.protokoll()[0].ziel, Tor);
    EXPECT_EQ(p.sim.protokoll()[0].at(3), 1); // the system channel

    p.eingeben("123456", "654321", "654321", false);
    EXPECT_TRUE(p.label(f, "Label4")->isVisible()) << "waits for the lock";
    for (int box = 0; box < 3; ++box)
        EXPECT_EQ(f.codefeld(box).text(), "******");
    ASSERT_TRUE(p.fertig());
    EXPECT_EQ(p.sim.befehle(), (QList<int>{107, 4, 18}));
    EXPECT_TRUE(p.sim.fehlerhafte().isEmpty()) << p.sim.fehlerhafte().value(0).text().toStdString();
    EXPECT_EQ(p.schloss.admincode, "654321");
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    EXPECT_EQ(p.u.dialogs.shown[0].title, Titel::Schloss);
    EXPECT_EQ(p.u.dialogs.shown[0].text, "T139");
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(p.f13()->isEnabled());
    EXPECT_EQ(p.g().text(1, Codewechsel), ">>");
    EXPECT_EQ(p.a().CodeWechsel_Warten, 0);
    EXPECT_EQ(p.a().CodeWechsel_Herkunft, 0);
    EXPECT_EQ(f.eingabe(0).anzahl() + f.eingabe(1).anzahl() + f.eingabe(2).anzahl(), 0) << "no code kept";

    // The lock's information read with the old code: refused; with the new one: read.
    for (const char* code : {"123456", "654321"}) {
        p.sim.protokollLeeren();
        p.u.dialogs.shown.clear();
        p.klicken(1, Lesen);
        ASSERT_TRUE(p.f11().isVisible());
        p.code(code);
        ASSERT_TRUE(p.abwarten());
        const bool neu = QByteArray(code) == "654321";
        EXPECT_EQ(p.sim.befehle().last(), neu ? 5 : 4);
        EXPECT_EQ(p.u.dialogs.texts(), neu ? QStringList{"T65"} : (QStringList{"T65", "T70", "T66"}));
        p.f9().Command2_Click();
    }
}

// The entries are checked before anything goes to the lock: the old code and the new one six
// digits each, the repetition equal to the new code. Enter in the repetition box short of six
// digits does nothing. The window stays with its entries; Cancel gives the list back.
TEST(Admincodewechsel, EntriesCheckedBeforeAnythingIsSent)
{
    struct Fall {
        const char* name;
        const char *alt, *neu, *wiederholung;
        bool enter;
        QStringList texte;
    };
    const Fall faelle[] = {
        {"old code short", "12345", "654321", "654321", false, {"T70"}},
        {"new code short", "123456", "65432", "65432", false, {"T141"}},
        {"repetition differs", "123456", "654321", "654320", false, {"T140"}},
        {"Enter with a short repetition", "123456", "654321", "65432", true, {}},
    };
    Wechsel p;
    p.oeffnen();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        p.u.dialogs.shown.clear();
        p.eingeben(f.alt, f.neu, f.wiederholung, f.enter);
        EXPECT_EQ(p.u.dialogs.texts(), f.texte);
        for (const auto& s : p.u.dialogs.shown)
            EXPECT_EQ(s.title, Titel::Schloss);
        EXPECT_EQ(p.sim.befehle(), QList<int>{107});
        EXPECT_TRUE(p.bereit());
        EXPECT_TRUE(p.belegung().frei());
        EXPECT_EQ(p.f17().eingabe(0).ziffern(), f.alt);
        QTest::mouseClick(p.knopf(p.f17(), "Command2"), Qt::LeftButton);
        EXPECT_FALSE(p.f17().isVisible());
        EXPECT_TRUE(p.f13()->isEnabled());
        p.sim.protokollLeeren();
        p.klicken(1, Codewechsel);
        ASSERT_TRUE(p.f17().isVisible());
        EXPECT_EQ(p.f17().eingabe(0).anzahl(), 0) << "every opening starts empty";
    }
}

// The boxes take digits and the letters and signs of a telephone keypad, one asterisk each, at
// most six; a blank or an asterisk gives nothing.
TEST(Admincodewechsel, TheKeysOfTheCodeBoxes)
{
    Wechsel p;
    p.oeffnen();
    F17& f = p.f17();
    QTest::keyClicks(&f.codefeld(0), "dE f*+:");
    EXPECT_EQ(f.eingabe(0).ziffern(), "33310");
    EXPECT_EQ(f.codefeld(0).text(), "*****");
    QTest::keyClicks(&f.codefeld(1), "wxyz,_9");
    EXPECT_EQ(f.eingabe(1).ziffern(), "999910");
    EXPECT_EQ(f.codefeld(1).text(), "******");
    QTest::keyClicks(&f.codefeld(2), "ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(f.eingabe(2).ziffern(), "222333");
}

// Esc is Cancel wherever the focus is, as in the admin-code window: in a code box (what was
// typed is dropped, nothing is sent) or on a key, and while the change waits for the lock (the
// change is given up, the lock keeps its code). The list is given back each time.
TEST(Admincodewechsel, EscCancelsWhereverTheFocusIs)
{
    Wechsel p;
    p.oeffnen();
    for (const char* fokus : {"Text1", "Text2", "Text3", "Command1", "Command2"}) {
        SCOPED_TRACE(fokus);
        p.sim.protokollLeeren();
        QTest::keyClicks(&p.f17().codefeld(0), "12");
        QTest::keyClick(p.f17().findChild<QWidget*>(fokus), Qt::Key_Escape);
        EXPECT_FALSE(p.f17().isVisible());
        EXPECT_TRUE(p.f13()->isEnabled());
        EXPECT_TRUE(p.sim.protokoll().isEmpty());
        EXPECT_TRUE(p.belegung().frei());
        p.klicken(1, Codewechsel);
        ASSERT_TRUE(p.f17().isVisible());
        EXPECT_EQ(p.f17().eingabe(0).anzahl(), 0);
    }

    p.sim.eingreifen({SimEingriff::Art::Schweigen, 4});
    p.eingeben("123456", "654321", "654321");
    ASSERT_TRUE(p.f17().wartet());
    QTest::keyClick(p.knopf(p.f17(), "Command2"), Qt::Key_Escape);
    EXPECT_FALSE(p.f17().isVisible());
    EXPECT_FALSE(p.wechsel().laeuft());
    ASSERT_TRUE(p.fertig());
    EXPECT_TRUE(p.f13()->isEnabled());
    EXPECT_EQ(p.schloss.admincode, "123456");
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty()) << p.u.dialogs.texts().join('|').toStdString();
}

// The ways a change fails, each said (under the lock's title, but for the lost adapter); the lock
// keeps its code. Up to the login's answer the window stays for another try; after it the list
// marks the lock "#".
TEST(Admincodewechsel, TheWaysAChangeFails)
{
    struct Fall {
        const char* name;
        std::function<void(Wechsel&)> lage;
        QList<int> befehle;
        QStringList texte;
        bool fensterBleibt;
        QString titel = Titel::Schloss;
        std::function<void(Wechsel&)> waehrend = nullptr; // while the login waits
    };
    const Fall faelle[] = {
        {"wrong old code", [](Wechsel&) {}, {107, 4}, {"T70"}, true},
        {"the lock refuses the login (3)", [](Wechsel& p) { p.schloss.anmeldung = 3; }, {107, 4}, {"T111"}, true},
        {"no answer to the login", [](Wechsel& p) { p.sim.eingreifen({SimEingriff::Art::Schweigen, 4}); }, {107, 4},
         {"T70"}, true},
        {"no answer to the code change",
         [](Wechsel& p) { p.sim.eingreifen({SimEingriff::Art::Schweigen, 18}); }, {107, 4, 18},
         {QStringLiteral("T%1").arg(ZusatzTexte::CodewechselUnbeantwortet)}, false},
        {"the code change does not reach the lock",
         [](Wechsel& p) { p.sim.eingreifen({SimEingriff::Art::Status, 18, 100}); }, {107, 4, 18},
         {QStringLiteral("T%1").arg(ZusatzTexte::CodewechselUnbeantwortet)}, false},
        {"the adapter pulled out", [](Wechsel& p) { p.sim.eingreifen({SimEingriff::Art::Schweigen, 4}); }, {107, 4},
         {QStringLiteral("T%1").arg(ZusatzTexte::AdapterGetrennt)}, true, Titel::Programm,
         [](Wechsel& p) { p.port.unplug(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Wechsel p;
        f.lage(p);
        p.oeffnen();
        const bool falsch = QByteArray(f.name) == "wrong old code";
        p.eingeben(falsch ? "111111" : "123456", "654321", "654321");
        if (f.waehrend)
            f.waehrend(p);
        ASSERT_TRUE(p.fertig());
        EXPECT_EQ(p.sim.befehle(), f.befehle);
        EXPECT_EQ(p.u.dialogs.texts(), f.texte);
        for (const auto& s : p.u.dialogs.shown)
            EXPECT_EQ(s.title, f.titel);
        EXPECT_EQ(p.schloss.admincode, "123456");
        EXPECT_EQ(p.a().CodeWechsel_Warten, 0);
        EXPECT_EQ(p.a().CodeWechsel_Herkunft, 0);
        EXPECT_EQ(p.bereit(), f.fensterBleibt);
        EXPECT_EQ(p.f13()->isEnabled(), !f.fensterBleibt);
        EXPECT_EQ(p.g().text(1, Codewechsel), "#");
    }
}

// A change whose login went unanswered leaves nothing behind: the lock is programmed right after
// it, from the login to the end, and the next change sends its channel selection again.
TEST(Admincodewechsel, AProgrammingRunRightAfterATimedOutChange)
{
    Wechsel p;
    p.sim.eingreifen({SimEingriff::Art::Schweigen, 4});
    p.oeffnen();
    p.eingeben("123456", "654321", "654321");
    ASSERT_TRUE(p.fertig());
    ASSERT_EQ(p.u.dialogs.texts(), QStringList{"T70"});
    QTest::mouseClick(p.knopf(p.f17(), "Command2"), Qt::LeftButton);
    ASSERT_TRUE(p.f13()->isEnabled());

    p.sim.protokollLeeren();
    p.u.dialogs.shown.clear();
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, Programmieren);
    ASSERT_TRUE(p.f11().isVisible());
    p.code("123456");
    ASSERT_TRUE(p.abwarten());
    EXPECT_EQ(p.sim.befehle().first(), 4);
    EXPECT_EQ(p.sim.befehle().last(), 5);
    EXPECT_EQ(p.label(p.f9(), "Label14")->text(), "T110");
    p.f9().Command2_Click();
    EXPECT_EQ(p.g().text(1, Programmieren), ">>");

    p.sim.protokollLeeren();
    p.klicken(1, Codewechsel);
    EXPECT_EQ(p.sim.befehle(), QList<int>{107});
}

// A lock the station cannot reach on the standard channel: its channel record is marked and the
// operator told (text 67); the next try, also from the open window, searches channels 1 to 12
// with the wait box and changes the code of the lock on the channel it answers on. A lock that
// answers on none of them: text 82.
TEST(Admincodewechsel, ALockOffTheStandardChannelIsSearched)
{
    Wechsel p(3);
    p.oeffnen();
    p.eingeben("123456", "654321", "654321");
    ASSERT_TRUE(p.fertig());
    EXPECT_EQ(p.sim.befehle(), (QList<int>{107, 4}));
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T67"});
    const auto info = Kanaldaten::laden(p.u.k->paths, 1, 1);
    ASSERT_TRUE(info);
    EXPECT_TRUE(Kanaldaten::wechselNoetig(*info));
    ASSERT_TRUE(p.bereit());

    p.u.dialogs.shown.clear();
    p.sim.protokollLeeren();
    QList<bool> warteBox; // whether the wait box stood as each frame reached the station
    QObject::connect(&p.sim, &Funksimulator::empfangen, &p.sim,
                     [&](const SimRahmen&) { warteBox.append(p.app->warteBox().isVisible()); });
    QTest::mouseClick(p.knopf(p.f17(), "Command1"), Qt::LeftButton);
    ASSERT_TRUE(p.fertig());
    EXPECT_EQ(p.sim.befehle(), (QList<int>{4, 4, 4, 4, 18}));
    EXPECT_EQ(warteBox, (QList<bool>{false, true, true, true, false}));
    EXPECT_EQ(p.sim.protokoll()[3].nutzdaten.at(4), 3); // the login on channel 3
    EXPECT_EQ(p.schloss.admincode, "654321");
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T139"});
    EXPECT_FALSE(p.app->warteBox().isVisible());

    // Found nowhere: the list's next click reads the marked record and searches at once.
    p.schloss.antwortet = false;
    p.u.dialogs.shown.clear();
    p.sim.protokollLeeren();
    p.klicken(1, Codewechsel);
    p.eingeben("654321", "111111", "111111");
    ASSERT_TRUE(p.fertig());
    EXPECT_EQ(p.sim.befehle(), (QList<int>{107}) + QList<int>(13, 4));
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T82"});
    EXPECT_FALSE(p.app->warteBox().isVisible());
    EXPECT_TRUE(p.bereit());
}

// A slow station: each login of the channel search has its own wait for the answer, so the search
// over all twelve channels, longer than one wait, finds the lock on the last channel or ends with
// text 82, never with the login's time-out (text 70).
TEST(Admincodewechsel, EachLoginOfTheSearchWaitsAfresh)
{
    struct Fall {
        const char* name;
        bool antwortet;
        QStringList texte;
        QString code;
    };
    const Fall faelle[] = {
        {"found on channel 12", true, {"T139"}, "654321"},
        {"found nowhere", false, {"T82"}, "123456"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Wechsel p(12);
        p.u.schreiben(Kanaldatei, kanalsatz("1", "1", "1"));
        p.schloss.antwortet = f.antwortet;
        // 13 logins of 3 s each: longer than one wait of the change.
        p.sim.setZeitmodell({true, 520, 3000});
        static_assert(13 * 3000 > Admincodewechsel::Wartezeit && 3000 < Admincodewechsel::Wartezeit);
        p.oeffnen();
        p.eingeben("123456", "654321", "654321");
        ASSERT_TRUE(p.fertig(13 * 3000 + 60000));
        EXPECT_EQ(p.sim.befehle().count(4), 13);
        EXPECT_EQ(p.u.dialogs.texts(), f.texte);
        EXPECT_EQ(p.schloss.admincode, f.code);
    }
}

// Opened for a keypad of the attached-unit window: the keypad's login accepted, the window gives
// its opener back with the job "F22"; after the change the keypad moves to the system channel and
// the job ends. Cancel gives the opener back with the job emptied.
TEST(Admincodewechsel, AKeypadsChangeGoesBackToItsWindow)
{
    Programmierplatz p;
    const SimAdresse adresse{0x00, 0x20, 0x00, 0x05};
    SimEinheit& tastatur = p.sim.tastatur(adresse, 3);
    tastatur.admincode = QStringLiteral("123456");
    p.starten();
    Programmierung& prog = p.app->programmierung();
    int zurueck = 0;
    for (const bool abbrechen : {true, false}) {
        p.a().AufrufFenster = "F20";
        p.app->rahmen().Zieladresse = adresse;
        p.a().Sende_Kanal = 3;
        prog.codewechselEinheit("Tastatur", "Flur", "00 .20 .00 .05 ", [&] { ++zurueck; });
        ASSERT_TRUE(prog.f17().isVisible());
        EXPECT_EQ(p.label(prog.f17(), "Label5")->text(), "Tastatur : Flur\n00.20.00.05");
        if (abbrechen) {
            QTest::mouseClick(p.knopf(prog.f17(), "Command2"), Qt::LeftButton);
            EXPECT_EQ(zurueck, 1);
            EXPECT_EQ(p.a().AufrufFenster, "");
            EXPECT_TRUE(p.sim.befehle().isEmpty());
            continue;
        }
        QTest::keyClicks(&prog.f17().codefeld(0), "123456");
        QTest::keyClicks(&prog.f17().codefeld(1), "222222");
        QTest::keyClicks(&prog.f17().codefeld(2), "222222");
        QTest::keyClick(&prog.f17().codefeld(2), Qt::Key_Return);
        ASSERT_TRUE(p.abwarten());
        EXPECT_EQ(p.sim.befehle(), (QList<int>{4, 18, 40, 102, 41, 5}));
        EXPECT_EQ(tastatur.admincode, "222222");
        EXPECT_EQ(tastatur.kanal, 1);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T204"});
        EXPECT_EQ(zurueck, 2);
        EXPECT_FALSE(prog.f17().isVisible());
        EXPECT_EQ(p.a().AufrufFenster, "");
    }
}
