// Ending the program while a window beside the main window holds unsaved edits: the user window,
// the radio channel window and the port window, each ended by the main window's key "Ende", its
// menu item "Ende" and its close box, and the save question answered through the program's own
// box.
#include "app/F14.h"
#include "app/F6.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "link/stations/Stationen.h"
#include "locks/F12.h"
#include "locks/SchlossGitter.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerverwaltung.h"
#include "users/F5.h"

#include "support/Fragebox.h"
#include "support/Programmlauf.h"
#include "support/SimAnschluss.h"
#include "support/Unveraenderlich.h"
#include "support/VolleDisk.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>

namespace {

// The program in a test folder; a case that ended it leaves the next one's event loops as a new
// start would find them.
struct Lauf : Programmlauf {
    ~Lauf()
    {
        if (app && app->beendet())
            ereignisschleifeZuruecksetzen();
    }
};

const QByteArray EinstellungenVorher = "Deutsch\r\n 1 \r\nUSB-Port2\r\n 3 \r\n";
const QByteArray Kanalsatz = "3  3  3  0  0  ";

struct Ende {
    const char* name;
    std::function<void(Programmlauf&)> ausloesen;
};
const Ende Enden[] = {
    {"the key Ende", [](Programmlauf& p) { p.aktion("Ende")->trigger(); }},
    {"the menu item Ende", [](Programmlauf& p) { p.aktion("F2_Ende")->trigger(); }},
    {"the main window's close box", [](Programmlauf& p) { p.f2().windowHandle()->close(); }},
};

// A window beside the main window, opened by its key or menu item and edited as the operator
// edits it; what a save of the edit writes, and what the files hold without it.
struct Fenster {
    const char* name;
    const char* oeffner;
    std::function<void(Programmlauf&, QWidget&)> bearbeiten;
    // The edit still shows in the window.
    std::function<bool(Programmlauf&, QWidget&)> bearbeitet;
    // The files hold the edit (`gespeichert`) or hold what they held before it.
    std::function<bool(Programmlauf&, bool gespeichert)> dateien;
};

QWidget* oberfenster(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name) && w->isVisible())
            return w;
    return nullptr;
}

const Fenster Fenster_[] = {
    {"F5", "x1504",
     [](Programmlauf&, QWidget& f) {
         auto& f5 = static_cast<F5&>(f);
         f5.raster().setCurrent(2, Benutzerspalten::Name);
         QTest::keyClick(&f5.grid(), 'A');
         QTest::keyClick(f5.findChild<QLineEdit*>("Text1"), Qt::Key_Return);
     },
     [](Programmlauf&, QWidget& f) { return static_cast<F5&>(f).raster().text(2, Benutzerspalten::Name) == "A"; },
     [](Programmlauf& p, bool gespeichert) {
         const QString datei = p.u.dir() + "/DAT/BX10X52WUJ9.UZG";
         return gespeichert ? p.u.lesen("DAT/BX10X52WUJ9.UZG").left(2) == QByteArray("A\0", 2) : !QFileInfo::exists(datei);
     }},
    {"F14", "Neu",
     [](Programmlauf&, QWidget& f) {
         auto* liste = f.findChild<QComboBox*>("Combo1");
         liste->setCurrentIndex(6);
         emit liste->activated(6);
     },
     [](Programmlauf&, QWidget& f) { return f.findChild<QComboBox*>("Combo1")->currentIndex() == 6; },
     [](Programmlauf& p, bool gespeichert) {
         const QByteArray kanal = p.u.lesen("DAT/RFCHANDIF12.RFX");
         if (gespeichert)
             return p.u.lesen("DAT/EST7CSB29A.I_1") == "Deutsch\r\n 1 \r\nUSB-Port2\r\n 7 \r\n" &&
                    kanal.left(15) == "3  3  7  1  1  ";
         return p.u.lesen("DAT/EST7CSB29A.I_1") == EinstellungenVorher && kanal == Kanalsatz;
     }},
    {"F6", "F2_Schnittstelle",
     [](Programmlauf&, QWidget& f) { f.findChild<QComboBox*>("Combo1")->setCurrentIndex(4); },
     [](Programmlauf&, QWidget& f) { return f.findChild<QComboBox*>("Combo1")->currentIndex() == 4; },
     [](Programmlauf& p, bool gespeichert) {
         return p.u.lesen("DAT/EST7CSB29A.I_1") ==
                (gespeichert ? QByteArray("Deutsch\r\n 1 \r\nUSB-Port5\r\n 3 \r\n") : EinstellungenVorher);
     }},
};

// The program with a channel set and a port chosen by hand, the channel file holding lock 1 on
// the system channel.
void vorbereiten(Programmlauf& p)
{
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
    p.u.schreiben("DAT/EST7CSB29A.I_1", EinstellungenVorher);
    p.u.schreiben("DAT/CHEUSB25C.I_2", "RESET     \r\n" + QByteArray("     \r\n").repeated(5));
    p.u.schreiben("DAT/RFCHANDIF12.RFX", Kanalsatz);
}

QWidget* oeffnen(Programmlauf& p, const Fenster& fenster)
{
    p.aktion(QString::fromLatin1(fenster.oeffner))->trigger();
    QWidget* f = oberfenster(fenster.name);
    EXPECT_NE(f, nullptr);
    if (f) {
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    EXPECT_TRUE(p.f2().isVisible()); // the main window, with its "Ende", stays in view
    return f;
}

} // namespace

// Yes saves and the program ends; No drops the edit and the program ends; Esc and the question's
// close box keep the program running with the window and its edit as they were, nothing written.
TEST(Programmende, AnOpenWindowWithUnsavedEditsAsksItsSaveQuestionFirst)
{
    for (const Fenster& fenster : Fenster_)
        for (const Ende& ende : Enden)
            for (const Boxantwort antwort : {Boxantwort::Ja, Boxantwort::Nein, Boxantwort::Esc, Boxantwort::Schliessfeld}) {
                SCOPED_TRACE(std::string(fenster.name) + ", " + ende.name + ", " + name(antwort));
                Lauf p;
                vorbereiten(p);
                p.starten();
                QWidget* f = oeffnen(p, fenster);
                ASSERT_NE(f, nullptr);
                fenster.bearbeiten(p, *f);
                ASSERT_TRUE(fenster.bearbeitet(p, *f));
                p.u.dialogs.shown.clear();
                {
                    Boxbedienung box(p.u.dialogs, antwort);
                    ende.ausloesen(p);
                    EXPECT_TRUE(box.beantwortet());
                }
                ASSERT_EQ(p.u.dialogs.shown.size(), 1);
                EXPECT_EQ(p.u.dialogs.shown[0].text, "D60");
                const bool bleibt = antwort == Boxantwort::Esc || antwort == Boxantwort::Schliessfeld;
                EXPECT_EQ(p.app->beendet(), !bleibt);
                EXPECT_TRUE(fenster.dateien(p, antwort == Boxantwort::Ja));
                if (bleibt) {
                    QWidget* noch = oberfenster(fenster.name);
                    ASSERT_EQ(noch, f);
                    EXPECT_TRUE(fenster.bearbeitet(p, *f));
                    EXPECT_TRUE(p.f2().isVisible());
                }
            }
}

// Nothing unsaved: the end asks nothing. A save that fails keeps the program running with the
// window open, and its edit can still be saved or dropped.
TEST(Programmende, WithoutUnsavedEditsNoQuestionAndASaveThatFailsKeepsTheProgram)
{
    for (const Fenster& fenster : Fenster_) {
        SCOPED_TRACE(fenster.name);
        {
            Lauf p;
            vorbereiten(p);
            p.starten();
            ASSERT_NE(oeffnen(p, fenster), nullptr);
            p.aktion("F2_Ende")->trigger();
            EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
            EXPECT_TRUE(p.app->beendet());
            EXPECT_TRUE(fenster.dateien(p, false));
        }
        Lauf p;
        vorbereiten(p);
        p.starten();
        QWidget* f = oeffnen(p, fenster);
        ASSERT_NE(f, nullptr);
        fenster.bearbeiten(p, *f);
        // The file the window saves first cannot be written: a folder stands in its place.
        const char* datei = QByteArray(fenster.name) == "F5" ? "DAT/BX10X52WUJ9.UZG" : "DAT/EST7CSB29A.I_1";
        ASSERT_TRUE(QFile::remove(p.u.dir() + "/" + datei) || QByteArray(fenster.name) == "F5");
        ASSERT_TRUE(QDir(p.u.dir()).mkpath(datei));
        p.u.dialogs.shown.clear();
        p.aktion("Ende")->trigger(); // Yes (the fake's answer): the save fails
        EXPECT_FALSE(p.app->beendet());
        EXPECT_EQ(p.u.dialogs.shown.value(0).text, "D60");
        EXPECT_TRUE(p.u.dialogs.shown.value(1).text.startsWith("D283"));
        EXPECT_EQ(oberfenster(fenster.name), f);
        EXPECT_TRUE(fenster.bearbeitet(p, *f));
        ASSERT_TRUE(QDir(p.u.dir()).rmdir(datei));
        if (QByteArray(fenster.name) != "F5")
            p.u.schreiben(datei, EinstellungenVorher);
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.aktion("Ende")->trigger();
        EXPECT_TRUE(p.app->beendet());
    }
}

// The end on a full medium, or on a DAT that cannot be changed any more: settings that the files
// hold already need no save, so the end writes nothing, says nothing and ends with status 0. An
// end that has something to save there (the settings file as an editor left it, its lines ended by
// LF alone, which the program writes with CR LF) says that the file could not be saved and ends
// with status 1. The files stay as they were, with nothing beside them.
TEST(Programmende, AnEndWithNothingToSaveCannotFailOnAFullMedium)
{
    struct Fall {
        const char* name;
        bool lf;              // the settings file's lines ended by LF alone
        bool unveraenderlich; // DAT unchangeable, else a full medium
    };
    const Fall faelle[] = {
        {"a full medium, nothing to save", false, false},
        {"an unchangeable DAT, nothing to save", false, true},
        {"a full medium, the settings file with LF line ends", true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Lauf p;
        vorbereiten(p);
        if (f.lf)
            p.u.schreiben("DAT/EST7CSB29A.I_1", QByteArray(EinstellungenVorher).replace("\r\n", "\n"));
        p.starten();
        const QString dat = p.u.dir() + "/DAT";
        const QStringList vorher = QDir(dat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QByteArray eins = p.u.lesen("DAT/EST7CSB29A.I_1"), zwei = p.u.lesen("DAT/CHEUSB25C.I_2");
        p.u.dialogs.shown.clear();
        int status = -1;
        {
            std::optional<VolleDisk> disk;
            std::optional<Unveraenderlich> marke;
            if (f.unveraenderlich) {
                marke.emplace(dat);
                if (!marke->ok)
                    GTEST_SKIP() << "the file system's immutable mark cannot be set here";
            } else {
                disk.emplace(0);
                ASSERT_TRUE(disk->ok);
            }
            status = endstatus([&] { p.aktion("F2_Ende")->trigger(); });
        }
        EXPECT_TRUE(p.app->beendet());
        EXPECT_EQ(status, f.lf ? 1 : 0);
        if (f.lf) {
            ASSERT_EQ(p.u.dialogs.shown.size(), 1);
            EXPECT_TRUE(p.u.dialogs.shown[0].text.startsWith("D283\r\n" + dat + "/EST7CSB29A.I_1\r\n"))
                << p.u.dialogs.shown[0].text.toStdString();
        } else {
            EXPECT_TRUE(p.u.dialogs.shown.isEmpty()) << p.u.dialogs.texts().join("\n").toStdString();
        }
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), eins);
        EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2"), zwei);
        EXPECT_EQ(QDir(dat).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), vorher);
    }
}

// "Ende" while the port window waits for the stations (the box ticked scans them): the end comes
// once the scan is over, with the window's question then.
TEST(Programmende, AnEndDuringAStationScanComesWhenTheScanIsOver)
{
    Funksimulator sim; // outlives the program, whose port writes to it until the end
    Lauf p;
    vorbereiten(p);
    sim.station().name = "VODAREVOVIV";
    sim.station().seriell = {1, 2, 30, 4, 255};
    p.portRegister.adapter(QStringLiteral("5&3&0&1"), QStringLiteral("COM3"));
    anschliessen(sim, p.port, 3);
    Wait::setTimeScale(0.01);
    p.starten();
    QWidget* f = oeffnen(p, Fenster_[2]);
    ASSERT_NE(f, nullptr);
    auto& f6 = static_cast<F6&>(*f);
    bool beschaeftigtBeimFragen = true;
    p.u.dialogs.beimZeigen = [&](const FakeDialogs::Shown&) { beschaeftigtBeimFragen = f6.beschaeftigt(); };
    bool waehrendDerSuche = false;
    QTimer::singleShot(0, [&] {
        waehrendDerSuche = f6.beschaeftigt();
        p.aktion("Ende")->trigger();
    });
    f6.findChild<QCheckBox*>("Check1")->click();
    Wait::setTimeScale(1.0);
    EXPECT_TRUE(waehrendDerSuche);
    EXPECT_FALSE(p.app->beendet());
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    QTRY_VERIFY_WITH_TIMEOUT(p.app->beendet(), 5000);
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D60"});
    EXPECT_FALSE(beschaeftigtBeimFragen);
    EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2").left(12), "RESET     \r\n");
}

// The radio channel window opened, then the lock table, which hides the main window; the channel
// window left gives the main window back while the lock table stays open with a new lock. The
// end asks the lock table too, and Esc keeps it.
TEST(Programmende, AWindowThatHidTheMainWindowAsksAsWell)
{
    for (const Boxantwort antwort : {Boxantwort::Esc, Boxantwort::Nein}) {
        SCOPED_TRACE(name(antwort));
        Lauf p;
        vorbereiten(p);
        p.starten();
        QWidget* f14 = oeffnen(p, Fenster_[1]);
        ASSERT_NE(f14, nullptr);
        p.aktion("lock4")->trigger();
        auto* f12 = static_cast<F12*>(oberfenster("F12"));
        ASSERT_NE(f12, nullptr);
        EXPECT_FALSE(p.f2().isVisible());
        f12->grid().gridModel().setCurrent(2, SchlossGitter::Name);
        QTest::keyClick(&f12->grid(), 'S');
        QTest::keyClick(f12->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
        ASSERT_EQ(f12->grid().gridModel().text(2, SchlossGitter::Name), "S");
        f14->close();
        ASSERT_TRUE(p.f2().isVisible());

        p.u.dialogs.shown.clear();
        {
            Boxbedienung box(p.u.dialogs, antwort);
            p.aktion("F2_Ende")->trigger();
            EXPECT_TRUE(box.beantwortet());
        }
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D60"});
        EXPECT_EQ(p.app->beendet(), antwort == Boxantwort::Nein);
        EXPECT_FALSE(QFileInfo::exists(p.u.dir() + "/DAT/C64UX12H3D.EZG"));
        if (antwort == Boxantwort::Esc) {
            EXPECT_EQ(oberfenster("F12"), f12);
            EXPECT_EQ(f12->grid().gridModel().text(2, SchlossGitter::Name), "S");
        }
    }
}
