// Ending the program ("Ende" on the main window) while the windows that hold the edits are hidden
// or buried: behind the unit selection of a serial read, under the attached-unit window or the
// enrolment window they opened, or two of them at once; and while a lock's transfer still runs.
// The main window is in view as an operator gets it there: the radio channel window opened first,
// then the editor that hides the main window, then the channel window left, which shows it again.
// Every question is answered through the program's own box, which tells the window it stands over.
#include "Programmierplatz.h"

#include "app/F1.h"
#include "app/F14.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "guest/F42.h"
#include "guest/Gasttimer.h"
#include "locks/F12.h"
#include "locks/F19.h"
#include "locks/F20.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlossverwaltung.h"
#include "locks/Zusatzeinheiten.h"
#include "programming/F17.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerverwaltung.h"
#include "users/Benutzerzustand.h"
#include "users/F5.h"
#include "users/F51.h"

#include "support/Fragebox.h"
#include "support/Offenhalten.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>

#include <functional>

namespace {

const SimAdresse Tor{0x0C, 0x10, 0x00, 0x20};
const SimAdresse Hof{0x03, 0x10, 0x20, 0x30};
const SimAdresse Tastatur{0x01, 0x60, 0x00, 0x05};

// The program with the lock Tor on channel 3 behind the station, the radio channel window opened
// first so that the main window comes back into view while the next editor stays open. What else
// the installation holds is `vorher`'s to set before the start.
struct Endplatz : Programmierplatz {
    explicit Endplatz(const std::function<void(Endplatz&)>& vorher = {})
    {
        sim.schloss(Tor, 3, QStringLiteral("123456"));
        if (vorher)
            vorher(*this);
        starten();
        app->stationsZustand().ProgPort = quint8(port.portNumber());
        app->stationsZustand().AktivPort = quint8(port.portNumber());
        app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("Neu"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F14*>(w))
                f14 = f;
    }
    ~Endplatz()
    {
        const bool beendet = app->beendet();
        app.reset();
        if (beendet)
            ereignisschleifeZuruecksetzen();
    }
    // The channel window left: the main window shows again, the editors opened after it stay.
    void hauptfensterZeigen()
    {
        ASSERT_TRUE(f14 && f14->isVisible());
        f14->close();
        ASSERT_TRUE(app->hauptfenster()->isVisible());
    }
    void ende() { app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger(); }

    F12& schlosstabelle()
    {
        app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("lock4"));
        return *app->schloesser().offen();
    }
    // A name typed into the lock table's row.
    static void schlossName(F12& f, int zeile, char name)
    {
        f.grid().gridModel().setCurrent(zeile, SchlossGitter::Name);
        QTest::keyClick(&f.grid(), name);
        QTest::keyClick(f.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    }
    // The lock table with a name typed into row 2, hidden behind the unit selection of a serial
    // read by radio (row 1), the main window in view.
    void schlosstabelleHinterAuswahl()
    {
        f12 = &schlosstabelle();
        schlossName(*f12, 2, 'S');
        hauptfensterZeigen();
        f12->grid().gridModel().setCurrent(1, SchlossGitter::SerienNr);
        f12->findChild<QAction*>("SNA_save")->trigger();
        ASSERT_TRUE(f11().isVisible());
        code("123456");
        Schlossverwaltung& v = app->schloesser();
        ASSERT_TRUE(warten([&] { return v.auswahl() && v.auswahl()->isVisible(); }));
        ASSERT_FALSE(f12->isVisible());
    }
    // Hof on the system channel, its clock set, in the lock list (before the list or the lock
    // table loads it).
    void hofEintragen()
    {
        sim.schloss(Hof, 1, QStringLiteral("123456"));
        u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Hof", "03.10.20.30", "    X"}}));
    }
    // Hof's programming started in the open transfer list. What the lock does wrong is the
    // test's to set before.
    void hofProgrammieren()
    {
        u.dialogs.answerNext(Dialogs::Answer::No);
        klicken(1, TransferGitter::Programmieren);
        code("123456");
    }
    // Hof in the list, the main window in view, Hof's programming under way until the station has
    // taken the command `befehl`; the boxes shown so far forgotten.
    void hofProgrammiertBis(int befehl)
    {
        hofEintragen();
        liste();
        hauptfensterZeigen();
        hofProgrammieren();
        ASSERT_TRUE(warten([&] { return sim.befehle().contains(befehl); }));
        u.dialogs.shown.clear();
    }
    // The code-change window open: 123456 changed to 222222, Enter.
    void codeWechseln()
    {
        F17& f = app->programmierung().f17();
        ASSERT_TRUE(f.isVisible());
        QTest::keyClicks(&f.codefeld(0), "123456");
        QTest::keyClicks(&f.codefeld(1), "222222");
        QTest::keyClicks(&f.codefeld(2), "222222");
        fensterGemalt();
        QTest::keyClick(&f.codefeld(2), Qt::Key_Return);
    }
    // Hof's admin code changed from the open transfer list.
    void hofCodeWechseln()
    {
        klicken(1, TransferGitter::Codewechsel);
        codeWechseln();
    }
    // The frames the station took since the `ab`-th one.
    QList<SimRahmen> rahmenAb(qsizetype ab) const { return sim.protokoll().mid(ab); }
    F5& benutzerfenster()
    {
        app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("x1504"));
        return *app->benutzer().f5();
    }
    // A user's name typed into the user window's first slot.
    static void benutzerName(F5& f, char name)
    {
        f.raster().setCurrent(Benutzerspalten::ErsteZeile, Benutzerspalten::Name);
        QTest::keyClick(&f.grid(), name);
        QTest::keyClick(f.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    }
    // The user window with the name "A" typed, under its enrolment window, which waits for the
    // finger; the main window in view.
    void benutzerfensterBeimAnlernen()
    {
        f5 = &benutzerfenster();
        benutzerName(*f5, 'A');
        hauptfensterZeigen();
        Wait::setTimeScale(1.0); // the station stays silent: the enrolment waits its whole time
        app->benutzerzustand().BenutzerZeile[1] = 3;
        f5->findChild<QAction*>("FS_anerlen")->trigger();
        f51 = app->benutzer().f51();
        ASSERT_TRUE(f51 && f51->isVisible());
        ASSERT_FALSE(f5->isEnabled());
    }
    // The admin code of the first unit of the attached-unit window (a keypad) changed from 123456
    // to 222222: the code-change window opened from the unit's menu, the codes typed, Enter.
    void tastaturcodeAendern(F20& f20)
    {
        f20.grid().gridModel().setCurrent(1, Zusatzeinheiten::SerienNr);
        mausAufZelle(f20.grid(), 1, Zusatzeinheiten::SerienNr, QEvent::MouseButtonPress, Qt::RightButton);
        f20.findChild<QMenu*>("FGK20PopUP")->close();
        f20.findChild<QAction*>("SN_Codechange")->trigger();
        codeWechseln();
    }
    // The about box, from the main window's menu: the window shown last.
    QWidget* infofenster()
    {
        app->hauptfenster()->findChild<QAction*>("F2_Version")->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F1*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    F14* f14 = nullptr;
    F12* f12 = nullptr;
    F5* f5 = nullptr;
    F51* f51 = nullptr;
};

// After the program's end, whatever it left running gets its time: the test's waits run again (the
// end quit the event loop and ended every wait), for a few seconds of program time.
void nachDemEnde()
{
    ereignisschleifeZuruecksetzen();
    Wait::resetAbort();
    warten([] { return false; }, 5000);
}

const Boxantwort Antworten[] = {Boxantwort::Esc, Boxantwort::Schliessfeld, Boxantwort::Nein, Boxantwort::Ja};
bool bleibt(Boxantwort a)
{
    return a == Boxantwort::Esc || a == Boxantwort::Schliessfeld;
}

} // namespace

// The lock table with a typed name hides behind the unit selection of a serial read by radio. The
// end asks the table's question over the table, brought forward; the program goes on only on Esc
// or the box's close box, with the table hidden again behind the unit selection, which stays in
// front; No ends without a write, Yes saves the name.
TEST(Endfragen, TheLockTableHiddenBehindTheUnitSelectionAsksInFront)
{
    for (const Boxantwort antwort : Antworten) {
        SCOPED_TRACE(name(antwort));
        Endplatz p;
        ASSERT_NO_FATAL_FAILURE(p.schlosstabelleHinterAuswahl());
        F12& f12 = *p.f12;
        Schlossverwaltung& v = p.app->schloesser();
        p.u.dialogs.shown.clear();

        bool vorn = false;
        p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) {
            vorn = f12.isVisible() && QApplication::activeWindow() == &f12;
        };
        Boxbedienung box(p.u.dialogs, antwort);
        p.ende();
        ASSERT_TRUE(box.beantwortet());
        EXPECT_EQ(box.ueber(), &f12);
        EXPECT_TRUE(vorn);
        ASSERT_EQ(p.u.dialogs.shown.size(), 1);
        EXPECT_EQ(p.u.dialogs.shown[0].title, "T89");
        EXPECT_EQ(p.u.dialogs.shown[0].text, "T60");
        EXPECT_EQ(p.app->beendet(), !bleibt(antwort));
        if (bleibt(antwort)) {
            EXPECT_FALSE(f12.isVisible());
            EXPECT_EQ(f12.grid().gridModel().text(2, SchlossGitter::Name), "S");
            ASSERT_TRUE(v.auswahl());
            EXPECT_TRUE(v.auswahl()->isVisible());
            EXPECT_EQ(QApplication::activeWindow(), v.auswahl());
        } else if (antwort == Boxantwort::Nein) {
            EXPECT_FALSE(QFileInfo::exists(p.u.dir() + "/DAT/C64UX12H3D.EZG"));
        } else {
            EXPECT_EQ(p.u.lesen("DAT/C64UX12H3D.EZG").mid(45, 2), QByteArray("S\0", 2));
        }
    }
}

// The attached-unit window over the lock table holds a change. The end asks the unit window's own
// question (Yes, No, Cancel) over it, brought forward, before anything else; Cancel, Esc and its
// close box keep the program with the unit window in front; No ends without a write (the lock
// table, unchanged, asks nothing); Yes saves the unit record.
TEST(Endfragen, TheAttachedUnitWindowWithAChangeAsksFirstOverItself)
{
    for (const Boxantwort antwort : Antworten) {
        SCOPED_TRACE(name(antwort));
        Endplatz p;
        F12& f12 = p.schlosstabelle();
        f12.grid().gridModel().setCurrent(1, SchlossGitter::SerienNr);
        f12.findChild<QAction*>("SNA_Function")->trigger();
        F20* f20 = p.app->schloesser().einheiten();
        ASSERT_TRUE(f20 && f20->isVisible());
        ASSERT_FALSE(f12.isEnabled());
        auto* option = f20->findChild<QCheckBox*>("Check2");
        option->click();
        ASSERT_TRUE(f20->geaendert());
        p.hauptfensterZeigen();
        p.u.dialogs.shown.clear();

        bool vorn = false;
        p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) { vorn = QApplication::activeWindow() == f20; };
        Boxbedienung box(p.u.dialogs, antwort);
        p.ende();
        ASSERT_TRUE(box.beantwortet());
        EXPECT_EQ(box.ueber(), f20);
        EXPECT_TRUE(vorn);
        ASSERT_EQ(p.u.dialogs.shown.size(), 1);
        EXPECT_EQ(p.u.dialogs.shown[0].title, "T161");
        EXPECT_EQ(p.u.dialogs.shown[0].text, "T60");
        EXPECT_EQ(p.u.dialogs.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
        EXPECT_EQ(p.app->beendet(), !bleibt(antwort));
        if (bleibt(antwort)) {
            ASSERT_EQ(p.app->schloesser().einheiten(), f20);
            EXPECT_TRUE(f20->isVisible());
            EXPECT_TRUE(option->isChecked());
            EXPECT_EQ(QApplication::activeWindow(), f20);
        }
        EXPECT_EQ(QFileInfo::exists(p.u.dir() + "/DAT/T6WRSSISN.TSD"), antwort == Boxantwort::Ja);
    }
}

// The user window holds a typed name while the enrolment window over it waits for the finger. The
// end asks the user window's question over the user window, brought forward; when the program
// goes on, the enrolment window is in front again and the user window waits under it as before.
TEST(Endfragen, TheUserWindowUnderTheEnrolmentAsksInFront)
{
    for (const Boxantwort antwort : Antworten) {
        SCOPED_TRACE(name(antwort));
        Endplatz p;
        ASSERT_NO_FATAL_FAILURE(p.benutzerfensterBeimAnlernen());
        F5& f5 = *p.f5;
        F51* f51 = p.f51;
        p.u.dialogs.shown.clear();

        bool vorn = false;
        p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) { vorn = QApplication::activeWindow() == &f5; };
        Boxbedienung box(p.u.dialogs, antwort);
        p.ende();
        ASSERT_TRUE(box.beantwortet());
        EXPECT_EQ(box.ueber(), &f5);
        EXPECT_TRUE(vorn);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T60"});
        EXPECT_EQ(p.app->beendet(), !bleibt(antwort));
        if (bleibt(antwort)) {
            EXPECT_TRUE(f51->isVisible());
            EXPECT_EQ(QApplication::activeWindow(), f51);
            EXPECT_FALSE(f5.isEnabled());
            EXPECT_EQ(f5.raster().text(Benutzerspalten::ErsteZeile, Benutzerspalten::Name), "A");
        }
        EXPECT_EQ(QFileInfo::exists(p.u.dir() + "/DAT/BX10X52WUJ9.UZG"), antwort == Boxantwort::Ja);
    }
}

// Two windows with changes: each question comes over its own window, brought forward in turn.
TEST(Endfragen, TwoWindowsWithChangesEachAskOverThemselves)
{
    Endplatz p;
    F5& f5 = p.benutzerfenster();
    Endplatz::benutzerName(f5, 'A');
    F12& f12 = p.schlosstabelle();
    Endplatz::schlossName(f12, 2, 'S');
    p.hauptfensterZeigen();
    p.u.dialogs.shown.clear();
    QList<QWidget*> ueber;
    p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) { ueber << QApplication::activeWindow(); };
    p.u.dialogs.answerNext(Dialogs::Answer::Yes);
    p.u.dialogs.answerNext(Dialogs::Answer::Dismissed);
    p.ende();
    ASSERT_EQ(p.u.dialogs.shown.size(), 2);
    EXPECT_EQ(p.u.dialogs.shown[0].title, "T105");
    EXPECT_EQ(p.u.dialogs.shown[1].title, "T89");
    EXPECT_EQ(ueber, (QList<QWidget*>{&f5, &f12}));
    // The second was left by Esc: the program goes on with the lock table in front; the user
    // window, saved, stays open.
    EXPECT_FALSE(p.app->beendet());
    EXPECT_EQ(QApplication::activeWindow(), &f12);
    EXPECT_TRUE(f5.isVisible());
    EXPECT_FALSE(f5.geaendert());
    EXPECT_TRUE(f12.geaendert());
}

// A lock's transfer still runs (the lock leaves a command unanswered) when the program is ended:
// the question of text 379, default No, over the transfer window. No keeps the program and the
// transfer going; Yes ends the program.
TEST(Endfragen, ALocksTransferIsStoppedOnlyOnTheOperatorsWord)
{
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja ? "Yes" : "No");
        Endplatz p;
        p.sim.eingreifen({SimEingriff::Art::Schweigen, 47}); // Hof leaves the priority command unanswered
        ASSERT_NO_FATAL_FAILURE(p.hofProgrammiertBis(47));
        ASSERT_TRUE(p.f9().isVisible());

        bool vorn = false;
        p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) { vorn = QApplication::activeWindow() == &p.f9(); };
        p.u.dialogs.answerNext(ja ? Dialogs::Answer::Yes : Dialogs::Answer::No);
        p.ende();
        ASSERT_EQ(p.u.dialogs.shown.size(), 1);
        EXPECT_EQ(p.u.dialogs.shown[0].text, QStringLiteral("T%1").arg(ZusatzTexte::UebertragungBeendenEnde));
        EXPECT_EQ(p.u.dialogs.shown[0].defaultAnswer, Dialogs::Answer::No);
        EXPECT_TRUE(vorn);
        EXPECT_EQ(p.app->beendet(), ja);
        EXPECT_EQ(p.port.isOpen(), !ja);
        if (!ja) {
            EXPECT_FALSE(p.belegung().frei());
            EXPECT_TRUE(p.f9().isVisible());
        }
    }
}

// A lock's transfer ends while the question of text 379 stands (the operator has not answered it):
// done, its lock answering slowly, or failed, its lock leaving a command unanswered for good. The
// question, which speaks of work that has ended, is taken away, and the end goes on; a failure's
// message comes after the question has gone, never over it, so the operator still reads it.
TEST(Endfragen, ALocksTransferThatEndsUnderItsQuestionTakesTheQuestionAway)
{
    for (const bool scheitert : {false, true}) {
        SCOPED_TRACE(scheitert ? "failed" : "done");
        Endplatz p;
        if (scheitert)
            p.sim.eingreifen({SimEingriff::Art::Schweigen, 47, 0, SimEingriff::Immer});
        else
            p.sim.setZeitmodell({true, 520, 500}); // half a second to each answer
        ASSERT_NO_FATAL_FAILURE(p.hofProgrammiertBis(scheitert ? 47 : 4));
        ASSERT_FALSE(p.belegung().frei());

        const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::UebertragungBeendenEnde);
        Offenhalten offen(p.u.dialogs, frage);
        p.u.dialogs.answerNext(Dialogs::Answer::No); // what the question would get at last
        p.ende();
        EXPECT_EQ(p.u.dialogs.zurueckgezogen, QStringList{frage});
        EXPECT_TRUE(p.belegung().frei());
        const QStringList erwartet = scheitert ? QStringList{frage, QStringLiteral("T%1").arg(ZusatzTexte::KeineStation)}
                                               : QStringList{frage};
        EXPECT_EQ(p.u.dialogs.texts(), erwartet);
        ASSERT_EQ(offen.offenBeim.size(), p.u.dialogs.shown.size());
        for (qsizetype i = 1; i < offen.offenBeim.size(); ++i)
            EXPECT_EQ(offen.offenBeim[i], QStringList{p.u.dialogs.shown[i].text}) << "a box over the question";
        EXPECT_TRUE(p.app->beendet());
    }
}

// Yes to the question of text 379 while Hof is programmed, or its admin code changed: Hof is
// cancelled as the transfer window's Cancel cancels it. Its next frame - the answer to the command
// it has - takes the cancel up and the end command goes out, then nothing more; the program ends
// once Hof has answered it. A Hof that stays silent from the Yes on gets the end command once, two
// seconds later, and the program ends within the bound, long before the job's own time-out. No
// message comes up on the way.
TEST(Endfragen, YesCancelsTheLockUnderWayWithItsEndCommand)
{
    struct Fall {
        const char* name;
        bool codewechsel;
        int schritt; // the command out when "Ende" comes
    };
    const Fall faelle[] = {{"programming", false, 31}, {"admin-code change", true, 4}};
    for (const Fall& f : faelle) {
        for (const bool stumm : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (stumm ? ", silent" : ", answering"));
            Endplatz p;
            if (stumm) {
                // Hof takes nothing from this command on: no answer, no status report.
                p.sim.eingreifen({SimEingriff::Art::Schweigen, f.schritt, 0, SimEingriff::Immer});
                p.sim.eingreifen({SimEingriff::Art::Schweigen, 5, 0, SimEingriff::Immer});
            } else {
                p.sim.setZeitmodell({true, 520, 500}); // half a second to each answer: one is on its way
            }
            p.hofEintragen();
            p.liste();
            p.hauptfensterZeigen();
            if (f.codewechsel)
                ASSERT_NO_FATAL_FAILURE(p.hofCodeWechseln());
            else
                p.hofProgrammieren();
            ASSERT_TRUE(warten([&] { return p.sim.befehle().contains(f.schritt); }));
            ASSERT_FALSE(p.belegung().frei());
            p.u.dialogs.shown.clear();

            qsizetype vorher = -1;
            QElapsedTimer uhr;
            p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) {
                vorher = p.sim.protokoll().size();
                uhr.start();
            };
            p.u.dialogs.answerNext(Dialogs::Answer::Yes);
            p.ende();
            const qint64 dauer = uhr.elapsed();
            ASSERT_GE(vorher, 0);
            EXPECT_TRUE(p.app->beendet());
            EXPECT_FALSE(p.port.isOpen());
            EXPECT_EQ(p.u.dialogs.texts(), QStringList{QStringLiteral("T%1").arg(ZusatzTexte::UebertragungBeendenEnde)});
            const QList<SimRahmen> nachJa = p.rahmenAb(vorher);
            ASSERT_EQ(nachJa.size(), 1);
            EXPECT_EQ(nachJa[0].code, 5);
            EXPECT_EQ(nachJa[0].ziel, Hof);
            EXPECT_TRUE(nachJa[0].gut()) << nachJa[0].text().toStdString();
            if (stumm) {
                EXPECT_LT(dauer, Wait::ms(Funkauftrag::Antwortfrist_Ms)) << "waited for the job's own time-out";
            } else {
                EXPECT_FALSE(p.a().Transfer_Laeuft) << "ended before Hof's answer";
                if (!f.codewechsel) {
                    EXPECT_EQ(p.label(p.f9(), "Label14")->text(), "T82"); // cancelled, not done
                }
            }
            // Nothing of the job goes out later either, whatever of it is still due.
            nachDemEnde();
            EXPECT_EQ(p.sim.protokoll().size(), vorher + 1) << "a frame after the end command";
        }
    }
}

// Hof answers a command in the name of another device, so the job takes no answer; its time-out
// gives Hof the end command and a warning, which waits while the question of text 379 stands, and
// Hof stays silent to the end command. Yes: the held warning does not come up, and nothing else
// does; the program ends.
TEST(Endfragen, AMessageHeldUnderTheQuestionDoesNotComeUpAfterYes)
{
    Endplatz p;
    p.sim.eingreifen({SimEingriff::Art::Fremdadresse, 47, 0x01020304});
    p.sim.eingreifen({SimEingriff::Art::Schweigen, 5, 0, SimEingriff::Immer});
    ASSERT_NO_FATAL_FAILURE(p.hofProgrammiertBis(47));

    const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::UebertragungBeendenEnde);
    Offenhalten offen(p.u.dialogs, frage, [&] { return p.sim.befehle().contains(5); }, 200000);
    p.u.dialogs.answerNext(Dialogs::Answer::Yes);
    p.ende();
    ASSERT_TRUE(p.sim.befehle().contains(5)) << "the time-out came while the question stood";
    EXPECT_TRUE(p.app->beendet());
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{frage});
    nachDemEnde();
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{frage});
}

// A window that waits for one it opened holds a change: the lock table hidden behind its unit
// selection, the user window under its enrolment. The about box, opened from the main window, came
// up last. Esc or the close box on the window's question at the end: the window it waits for is
// in front again, not the about box, and a window that was hidden is hidden again.
TEST(Endfragen, LeavingAWaitingWindowsQuestionBringsBackTheWindowItWaitsFor)
{
    for (const bool schlosstabelle : {true, false}) {
        for (const Boxantwort antwort : {Boxantwort::Esc, Boxantwort::Schliessfeld}) {
            SCOPED_TRACE(std::string(schlosstabelle ? "the lock table, " : "the user window, ") + name(antwort));
            Endplatz p;
            QWidget* fenster = nullptr;
            QWidget* kind = nullptr;
            if (schlosstabelle) {
                ASSERT_NO_FATAL_FAILURE(p.schlosstabelleHinterAuswahl());
                fenster = p.f12;
                kind = p.app->schloesser().auswahl();
            } else {
                ASSERT_NO_FATAL_FAILURE(p.benutzerfensterBeimAnlernen());
                fenster = p.f5;
                kind = p.f51;
            }
            QWidget* info = p.infofenster();
            ASSERT_TRUE(info);
            p.u.dialogs.shown.clear();

            Boxbedienung box(p.u.dialogs, antwort);
            p.ende();
            ASSERT_TRUE(box.beantwortet());
            EXPECT_EQ(box.ueber(), fenster);
            EXPECT_FALSE(p.app->beendet());
            EXPECT_EQ(QApplication::activeWindow(), kind);
            EXPECT_EQ(fenster->isVisible(), !schlosstabelle);
            EXPECT_FALSE(fenster->isEnabled());
            EXPECT_TRUE(info->isVisible()); // open still, behind
        }
    }
}

// The lock table, hidden behind its unit selection, is brought forward for its question, and No
// lets the end go on; a later question keeps the program: No to stopping a lock's transfer that
// still runs, or Esc on the guest timer's question. The lock table is hidden again behind its unit
// selection, and the window that kept the program is in front.
TEST(Endfragen, TheEndRefusedLaterHidesAWindowBroughtForwardOnlyForItsQuestion)
{
    for (const bool transfer : {true, false}) {
        SCOPED_TRACE(transfer ? "No to stopping the transfer" : "Esc on the guest timer's question");
        Endplatz p;
        if (transfer) {
            p.sim.eingreifen({SimEingriff::Art::Schweigen, 47}); // Hof leaves the priority command unanswered
            p.hofEintragen();
        }
        ASSERT_NO_FATAL_FAILURE(p.schlosstabelleHinterAuswahl());
        QWidget* vorn = nullptr;
        if (transfer) {
            p.liste();
            p.hofProgrammieren();
            ASSERT_TRUE(warten([&] { return p.sim.befehle().contains(47); }));
            vorn = &p.f9();
        } else {
            p.app->hauptfenster()->findChild<QAction*>("F2_Gasttimer")->trigger();
            F42* f42 = p.app->gasttimer().offen();
            ASSERT_TRUE(f42 && f42->isVisible());
            QTest::keyClick(f42->findChild<QComboBox*>("Combo1"), Qt::Key_Down);
            ASSERT_TRUE(f42->geaendert());
            vorn = f42;
        }
        p.u.dialogs.shown.clear();

        QList<QWidget*> ueber;
        p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) { ueber << QApplication::activeWindow(); };
        p.u.dialogs.answerNext(Dialogs::Answer::No); // the lock table's question: its name left to the end
        p.u.dialogs.answerNext(transfer ? Dialogs::Answer::No : Dialogs::Answer::Dismissed);
        p.ende();
        EXPECT_EQ(ueber, (QList<QWidget*>{p.f12, vorn}));
        EXPECT_FALSE(p.app->beendet());
        EXPECT_FALSE(p.f12->isVisible());
        EXPECT_FALSE(p.f12->isEnabled());
        EXPECT_EQ(p.f12->grid().gridModel().text(2, SchlossGitter::Name), "S");
        ASSERT_TRUE(p.app->schloesser().auswahl());
        EXPECT_TRUE(p.app->schloesser().auswahl()->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), vorn);
    }
}

// A keypad of Tor is recorded on channel 3, the system channel is 1; its admin code is changed from
// the attached-unit window, and while the change runs the program is ended and the question of
// text 379 left standing. The keypad's answer to the change hands the radio on to its move to the
// system channel in the same step: the question stays while the keypad moves, and goes only once
// the move has ended. Then the move's message (text 204) comes, after the question, and the end goes
// on with the keypad's unit record naming the channel the keypad is on.
TEST(Endfragen, AKeypadsCodeChangeKeepsTheQuestionUntilItsMoveHasEnded)
{
    SimEinheit* tastatur = nullptr;
    Endplatz p([&](Endplatz& e) {
        tastatur = &e.sim.tastatur(Tastatur, 3);
        e.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "0C.10.00.20"}}));
        e.u.schreiben("DAT/T6WRSSISN.TSD", tastatursatz("3"));
        e.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("1", "1", "0"));
    });
    const auto kanalImSatz = [&] {
        return AE_Einstellung(p.u.lesen("DAT/T6WRSSISN.TSD").left(AE_Einstellung::Laenge))
            .einheitWert(0, AE_Einstellung::Kanal)
            .trimmed();
    };
    F12& f12 = p.schlosstabelle();
    f12.grid().gridModel().setCurrent(1, SchlossGitter::Name);
    f12.findChild<QAction*>("SNA_Function")->trigger();
    F20* f20 = p.app->schloesser().einheiten();
    ASSERT_TRUE(f20 && f20->isVisible());
    p.hauptfensterZeigen();

    // The keypad's code change, each answer of the station half a second after its frame.
    p.sim.setZeitmodell({true, 520, 500});
    ASSERT_NO_FATAL_FAILURE(p.tastaturcodeAendern(*f20));
    ASSERT_TRUE(warten([&] { return p.sim.befehle().contains(18); }, 200000));
    p.u.dialogs.shown.clear();

    const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::UebertragungBeendenEnde);
    QList<int> beimZurueckziehen; // what the keypad had got when the question went
    Offenhalten offen(p.u.dialogs, frage, [&] {
        const bool weg = p.u.dialogs.zurueckgezogen.contains(frage);
        if (weg && beimZurueckziehen.isEmpty())
            beimZurueckziehen = p.sim.befehle();
        return weg;
    });
    p.u.dialogs.answerNext(Dialogs::Answer::No); // what the question would get at last
    p.ende();
    EXPECT_EQ(p.u.dialogs.zurueckgezogen, QStringList{frage});
    EXPECT_EQ(beimZurueckziehen, (QList<int>{4, 18, 40, 102, 41, 5}));
    EXPECT_EQ(tastatur->admincode, "222222");
    EXPECT_EQ(tastatur->kanal, 1);
    EXPECT_EQ(kanalImSatz(), "1");
    EXPECT_EQ(p.u.dialogs.texts(), (QStringList{frage, QStringLiteral("T204")}));
    ASSERT_EQ(offen.offenBeim.size(), p.u.dialogs.shown.size());
    for (qsizetype i = 1; i < offen.offenBeim.size(); ++i)
        EXPECT_EQ(offen.offenBeim[i], QStringList{p.u.dialogs.shown[i].text}) << "a box over the question";
    EXPECT_TRUE(p.app->beendet());
}

// What the work and the station say while a question of the end stands waits until it is answered,
// and then comes: a station's report (106, "Karte nicht erkannt!") while the question of text 379
// stands over a lock's transfer, and a keypad's code change that ends (text 204) while the
// attached-unit window's own question (Save changes?) stands. No box comes over the question.
TEST(Endfragen, WhatTheWorkAndTheStationSayWhileTheEndAsksWaitsForTheAnswer)
{
    const QString karte = QStringLiteral("Karte nicht erkannt!");
    {
        SCOPED_TRACE("a station's report under the question of a lock's transfer");
        Endplatz p;
        p.sim.eingreifen({SimEingriff::Art::Schweigen, 47, 0, SimEingriff::Immer});
        ASSERT_NO_FATAL_FAILURE(p.hofProgrammiertBis(47));
        const QString frage = QStringLiteral("T%1").arg(ZusatzTexte::UebertragungBeendenEnde);
        bool gemeldet = false;
        // The station reports once the question stands; the question stays until the transfer,
        // whose lock stays silent, has ended.
        Offenhalten offen(p.u.dialogs, frage, [&] {
            if (!gemeldet) {
                gemeldet = true;
                QByteArray bericht(18, '\0');
                bericht[0] = char(105);
                bericht[1] = char(106);
                p.sim.senden(bericht);
            }
            return p.u.dialogs.zurueckgezogen.contains(frage);
        });
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.ende();
        EXPECT_TRUE(gemeldet);
        EXPECT_EQ(p.u.dialogs.texts().value(0), frage);
        EXPECT_TRUE(p.u.dialogs.texts().contains(karte)) << p.u.dialogs.texts().join(", ").toStdString();
        ASSERT_EQ(offen.offenBeim.size(), p.u.dialogs.shown.size());
        for (qsizetype i = 1; i < offen.offenBeim.size(); ++i)
            EXPECT_EQ(offen.offenBeim[i], QStringList{p.u.dialogs.shown[i].text}) << "a box over the question";
        EXPECT_TRUE(p.app->beendet());
    }
    {
        SCOPED_TRACE("a keypad's code change that ends under the attached-unit window's question");
        Endplatz p([&](Endplatz& e) {
            e.sim.tastatur(Tastatur, 1);
            e.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "0C.10.00.20"}}));
            e.u.schreiben("DAT/T6WRSSISN.TSD", tastatursatz("1"));
        });
        F12& f12 = p.schlosstabelle();
        f12.grid().gridModel().setCurrent(1, SchlossGitter::Name);
        f12.findChild<QAction*>("SNA_Function")->trigger();
        F20* f20 = p.app->schloesser().einheiten();
        ASSERT_TRUE(f20 && f20->isVisible());
        f20->findChild<QCheckBox*>("Check2")->click();
        ASSERT_TRUE(f20->geaendert());
        p.hauptfensterZeigen();

        p.sim.setZeitmodell({true, 520, 500}); // half a second to each answer
        ASSERT_NO_FATAL_FAILURE(p.tastaturcodeAendern(*f20));
        ASSERT_TRUE(warten([&] { return p.sim.befehle().contains(4); }));
        p.u.dialogs.shown.clear();

        // The unit window's question stands until the code change has ended; Cancel keeps the
        // program.
        Offenhalten offen(p.u.dialogs, QStringLiteral("T60"), [&] { return p.belegung().frei(); });
        p.u.dialogs.answerNext(Dialogs::Answer::Cancel);
        p.ende();
        EXPECT_FALSE(p.app->beendet());
        EXPECT_EQ(p.u.dialogs.texts(), (QStringList{"T60", "T204"}));
        EXPECT_EQ(offen.offenBeim, (QList<QStringList>{{"T60"}, {"T204"}}));
    }
}
