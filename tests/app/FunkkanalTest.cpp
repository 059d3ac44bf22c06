// The radio channel window, opened from the main window's key "Neu" and driven by its controls.
#include "app/Anwendung.h"
#include "app/F14.h"
#include "app/F2.h"
#include "common/Wait.h"
#include "link/adapter/Adapteranschluss.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Kanalsatz.h"
#include "support/Signalende.h"
#include "support/Fakes.h"
#include "support/Fragebox.h"
#include "support/GehalteneSpeicherung.h"
#include "support/Unveraenderlich.h"
#include "support/VolleDisk.h"
#include "support/Warten.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program started in a test folder with the system channel `kanal`; without a settings file
// (a first start) when `kanal` is null. `vorher` puts more into the folder before the start.
struct Programm {
    explicit Programm(const QByteArray& kanal, const std::function<void(TestUmgebung&)>& vorher = {})
    {
        u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
        if (!kanal.isNull())
            u.schreiben("DAT/EST7CSB29A.I_1", "Deutsch\r\n 1 \r\nUSB-Port1\r\n" + kanal + "\r\n");
        if (vorher)
            vorher(u);
        app = std::make_unique<Anwendung>(*u.k, port, reg);
        EXPECT_EQ(app->Main(), -1);
    }
    ~Programm()
    {
        app.reset();
        Wait::resetAbort();
    }
    F14& oeffnen()
    {
        app->hauptfenster()->findChild<QAction*>("Neu")->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F14*>(w))
                return *f;
        throw std::runtime_error("F14 not open");
    }
    QComboBox& liste(F14& f) { return *f.findChild<QComboBox*>("Combo1"); }
    void waehlen(F14& f, int index)
    {
        liste(f).setCurrentIndex(index);
        emit liste(f).activated(index);
    }
    void taste(F14& f, const char* name) { f.findChild<QAction*>(QString::fromUtf8(name))->trigger(); }
    QByteArray kanaldatei() const { return u.lesen("DAT/RFCHANDIF12.RFX"); }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister reg;
    std::unique_ptr<Anwendung> app;
};

// An earlier start on the folder of `u`, which makes what the program makes in a new folder.
void ersterStart(TestUmgebung& u)
{
    FakeSerialLink port;
    FakePortRegister reg;
    {
        Anwendung erster(*u.k, port, reg);
        ASSERT_EQ(erster.Main(), -1);
    }
    Wait::resetAbort();
}

// The entries of a folder with their bytes (a folder's as empty).
QList<std::pair<QString, QByteArray>> inhalt(const QString& ordner)
{
    QList<std::pair<QString, QByteArray>> l;
    const QDir dir(ordner);
    for (const QString& n : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        l.append({n, FileStore::readAll(dir.filePath(n)).value_or(QByteArray())});
    return l;
}

} // namespace

TEST(Funkkanal, TheWindowShowsTheSystemChannel)
{
    struct Fall {
        QByteArray kanal;
        int auswahl;
    };
    for (const Fall& fall : {Fall{" 7 ", 6}, Fall{"12", 11}, Fall{"", 0}, Fall{" 13 ", -1}}) {
        Programm p(" 1 ");
        p.u.k->einstellungen.Funkkanal = fall.kanal; // also values the settings loader would not take
        F14& f = p.oeffnen();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(p.app->hauptfenster()->isVisible());
        EXPECT_FALSE(p.app->funk().timers().pollLaeuft());
        EXPECT_EQ(p.liste(f).currentIndex(), fall.auswahl) << fall.kanal.constData();
        ASSERT_EQ(p.liste(f).count(), 12);
        EXPECT_EQ(p.liste(f).itemText(0), "D35-1");
        EXPECT_EQ(p.liste(f).itemText(11), "D35-12");
        EXPECT_EQ(f.findChild<QLabel*>("Label2")->text(), "D36");
        EXPECT_EQ(f.findChild<QGroupBox*>("Frame1")->title(), "D34");
        EXPECT_EQ(f.findChild<QAction*>("Speichern")->toolTip(), "D120");
        EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("Zurück"))->toolTip(), "D119");
        EXPECT_EQ(f.windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");
        EXPECT_EQ(f.size(), QSize(596, 125));
        EXPECT_FALSE(f.geaendert());
    }
}

TEST(Funkkanal, SavingANewChannelWorksOutTheChannelFile)
{
    Programm p(" 3 ");
    p.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0") + kanalsatz("5", "", "3", "1", "1"));
    F14& f = p.oeffnen();

    // Saving the channel read at start-up leaves the channel file alone.
    p.taste(f, "Speichern");
    EXPECT_EQ(p.kanaldatei().size(), 30);

    p.waehlen(f, 4);
    EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 3 "); // the system channel only once saved
    EXPECT_TRUE(f.geaendert());
    p.taste(f, "Speichern");
    EXPECT_FALSE(f.geaendert());
    EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 5 ");
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port1\r\n 5 \r\n");
    QByteArray d = p.kanaldatei();
    ASSERT_EQ(d.size(), 201 * 15);
    EXPECT_EQ(d.left(30), kanalsatz("3", "3", "5", "1", "1") + kanalsatz("5", "1", "5", "0", "1"));
    EXPECT_TRUE(f.isVisible());

    // Back to the channel of the start: the file is worked out again for it, so that it agrees
    // with the channel in use.
    p.waehlen(f, 2);
    p.taste(f, "Speichern");
    d = p.kanaldatei();
    EXPECT_EQ(d.left(30), kanalsatz("3", "3", "3", "0", "0") + kanalsatz("5", "1", "3", "1", "1"));
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
}

// A first start holds no channel: the window shows channel 1, and "Speichern" stores channel 1 and
// works the channel file out for it, as it does for a channel picked from the list.
TEST(Funkkanal, AFirstStartSavesTheChannelItShows)
{
    {
        Programm p{QByteArray()};
        ASSERT_TRUE(p.u.k->einstellungen.Funkkanal.isEmpty());
        p.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("", "", "", "1", "") + kanalsatz("4", "4", "4", "0", "0"));
        F14& f = p.oeffnen();
        EXPECT_EQ(p.liste(f).currentIndex(), 0);
        EXPECT_FALSE(f.geaendert());

        p.taste(f, "Speichern");
        EXPECT_FALSE(f.geaendert());
        EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 1 ");
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-PORT\r\n 1 \r\n");
        const QByteArray d = p.kanaldatei();
        ASSERT_EQ(d.size(), 201 * 15);
        // The lock marked to be moved, its channel unknown, stays marked.
        EXPECT_EQ(d.left(30), kanalsatz("", "1", "1", "1", "0") + kanalsatz("4", "4", "1", "1", "1"));
    }
    // Left without a save, the window asks nothing and changes nothing.
    Programm p{QByteArray()};
    F14& f = p.oeffnen();
    p.taste(f, "Zurück");
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(p.u.k->einstellungen.Funkkanal.isEmpty());
}

TEST(Funkkanal, BackAsksWhenAChannelWasPicked)
{
    // The channel in use picked again, or another picked and the first one again: nothing to ask.
    {
        Programm p(" 3 ");
        p.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0"));
        F14& f = p.oeffnen();
        p.waehlen(f, 2);
        EXPECT_FALSE(f.geaendert());
        p.waehlen(f, 6);
        EXPECT_TRUE(f.geaendert());
        p.waehlen(f, 2);
        EXPECT_FALSE(f.geaendert());
        p.taste(f, "Zurück");
        EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
        EXPECT_FALSE(f.isVisible());
    }
    // No: the channel the window opened with stays the system channel, in the program and in
    // the files alike.
    {
        Programm p(" 3 ");
        p.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0"));
        F14& f = p.oeffnen();
        p.waehlen(f, 6);
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.taste(f, "Zurück");
        ASSERT_EQ(p.u.dialogs.shown.size(), 1);
        EXPECT_EQ(p.u.dialogs.shown[0].title, "D35");
        EXPECT_EQ(p.u.dialogs.shown[0].text, "D60");
        EXPECT_FALSE(f.isVisible());
        EXPECT_TRUE(p.app->hauptfenster()->isVisible());
        EXPECT_TRUE(p.app->funk().timers().pollLaeuft());
        EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 3 ");
        EXPECT_EQ(p.kanaldatei(), kanalsatz("3", "3", "3", "0", "0"));
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port1\r\n 3 \r\n");

        // Opened again, the window shows the system channel and asks nothing when nothing was
        // picked; closing it is "Zurück".
        F14& wieder = p.oeffnen();
        EXPECT_EQ(p.liste(wieder).currentIndex(), 2);
        wieder.close();
        EXPECT_FALSE(wieder.isVisible());
        EXPECT_EQ(p.u.dialogs.shown.size(), 1);

        // The program's end stores the channel in use: the settings and the channel file agree.
        p.app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger();
        EXPECT_TRUE(p.app->beendet());
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port1\r\n 3 \r\n");
        EXPECT_EQ(p.kanaldatei(), kanalsatz("3", "3", "3", "0", "0"));
    }
    // Yes saves; a save that fails keeps the window open.
    {
        Programm p(" 3 ");
        p.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0"));
        F14& f = p.oeffnen();
        p.waehlen(f, 1);
        ASSERT_TRUE(QFile::remove(p.u.dir() + "/DAT/EST7CSB29A.I_1"));
        ASSERT_TRUE(QDir(p.u.dir()).mkpath("DAT/EST7CSB29A.I_1"));
        p.taste(f, "Zurück");
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.geaendert());
        ASSERT_EQ(p.u.dialogs.shown.size(), 2);
        EXPECT_TRUE(p.u.dialogs.shown[1].text.startsWith("D283"));
        // Not stored: the channel in use and the channel file stay as they were.
        EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 3 ");
        EXPECT_EQ(p.kanaldatei(), kanalsatz("3", "3", "3", "0", "0"));

        ASSERT_TRUE(QDir(p.u.dir()).rmdir("DAT/EST7CSB29A.I_1"));
        p.taste(f, "Zurück");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port1\r\n 2 \r\n");
        EXPECT_EQ(p.kanaldatei().left(15), kanalsatz("3", "3", "2", "1", "1"));
    }
}

// A channel picked, and the window left by "Zurück" or its close box: the save question, a box of
// the program's own, answered with each of its ways out. Esc and the box's close box choose
// neither Yes nor No: the window stays with the channel picked and the files keep their bytes;
// No leaves without a write, Yes saves.
TEST(Funkkanal, OnlyNoOnTheSaveQuestionLeavesThePickUnsaved)
{
    for (const Verlassen& fall : verlassensarten()) {
        SCOPED_TRACE(fall.name());
        Programm p(" 3 ");
        p.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0"));
        const QByteArray einstellungen = p.u.lesen("DAT/EST7CSB29A.I_1");
        F14& f = p.oeffnen();
        p.waehlen(f, 6);
        EXPECT_TRUE(verlassen(p.u.dialogs, f, fall, [&] { p.taste(f, "Zurück"); }));
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D60"});
        EXPECT_EQ(f.isVisible(), fall.bleibt);
        EXPECT_EQ(p.liste(f).currentIndex(), 6);
        EXPECT_EQ(p.u.k->einstellungen.Funkkanal, fall.antwort == Boxantwort::Ja ? " 7 " : " 3 ");
        if (fall.antwort == Boxantwort::Ja) {
            EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port1\r\n 7 \r\n");
        } else {
            EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), einstellungen);
            EXPECT_EQ(p.kanaldatei(), kanalsatz("3", "3", "3", "0", "0"));
        }
    }
}

// The settings and the channel file are saved as one: a disk that takes the small settings files
// but not the channel file, or a second settings file that cannot be written, leaves all three as
// they were and the channel in use the old one, in the program, after No and after the end. The
// operator is told which file failed and that none changed. Saved later, the same channel works
// the channel file out.
TEST(Funkkanal, ASaveThatFailsInEitherFileLeavesBothAsTheyWere)
{
    struct Fall {
        const char* name;
        const char* fehlt; // the file that cannot be written
        bool volleDisk;
    };
    const Fall faelle[] = {
        {"a disk that takes only the small files", "DAT/RFCHANDIF12.RFX", true},
        {"the second settings file cannot be written", "DAT/CHEUSB25C.I_2", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray kanalsaetze = kanalsatz("3", "3", "3", "0", "0") + kanalsatz("5", "5", "3", "1", "1");
        auto p = std::make_unique<Programm>(" 3 ");
        p->u.schreiben("DAT/RFCHANDIF12.RFX", kanalsaetze);
        const QByteArray eins = p->u.lesen("DAT/EST7CSB29A.I_1"), zwei = p->u.lesen("DAT/CHEUSB25C.I_2");
        if (!f.volleDisk) {
            ASSERT_TRUE(QDir(p->u.dir()).mkpath(f.fehlt)); // no settings file there yet
        }
        const auto unveraendert = [&](const char* wann, bool mitZwei = true) {
            SCOPED_TRACE(wann);
            EXPECT_EQ(p->u.lesen("DAT/EST7CSB29A.I_1"), eins);
            if (f.volleDisk && mitZwei) {
                EXPECT_EQ(p->u.lesen("DAT/CHEUSB25C.I_2"), zwei);
            }
            EXPECT_EQ(p->kanaldatei(), kanalsaetze);
            EXPECT_EQ(p->u.k->einstellungen.Funkkanal, " 3 ");
        };
        F14& fenster = p->oeffnen();
        p->waehlen(fenster, 4);
        {
            VolleDisk disk(f.volleDisk ? 1000 : RLIM_INFINITY);
            ASSERT_TRUE(disk.ok);
            p->taste(fenster, "Speichern");
        }
        ASSERT_EQ(p->u.dialogs.shown.size(), 1);
        const QString dat = p->u.dir() + "/DAT/";
        const QString& text = p->u.dialogs.shown[0].text;
        EXPECT_TRUE(text.startsWith("D283\r\n" + p->u.dir() + "/" + f.fehlt + "\r\n")) << text.toStdString();
        EXPECT_TRUE(text.endsWith("\r\n\r\nD378\r\n" + dat + "EST7CSB29A.I_1\r\n" + dat + "CHEUSB25C.I_2\r\n" + dat +
                                  "RFCHANDIF12.RFX"))
            << text.toStdString();
        unveraendert("after the failed save");
        EXPECT_TRUE(fenster.geaendert());

        p->u.dialogs.answerNext(Dialogs::Answer::No);
        p->taste(fenster, "Zurück");
        EXPECT_FALSE(fenster.isVisible());
        unveraendert("after No");

        // The end stores the channel in use; its settings file comes through even where the other
        // one cannot be written.
        p->app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger();
        EXPECT_TRUE(p->app->beendet());
        unveraendert("after the end", false);
        p.reset();
        ereignisschleifeZuruecksetzen();

        // Started again with the files as the end left them and the obstacle gone, the same
        // channel saved works the channel file out for it.
        Programm q(" 3 ");
        q.u.schreiben("DAT/EST7CSB29A.I_1", eins);
        q.u.schreiben("DAT/RFCHANDIF12.RFX", kanalsaetze);
        F14& wieder = q.oeffnen();
        q.waehlen(wieder, 4);
        q.taste(wieder, "Speichern");
        EXPECT_TRUE(q.u.dialogs.shown.isEmpty());
        EXPECT_EQ(q.u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port1\r\n 5 \r\n");
        EXPECT_EQ(q.kanaldatei().left(30), kanalsatz("3", "3", "5", "1", "1") + kanalsatz("5", "5", "5", "0", "0"));
    }
}

// A channel file that is there but cannot be read stops the save before anything is written (it
// is not overwritten with one worked out from nothing), and the message says so as a failed write
// does: none of the files saved together changed.
TEST(Funkkanal, AChannelFileThatCannotBeReadStopsTheSaveAndSaysNothingWasSaved)
{
    Programm p(" 3 ");
    ASSERT_TRUE(p.u.unlesbar("DAT/RFCHANDIF12.RFX"));
    const QByteArray eins = p.u.lesen("DAT/EST7CSB29A.I_1");
    F14& fenster = p.oeffnen();
    p.waehlen(fenster, 4);
    p.u.dialogs.shown.clear();
    p.taste(fenster, "Speichern");
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    const QString dat = p.u.dir() + "/DAT/";
    const QString& text = p.u.dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith("D283\r\n" + dat + "RFCHANDIF12.RFX\r\n")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n\r\nD378\r\n" + dat + "EST7CSB29A.I_1\r\n" + dat + "CHEUSB25C.I_2\r\n" + dat +
                              "RFCHANDIF12.RFX"))
        << text.toStdString();
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), eins);
    EXPECT_TRUE(QFileInfo(dat + "RFCHANDIF12.RFX").isSymLink());
    EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 3 ");
    EXPECT_TRUE(fenster.geaendert());
}

// A save that fails, and while its message is open the desktop ends the program (SIGTERM). The
// end stores the channel the files held, not the one the save could not store: the settings and
// the channel file worked out for their channel stay in step, and nothing of the save stays beside
// them.
TEST(Funkkanal, AnEndBySignalWhileAFailedSaveIsToldStoresTheOldChannel)
{
    struct Fall {
        const char* name;
        bool volleDisk; // else a folder in the place of the second settings file
    };
    const Fall faelle[] = {
        {"a disk that takes only the small files", true},
        {"the second settings file cannot be written", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray kanalsaetze = kanalsatz("3", "3", "3", "0", "0") + kanalsatz("5", "5", "3", "1", "1");
        auto p = std::make_unique<Programm>(" 3 ");
        p->u.schreiben("DAT/RFCHANDIF12.RFX", kanalsaetze);
        const QByteArray eins = p->u.lesen("DAT/EST7CSB29A.I_1");
        if (!f.volleDisk) {
            ASSERT_TRUE(QDir(p->u.dir()).mkpath("DAT/CHEUSB25C.I_2"));
        }
        F14& fenster = p->oeffnen();
        p->waehlen(fenster, 4);
        {
            SignalendeBeiMeldung signal(p->u.dialogs, *p->app);
            VolleDisk disk(f.volleDisk ? 1000 : RLIM_INFINITY);
            ASSERT_TRUE(disk.ok);
            p->taste(fenster, "Speichern");
            EXPECT_TRUE(signal.meldung().contains("D378")) << signal.meldung().toStdString();
        }
        ASSERT_TRUE(p->app->beendet());
        EXPECT_EQ(p->u.lesen("DAT/EST7CSB29A.I_1"), eins);
        EXPECT_EQ(p->kanaldatei(), kanalsaetze);
        for (const QString& n : QDir(p->u.dir() + "/DAT").entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(!FileStore::isLeftover(n) && n != FileStore::Sammelprotokoll) << n.toStdString();
        p.reset();
        ereignisschleifeZuruecksetzen();
    }
}

// "Zurück" with a channel picked and not saved asks its question over the channel window, also
// where the main window it opened over is still the active one (a desktop that did not move the
// focus with the click), for every way the question is answered.
TEST(Funkkanal, TheQuestionOfZurueckStandsOverTheWindow)
{
    for (const Boxantwort antwort : {Boxantwort::Nein, Boxantwort::Esc}) {
        SCOPED_TRACE(name(antwort));
        Programm p(" 3 ");
        F14& fenster = p.oeffnen();
        p.waehlen(fenster, 4);
        QApplication::setActiveWindow(p.app->hauptfenster());
        Boxbedienung box(p.u.dialogs, antwort);
        p.taste(fenster, "Zurück");
        ASSERT_TRUE(box.beantwortet());
        EXPECT_EQ(box.ueber(), &fenster);
        EXPECT_EQ(fenster.isVisible(), antwort == Boxantwort::Esc);
    }
}

// The channel save's failure message stands over the channel window, where the operator pressed
// "Speichern", also where the desktop left its focus on the main window it opened over (an X
// display without a window manager does so, and a desktop did once the language chooser had
// closed): without a switch of the language and after one.
TEST(Funkkanal, TheSaveFailureStandsOverTheWindowAlsoAfterALanguageSwitch)
{
    for (const bool wechsel : {false, true}) {
        SCOPED_TRACE(wechsel ? "after a language switch" : "without a switch");
        Programm p(" 3 ");
        F2& f2 = *p.app->hauptfenster();
        if (wechsel) {
            p.u.schreiben("ZEV_English.DAT", testSprachdatei(400, "E"));
            f2.findChild<QAction*>("F2_Sprache")->trigger();
            QWidget* f15 = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == "F15" && w->isVisible())
                    f15 = w;
            ASSERT_TRUE(f15);
            auto* combo = f15->findChild<QComboBox*>("Combo1");
            combo->setCurrentIndex(combo->findText("English"));
            QTest::mouseClick(f15->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            ASSERT_FALSE(f15->isVisible());
            ASSERT_EQ(f2.findChild<QAction*>("Neu")->toolTip(), "E26");
        }
        // The second settings file cannot be written: a folder stands in its place.
        QFile::remove(p.u.dir() + "/DAT/CHEUSB25C.I_2");
        ASSERT_TRUE(QDir(p.u.dir()).mkpath("DAT/CHEUSB25C.I_2"));
        F14& fenster = p.oeffnen();
        p.waehlen(fenster, 4);
        warten([] { return false; }, 50); // the platform has activated the new window by now
        QApplication::setActiveWindow(&f2);
        p.u.dialogs.shown.clear();
        Boxbedienung box(p.u.dialogs, Boxantwort::Esc);
        auto* leiste = fenster.findChild<QToolBar*>();
        QTest::mouseClick(leiste->widgetForAction(fenster.findChild<QAction*>("Speichern")), Qt::LeftButton);
        ASSERT_TRUE(box.beantwortet());
        ASSERT_EQ(p.u.dialogs.shown.size(), 1);
        EXPECT_TRUE(p.u.dialogs.shown[0].text.contains(wechsel ? "E378" : "D378")) << p.u.dialogs.shown[0].text.toStdString();
        EXPECT_EQ(box.ueber(), &fenster) << (box.ueber() ? box.ueber()->objectName().toStdString() : "no window");
        EXPECT_TRUE(fenster.geaendert());
    }
}

// A start on a folder that cannot be written (DAT made unchangeable) after a channel save was
// killed: between the settings files and the channel file, before its first file, or right after
// its last. Files that disagree (the settings on the new channel, the channel file worked out for
// the old one) keep the program from running on them: a window says which files hold the new
// content and which the old one, why they cannot be put in step, and what to do, and the program
// ends with status 4 without writing anything. Files in step are read as they are, and it runs.
TEST(Funkkanal, AStartThatCannotSettleACutOffSaveRunsOnlyOnFilesInStep)
{
    struct Fall {
        const char* name;
        const char* halt;   // the file about to take its name, or the record about to go
        bool entfernen;     // `halt` is the record
        int status;         // of the start
        const char* kanal;  // the channel the program runs on
    };
    const Fall faelle[] = {
        {"killed between the settings files and the channel file", "RFCHANDIF12.RFX", false, 4, nullptr},
        {"killed before the first file", "EST7CSB29A.I_1", false, -1, " 3 "},
        {"killed right after the last file", ".zevsave", true, -1, " 5 "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TestUmgebung u;
        const QString dat = u.dir() + "/DAT";
        const QString eins = dat + "/EST7CSB29A.I_1", zwei = dat + "/CHEUSB25C.I_2", kanal = dat + "/RFCHANDIF12.RFX";
        u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
        u.schreiben("DAT/EST7CSB29A.I_1", "Deutsch\r\n 1 \r\nUSB-Port1\r\n 3 \r\n");
        u.schreiben("DAT/CHEUSB25C.I_2", "RESET     \r\n");
        u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0"));
        ASSERT_NO_FATAL_FAILURE(ersterStart(u));
        FakeSerialLink port;
        FakePortRegister reg;
        {
            GehalteneSpeicherung s({{eins, "Deutsch\r\n 1 \r\nUSB-Port1\r\n 5 \r\n"},
                                    {zwei, "SET       \r\n"},
                                    {kanal, kanalsatz("3", "3", "5", "1", "1")}},
                                   dat + "/" + f.halt, std::nullopt, f.entfernen ? "ZEV_HALT_ENTFERNEN" : "ZEV_HALT_UMBENENNEN");
            ASSERT_TRUE(s.gehalten());
            s.toeten();
        }
        const auto vorher = inhalt(dat);
        Unveraenderlich marke(dat);
        if (!marke.ok)
            GTEST_SKIP() << "the file system's immutable mark cannot be set here";
        u.dialogs.shown.clear();
        auto app = std::make_unique<Anwendung>(*u.k, port, reg);
        EXPECT_EQ(app->Main(), f.status);
        EXPECT_EQ(inhalt(dat), vorher);
        if (f.kanal) {
            EXPECT_TRUE(u.dialogs.shown.isEmpty()) << u.dialogs.texts().join("\n").toStdString();
            ASSERT_TRUE(app->hauptfenster());
            EXPECT_TRUE(app->hauptfenster()->isVisible());
            EXPECT_EQ(u.k->einstellungen.Funkkanal, f.kanal);
        } else {
            EXPECT_FALSE(app->hauptfenster());
            ASSERT_EQ(u.dialogs.shown.size(), 1);
            // As the window shows it, without the marks that keep a path's end on its line.
            QString text = u.dialogs.shown[0].text;
            text.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
            EXPECT_TRUE(text.contains("Neuer Inhalt / new content:\n" + eins + "\n" + zwei + "\n\n"
                                      "Alter Inhalt / old content:\n" + kanal + "\n\n"))
                << text.toStdString();
            EXPECT_TRUE(text.contains(": rename: ")) << text.toStdString();
            EXPECT_TRUE(text.contains("start the program again")) << text.toStdString();
        }
        app.reset();
        Wait::resetAbort();
        marke.aufheben();
    }
}

// A channel save told done whose record alone could not be removed: DAT turned unchangeable right
// after its last file took its name (here in a run of the program before this one). The start
// runs on the channel it saved. A channel save while DAT stays so is refused, and its message says
// what is true: that earlier save is complete, only its record is left, and the next save or start
// removes it once the folder can be written. The program goes on with the channel the files hold,
// so its end has nothing to save: no message, status 0. The next start, on a folder that can be
// written again, keeps the save and removes its record.
TEST(Funkkanal, ASaveToldDoneWhoseRecordIsLeftIsCompleteAndTheEndHasNothingToSave)
{
    const QByteArray eins = "Deutsch\r\n 1 \r\nUSB-Port1\r\n 5 \r\n";
    const QByteArray kanal = kanalsatz("3", "3", "5", "1", "1");
    std::optional<Unveraenderlich> marke;
    auto p = std::make_unique<Programm>(" 3 ", [&](TestUmgebung& u) {
        u.schreiben("DAT/CHEUSB25C.I_2", "RESET     \r\n" + QByteArray("     \r\n").repeated(5));
        u.schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0"));
        ASSERT_NO_FATAL_FAILURE(ersterStart(u));
        const QString dat = u.dir() + "/DAT/";
        GehalteneSpeicherung s({{dat + "EST7CSB29A.I_1", eins}, {dat + "RFCHANDIF12.RFX", kanal}},
                               dat + FileStore::Sammelprotokoll, std::nullopt, "ZEV_HALT_ENTFERNEN");
        ASSERT_TRUE(s.gehalten());
        marke.emplace(u.dir() + "/DAT");
        if (marke->ok) {
            EXPECT_EQ(s.ergebnis(), "ok\n");
        }
        u.dialogs.shown.clear();
    });
    const auto aufheben = qScopeGuard([&] {
        if (marke)
            marke->aufheben();
    });
    if (!marke || !marke->ok)
        GTEST_SKIP() << "the file system's immutable mark cannot be set here";
    const QString dat = p->u.dir() + "/DAT/";
    const QString protokoll = dat + FileStore::Sammelprotokoll;
    ASSERT_TRUE(QFileInfo::exists(protokoll));
    EXPECT_TRUE(p->u.dialogs.shown.isEmpty()) << p->u.dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(p->u.k->einstellungen.Funkkanal, " 5 ");
    const auto vorher = inhalt(dat);

    F14& fenster = p->oeffnen();
    p->waehlen(fenster, 6);
    p->taste(fenster, "Speichern");
    ASSERT_EQ(p->u.dialogs.shown.size(), 1);
    const QString& text = p->u.dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith("D283\r\n" + dat + "EST7CSB29A.I_1\r\nD395\r\n" + dat + "EST7CSB29A.I_1\r\n" + dat +
                                "RFCHANDIF12.RFX\r\n" + protokoll + ": remove: "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n\r\nD378\r\n" + dat + "EST7CSB29A.I_1\r\n" + dat + "CHEUSB25C.I_2\r\n" + dat +
                              "RFCHANDIF12.RFX"))
        << text.toStdString();
    EXPECT_EQ(inhalt(dat), vorher);
    EXPECT_EQ(p->u.k->einstellungen.Funkkanal, " 5 ");

    p->u.dialogs.shown.clear();
    p->u.dialogs.answerNext(Dialogs::Answer::No);
    p->taste(fenster, "Zurück");
    p->u.dialogs.shown.clear();
    EXPECT_EQ(endstatus([&] { p->app->hauptfenster()->findChild<QAction*>("F2_Ende")->trigger(); }), 0);
    EXPECT_TRUE(p->app->beendet());
    EXPECT_TRUE(p->u.dialogs.shown.isEmpty()) << p->u.dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(inhalt(dat), vorher);

    // The next start, the folder mended.
    p->app.reset();
    Wait::resetAbort();
    marke->aufheben();
    p->u.dialogs.shown.clear();
    p->app = std::make_unique<Anwendung>(*p->u.k, p->port, p->reg);
    EXPECT_EQ(p->app->Main(), -1);
    EXPECT_TRUE(p->u.dialogs.shown.isEmpty()) << p->u.dialogs.texts().join("\n").toStdString();
    EXPECT_EQ(p->u.k->einstellungen.Funkkanal, " 5 ");
    EXPECT_EQ(p->u.lesen("DAT/EST7CSB29A.I_1"), eins);
    EXPECT_EQ(p->kanaldatei(), kanal);
    EXPECT_FALSE(QFileInfo::exists(protokoll));
}

// Something else at the name of the record of a save of several files: a link (to a file outside
// the program folder, or to the users file), or a record of this user of the older form that
// names the users file. The start leaves it, and all it leads to or names, alone; a channel save
// is refused and changes nothing: the message names the operator's files, the thing at the
// record's name and what it is, and what to do.
TEST(Funkkanal, SomethingElseAtTheRecordsNameRefusesTheChannelSaveAndIsLeftAlone)
{
    QTemporaryDir aussen;
    const QString draussen = aussen.filePath("DRAUSSEN");
    ASSERT_TRUE(FileStore::saveAll(draussen, "outside"));
    enum class Art { VerweisNachAussen, VerweisAufBenutzer, AltesProtokoll };
    for (const Art art : {Art::VerweisNachAussen, Art::VerweisAufBenutzer, Art::AltesProtokoll}) {
        SCOPED_TRACE(int(art));
        const QByteArray kanalsaetze = kanalsatz("3", "3", "3", "0", "0") + kanalsatz("5", "5", "3", "1", "1");
        QByteArray protokollText;
        Programm p(" 3 ", [&](TestUmgebung& u) {
            u.schreiben("DAT/RFCHANDIF12.RFX", kanalsaetze);
            u.schreiben("DAT/BX10X52WUJ9.UZG", "users");
            const QString protokoll = u.dir() + "/DAT/" + FileStore::Sammelprotokoll;
            if (art == Art::VerweisNachAussen) {
                ASSERT_TRUE(QFile::link(draussen, protokoll));
            } else if (art == Art::VerweisAufBenutzer) {
                ASSERT_TRUE(QFile::link("BX10X52WUJ9.UZG", protokoll));
            } else {
                // As a save would have written it, had it made the users file new.
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(u.dir() + "/DAT/BX10X52WUJ9.UZG").constData(), &st), 0);
                protokollText = "zevsave 1\nBX10X52WUJ9.UZG\tBX10X52WUJ9.UZG.zevtmp-abcdef\t-\t0\t" +
                                QByteArray::number(quint64(st.st_ino)) + "\n";
                u.schreiben("DAT/" + FileStore::Sammelprotokoll, protokollText);
            }
        });
        const QString dat = p.u.dir() + "/DAT/";
        const QString protokoll = dat + FileStore::Sammelprotokoll;
        const QByteArray eins = p.u.lesen("DAT/EST7CSB29A.I_1");
        const auto unberuehrt = [&](const char* wann) {
            SCOPED_TRACE(wann);
            EXPECT_EQ(p.u.lesen("DAT/BX10X52WUJ9.UZG"), "users");
            EXPECT_EQ(FileStore::readAll(draussen), QByteArray("outside"));
            EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), eins);
            EXPECT_FALSE(QFileInfo::exists(dat + "CHEUSB25C.I_2"));
            EXPECT_EQ(p.kanaldatei(), kanalsaetze);
            if (art == Art::AltesProtokoll)
                EXPECT_EQ(p.u.lesen("DAT/" + FileStore::Sammelprotokoll), protokollText);
            else
                EXPECT_TRUE(QFileInfo(protokoll).isSymLink());
        };
        unberuehrt("after the start");

        F14& fenster = p.oeffnen();
        p.waehlen(fenster, 4);
        p.taste(fenster, "Speichern");
        ASSERT_EQ(p.u.dialogs.shown.size(), 1);
        const QString& text = p.u.dialogs.shown[0].text;
        const QString was = art == Art::VerweisNachAussen    ? "D392 " + draussen
                            : art == Art::VerweisAufBenutzer ? QString("D392 BX10X52WUJ9.UZG")
                                                             : QString("D394");
        EXPECT_EQ(text, "D283\r\n" + dat + "EST7CSB29A.I_1\r\nD390\r\n" + protokoll + ": " + was + "\r\n\r\nD378\r\n" +
                            dat + "EST7CSB29A.I_1\r\n" + dat + "CHEUSB25C.I_2\r\n" + dat + "RFCHANDIF12.RFX");
        EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 3 ");
        EXPECT_TRUE(fenster.geaendert());
        unberuehrt("after the save");
    }
}

// A disk with room for the settings files but not for the record of their save: nothing changes,
// and the message names the operator's files, the first one after text 283 with the record's
// path as the cause, not the hidden record alone. Nothing of the save stays.
TEST(Funkkanal, ASaveWithoutRoomForItsRecordNamesTheOperatorsFiles)
{
    Programm p(" 3 ");
    const QString dat = p.u.dir() + "/DAT/";
    const auto vorher = inhalt(dat);
    F14& fenster = p.oeffnen();
    p.waehlen(fenster, 4);
    {
        VolleDisk disk(100);
        ASSERT_TRUE(disk.ok);
        p.taste(fenster, "Speichern");
    }
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    const QString& text = p.u.dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith("D283\r\n" + dat + "EST7CSB29A.I_1\r\n" + dat + FileStore::Sammelprotokoll + ": write: "))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n\r\nD378\r\n" + dat + "EST7CSB29A.I_1\r\n" + dat + "CHEUSB25C.I_2"))
        << text.toStdString();
    EXPECT_EQ(inhalt(dat), vorher);
    EXPECT_EQ(p.u.k->einstellungen.Funkkanal, " 3 ");
}
