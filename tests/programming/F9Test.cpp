// The transfer window: its cancel while a lock's answer is awaited, its close, the read layout and
// the battery display.
#include "Programmierplatz.h"

#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "support/Fenster.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QProgressBar>

using namespace TransferGitter;

namespace {

const SimAdresse Tor{0x03, 0x10, 0x20, 0x30};

// Lock 1 being programmed, its clock set; the lock leaves the priority command unanswered.
struct Haengend : Programmierplatz {
    explicit Haengend(const QByteArray& name = "Tor") : schloss(sim.schloss(Tor, 1, QStringLiteral("123456")))
    {
        u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, name, "03.10.20.30", "    X"}}));
        sim.eingreifen({SimEingriff::Art::Schweigen, 47});
        starten();
        liste();
        u.dialogs.answerNext(Dialogs::Answer::No);
        klicken(1, Programmieren);
        code("123456");
        warten([&] { return sim.befehle().contains(47); });
        warten([] { return false; }, 500);
        u.dialogs.shown.clear();
    }
    QWidget* f(const char* name) { return f9().findChild<QWidget*>(name); }
    SimEinheit& schloss;
};

} // namespace

// Cancel: the closing text 82 with the close key; the time stays shown without its caption. The
// lock's next frame is answered with the end command, which ends the job failed.
TEST(F9, CancelEndsTheJobAtTheLocksNextFrame)
{
    Haengend p;
    ASSERT_TRUE(p.f9().isVisible());
    EXPECT_TRUE(p.f("Label9")->isVisible());
    QTest::mouseClick(p.knopf(p.f9(), "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.label(p.f9(), "Label14")->text(), "T82");
    EXPECT_TRUE(p.f("Label14")->isVisible());
    EXPECT_TRUE(p.f("Command2")->isVisible());
    EXPECT_FALSE(p.f("Command1")->isVisible());
    EXPECT_FALSE(p.f("ProgressBar1")->isVisible());
    EXPECT_FALSE(p.f("ProgressBar2")->isVisible());
    EXPECT_FALSE(p.f("Label3")->isVisible());
    EXPECT_TRUE(p.f("Label9")->isVisible());
    EXPECT_EQ(p.a().Abbruch_Anforderung, 1);
    EXPECT_FALSE(p.belegung().frei());

    p.sim.protokollLeeren();
    p.sim.melden(p.schloss, 6); // the lock's next frame
    ASSERT_TRUE(p.abwarten());
    EXPECT_EQ(p.sim.befehle(), QList<int>{5});
    EXPECT_EQ(p.a().Abbruch_Anforderung, 0);
    EXPECT_EQ(p.label(p.f9(), "Label14")->text(), "T82");
    EXPECT_EQ(p.g().text(1, Programmieren), "#");
    EXPECT_TRUE(p.u.dialogs.texts().isEmpty()) << p.u.dialogs.texts().join('|').toStdString();
}

// The lock's name in the check list's title and beside its check box shows an '&' as it is.
TEST(F9, TheLockNameShowsAnAmpersand)
{
    Haengend p("Tor & Hof");
    auto* rahmen = p.f9().findChild<QGroupBox*>("Frame1");
    auto* haken = p.f9().findChild<QCheckBox*>("Check1");
    EXPECT_EQ(gezeigteBeschriftung(rahmen->title()), "Tor & Hof \\ T205");
    EXPECT_EQ(gezeigteBeschriftung(haken->text()), "Tor & Hof");
    EXPECT_TRUE(QKeySequence::mnemonic(rahmen->title()).isEmpty());
    EXPECT_TRUE(QKeySequence::mnemonic(haken->text()).isEmpty());
}

// A job that ends failed after its lock's part was ticked (its units under way) marks its row
// failed, also in a language whose cancel text reads as the finished text 110.
TEST(F9, AFailureIsNoSuccessWhateverItsText)
{
    Haengend p;
    p.u.k->texte.text[82] = p.u.k->text(110);
    p.f9().haken(0);
    QTest::mouseClick(p.knopf(p.f9(), "Command1"), Qt::LeftButton);
    p.sim.melden(p.schloss, 6);
    ASSERT_TRUE(p.abwarten());
    EXPECT_EQ(p.label(p.f9(), "Label14")->text(), "T110");
    EXPECT_EQ(p.g().text(1, Programmieren), "#");
}

// Closed after the cancel with no frame come: the job ends there, failed, and gives the radio back;
// a late frame of the lock moves nothing.
TEST(F9, ClosedAfterTheCancelWithoutAnswer)
{
    Haengend p;
    QTest::mouseClick(p.knopf(p.f9(), "Command1"), Qt::LeftButton);
    QTest::mouseClick(p.knopf(p.f9(), "Command2"), Qt::LeftButton);
    EXPECT_FALSE(p.f9().isVisible());
    EXPECT_TRUE(p.f13()->isEnabled());
    ASSERT_TRUE(p.abwarten());
    EXPECT_EQ(p.g().text(1, Programmieren), "#");

    p.sim.protokollLeeren();
    p.sim.melden(p.schloss, 47);
    warten([] { return false; }, 1000);
    EXPECT_TRUE(p.sim.befehle().isEmpty());
    EXPECT_EQ(p.a().Abbruch_Anforderung, 0);
    EXPECT_FALSE(p.f9().isVisible());
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
}

// The read layout, the battery levels (a level outside 1 to 5 shows the caption alone), and the
// close that unloads: the next transfer starts without ticks or battery.
TEST(F9, ReadLayoutBatteryAndUnload)
{
    Programmierplatz p;
    p.starten();
    F9& f = p.f9();
    p.a().Upload_Modus = 1;
    f.Form_Load();
    f.zeigen();
    EXPECT_EQ(f.windowTitle(), "T347");
    EXPECT_EQ(p.label(f, "Label15")->text(), "T348");
    for (const char* name : {"Label1", "Label2", "Label3", "Label8", "Label9", "Label13", "ProgressBar1"})
        EXPECT_FALSE(f.findChild<QWidget*>(name)->isVisible()) << name;
    for (const char* name : {"Label4", "Command1", "ProgressBar2"})
        EXPECT_TRUE(f.findChild<QWidget*>(name)->isVisible()) << name;

    f.batterieZeigen(3);
    EXPECT_TRUE(p.label(f, "Label15")->isVisible());
    EXPECT_TRUE(p.label(f, "Image3")->isVisible());
    f.batterieZeigen(7);
    EXPECT_TRUE(p.label(f, "Label15")->isVisible());
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(p.label(f, QStringLiteral("Image%1").arg(i).toLatin1())->isVisible());
    f.haken(0);
    f.zeigerAuf(2);
    p.u.k->texte.text[ZusatzTexte::Historiendatei] = QStringLiteral("T301"); // the test's file ends at line 300
    f.vorgangBeendetAnzeigen("H_20260305_070809_Tuer 1.HST");
    EXPECT_TRUE(p.label(f, "Label6")->isVisible());
    EXPECT_EQ(p.label(f, "Label16")->text(), "T301 : H_20260305_070809_Tuer 1.HST");
    EXPECT_FALSE(p.knopf(f, "Command1")->isVisible());

    QTest::mouseClick(p.knopf(f, "Command2"), Qt::LeftButton);
    EXPECT_FALSE(f.isVisible());
    p.a().Upload_Modus = 0;
    f.Form_Load();
    f.zeigen();
    EXPECT_FALSE(f.findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_FALSE(p.label(f, "Label15")->isVisible());
    EXPECT_EQ(p.label(f, "Image6")->y(), f.findChild<QCheckBox*>("Check1")->y());
    EXPECT_TRUE(p.knopf(f, "Command1")->isVisible());
    EXPECT_EQ(f.findChild<QProgressBar*>("ProgressBar1")->maximum(), 1500);
}

// A job that ends at once (its port cannot be opened for the login) shows its end in the transfer
// window, with the close key: the window was made ready before the login went out.
TEST(F9, AJobThatEndsAtOnceShowsItsEnd)
{
    Programmierplatz p;
    p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "03.10.20.30"}}));
    p.starten();
    p.liste();
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, Programmieren);
    p.port.openFails = true;
    p.code("123456");
    EXPECT_EQ(p.u.dialogs.texts().last(), "T286");
    EXPECT_TRUE(p.f9().isVisible());
    EXPECT_EQ(p.label(p.f9(), "Label14")->text(), "T66");
    EXPECT_TRUE(p.knopf(p.f9(), "Command2")->isVisible());
    EXPECT_TRUE(p.belegung().frei());
    warten([] { return false; }, 500);
    EXPECT_EQ(p.g().text(1, Programmieren), "#");
}

// The closing layouts the radio link applies: which controls each leaves shown.
TEST(F9, ClosingLayouts)
{
    struct Fall {
        const char* name;
        std::function<void(F9&)> layout;
        QStringList gezeigt;
        QStringList verborgen;
        QString label14;
    };
    const Fall faelle[] = {
        {"last data step", [](F9& f) { f.abschlussZeigen(); }, {"Label14"},
         {"Command1", "Command2", "ProgressBar1", "ProgressBar2", "Label4", "Label6", "Label13"}, "T115"},
        {"finished", [](F9& f) { f.endeAnzeigen("T110", true); }, {"Label14", "Command2"},
         {"Command1", "ProgressBar1", "ProgressBar2", "Label13"}, "T110"},
        {"units follow", [](F9& f) { f.einheitenBeginnen(); }, {"Command1", "ProgressBar2"}, {"Label14"}, ""},
        {"login refused", [](F9& f) { f.abgelehntAnzeigen(); }, {"Label14", "Command2"},
         {"Command1", "ProgressBar1", "ProgressBar2", "Label1", "Label2", "Label3", "Label8", "Label13"}, "T78"},
        {"reading done", [](F9& f) { f.vorgangBeendetAnzeigen("H_20260305_070809_Tuer 1.HST"); },
         {"Label6", "Command2", "Label16"}, {"Command1", "Label14", "Label4", "ProgressBar1", "ProgressBar2"}, "T109"},
        {"reading done, no record", [](F9& f) { f.vorgangBeendetAnzeigen(QString()); }, {"Label6", "Command2"},
         {"Command1", "Label14", "Label16", "ProgressBar1", "ProgressBar2"}, "T109"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programmierplatz p;
        p.starten();
        F9& fenster = p.f9();
        fenster.Form_Load();
        fenster.zeigen();
        f.layout(fenster);
        for (const QString& name : f.gezeigt)
            EXPECT_TRUE(fenster.findChild<QWidget*>(name)->isVisible()) << name.toStdString();
        for (const QString& name : f.verborgen)
            EXPECT_FALSE(fenster.findChild<QWidget*>(name)->isVisible()) << name.toStdString();
        EXPECT_EQ(p.label(fenster, "Label14")->text(), f.label14);
    }
    // Before the next row of a batch: the window emptied and hidden.
    Programmierplatz p;
    p.starten();
    F9& f = p.f9();
    f.Form_Load();
    f.zeigen();
    f.haken(0);
    f.batterieZeigen(2);
    f.leerenUndVerbergen(true);
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.findChild<QCheckBox*>("Check1")->isChecked());
    EXPECT_FALSE(p.label(f, "Label15")->isVisible());
}

// The wait labels hold "please wait" of every installed language at their 14 and 13.5 points:
// where they were set up, or, for a longer text, between the check list's frame and the
// window's edge.
TEST(F9, TheWaitLabelsHoldTheirWholeText)
{
    for (const char* warten : {"Bitte warten", "Even geduld", "Patientez", "Bitte warten..."}) {
        Programmierplatz p;
        p.starten();
        p.u.k->texte.text[81] = warten;
        F9& f = p.f9();
        f.Form_Load();
        const QRect rahmen = f.findChild<QWidget*>("Frame1")->geometry();
        for (const char* name : {"Label13", "Label4"}) {
            const QLabel& l = *p.label(f, name);
            EXPECT_EQ(l.text(), warten);
            EXPECT_LE(l.fontMetrics().horizontalAdvance(l.text()), l.width()) << name << " " << warten;
            EXPECT_GT(l.x(), rahmen.right()) << name;
            EXPECT_LE(l.geometry().right(), f.width()) << name;
        }
    }
}
