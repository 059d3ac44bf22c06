// The main window with its menus, toolbar and lamp, the language chooser and the program's end,
// driven through the running application.
#include "app/Anwendung.h"
#include "app/F2.h"
#include "app/FensterRegister.h"
#include "common/Wait.h"
#include "common/ZusatzTexte.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/Fenster.h"
#include "support/Programmlauf.h"
#include "support/Warten.h"

#include "programming/Programmierplatz.h"
#include "guest/Kartenschreiber.h"

#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QScreen>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QByteArray SettingsDeutsch = "Deutsch\r\n 1 \r\nUSB-PORT\r\n\r\n";

// The started program, with the main window's own windows at hand.
struct Programm : Programmlauf {
    QWidget* fenster(const char* name) { return gezeigtesFenster(name); }
    void sprachwahl(const QString& name)
    {
        aktion("F2_Sprache")->trigger();
        QWidget* f15 = fenster("F15");
        ASSERT_TRUE(f15 && f15->isVisible());
        auto* combo = f15->findChild<QComboBox*>("Combo1");
        ASSERT_GE(combo->findText(name), 0) << name.toStdString();
        combo->setCurrentIndex(combo->findText(name));
        QTest::mouseClick(f15->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    }
};

} // namespace

TEST(Hauptfenster, CaptionsAndTooltipsComeFromTheTextTable)
{
    Programm p;
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
    // Editor windows registered in another order are still captioned in the loader's order,
    // after the text table was filled.
    QStringList beschriftet;
    p.starten();
    for (const char* f : {"F42", "F12", "F99", "F3", "F5", "F41", "F10", "F4"})
        p.app->fensterRegister().beschriftungAnmelden(f, [&, f] { beschriftet << f + p.u.k->text(127); });
    p.app->Sprache_Laden();
    EXPECT_EQ(beschriftet, QStringList({"F3D127", "F4D127", "F41D127", "F5D127", "F10D127", "F12D127", "F42D127", "F99D127"}));

    struct Fall {
        const char* element;
        QString text;
        bool tooltip;
    };
    const Fall faelle[] = {
        {"F2_Schnittstelle", "D21", false}, {"F2_Sprache", "D125", false}, {"F2_Ende", "D24", false},
        {"F2_Help", "D135", false},         {"F2_Version", "D136", false}, {"F2_Einzel", "D3", false},
        {"F2_Perm", "D4", false},           {"F2_PersonB", "D177", false}, {"F2_SchlossB", "D178", false},
        {"F2_Gasttimer", "D209", false},    {"Neu", "D26", true},          {"x1504", "D27", true},
        {"Schaltuhr", "D28", true},         {"636I259", "D29", true},      {"lock4", "D30", true},
        {"PROG", "D31", true},              {"GastCard", "D213", true},    {"EYE", "D32", true},
        {"Ende", "D33", true},              {"Öffnen", "Schlosseinstellungen laden", true},
        {"Speichern", "Schlosseinstellungen speichern", true}, {"INFO", "Info", true},
    };
    for (const Fall& f : faelle) {
        QAction* a = p.aktion(QString::fromUtf8(f.element));
        ASSERT_TRUE(a) << f.element;
        EXPECT_EQ(f.tooltip ? a->toolTip() : a->text(), f.text) << f.element;
    }
    EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Datei")->title(), "D116");
    EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Hilfe")->title(), "?");
    EXPECT_EQ(p.f2().windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_TRUE(p.f2().isVisible());
    // The keys without a picture have no action and are shown so.
    for (const char* ohneAktion : {"Öffnen", "Speichern", "INFO"})
        EXPECT_FALSE(p.aktion(QString::fromUtf8(ohneAktion))->isEnabled()) << ohneAktion;

    // The twelve keys in their order, a separator between each two.
    QStringList tasten;
    for (QAction* a : p.f2().findChild<QToolBar*>("Toolbar1")->actions())
        tasten << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    EXPECT_EQ(tasten.join(' '), "Neu | Öffnen | Speichern | INFO | x1504 | Schaltuhr | 636I259 | lock4 | PROG | "
                                "GastCard | EYE | Ende");
    EXPECT_FALSE(p.aktion("lock4")->icon().isNull());
}

TEST(Hauptfenster, WithoutALanguageFileTheTextsAreEmptyAndTheBuiltInTitlesShow)
{
    QTemporaryDir neben; // beside the executable: no language file either
    Programm p;
    p.u.k->paths = AppPaths(p.u.dir(), neben.path());
    testing::internal::CaptureStderr();
    p.starten();
    const QString stderrText = QString::fromStdString(testing::internal::GetCapturedStderr());

    // The operator learns why every text is empty, in built-in words, German and English, and
    // what to do: copy the language files into one of the folders named, program folder first;
    // standard error says the same.
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    EXPECT_EQ(p.u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
    const QString text = p.u.dialogs.shown[0].text;
    EXPECT_TRUE(text.startsWith("Keine Sprachdatei gefunden (ZEV_Deutsch.DAT)")) << text.toStdString();
    for (const char* satz : {"Bitte die Sprachdateien ZEV_<Sprache>.DAT in einen dieser Ordner kopieren",
                             "No language file found (ZEV_Deutsch.DAT)",
                             "Please copy the language files ZEV_<language>.DAT into one of these folders"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(satz))) << satz << "\n" << text.toStdString();
    EXPECT_TRUE(text.endsWith("\n\n" + p.u.dir() + "\n" + neben.path())) << text.toStdString();
    EXPECT_TRUE(stderrText.contains(text)) << stderrText.toStdString();
    p.u.dialogs.shown.clear();

    for (const QString& t : p.u.k->texte.text)
        EXPECT_TRUE(t.isEmpty());
    for (const char* name : {"F2_Sprache", "F2_Ende", "F2_Version", "F2_Einzel", "F2_Gasttimer"})
        EXPECT_TRUE(p.aktion(name)->text().isEmpty()) << name;
    for (const char* name : {"Neu", "lock4", "Ende"})
        EXPECT_TRUE(p.aktion(name)->toolTip().isEmpty()) << name;
    EXPECT_EQ(p.f2().windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Hilfe")->title(), "?");

    p.aktion("F2_Version")->trigger();
    ASSERT_TRUE(p.fenster("F1"));
    EXPECT_EQ(p.fenster("F1")->windowTitle(), "ZEV Wireless Software Velmoran");
    p.aktion("F2_Sprache")->trigger();
    ASSERT_TRUE(p.fenster("F15"));
    EXPECT_EQ(p.fenster("F15")->windowTitle(), "ZEV 8173 SOFTWARE SYSTEM");

    // A message still carries its title, and the paths say what is missing where.
    p.u.k->einstellungen.Sprachname = "Deutsch";
    p.f2().Toolbar1_ButtonClick("F2_Help");
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    EXPECT_EQ(p.u.dialogs.shown[0].title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(p.u.dialogs.shown[0].text,
              "\r\n" + p.u.k->paths.programFile("ZEV_System_de.pdf") + "\r\n" + neben.filePath("ZEV_System_de.pdf"));
}

TEST(Hauptfenster, LanguageFilesBesideTheExecutableServeAnEmptyProgramFolder)
{
    // A program folder without language files (ZEV_APP_DIR naming an empty folder): the files
    // beside the executable are read, at the start and by the chooser; one in the program folder
    // comes first.
    QTemporaryDir neben;
    for (const auto& [name, prefix] : {std::pair{"ZEV_Deutsch.DAT", "X"}, {"ZEV_English.DAT", "Y"}}) {
        QFile f(neben.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testSprachdatei(300, prefix));
    }
    Programm p;
    p.u.k->paths = AppPaths(p.u.dir(), neben.path());
    p.u.schreiben("ZEV_English.DAT", testSprachdatei(300, "E"));
    p.starten();
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
    EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Datei")->title(), "X116");
    p.sprachwahl("English");
    EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Datei")->title(), "E116");
}

TEST(Hauptfenster, TheChooserSwitchesLanguageAndAShorterFileKeepsTheTextsPastItsEnd)
{
    Programm p;
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(282, "D"));
    p.u.schreiben("ZEV_English.DAT", testSprachdatei(150, "E"));
    p.starten();
    p.f2().move(40, 50);

    p.aktion("F2_Sprache")->trigger();
    QWidget* f15 = p.fenster("F15");
    ASSERT_TRUE(f15);
    EXPECT_FALSE(p.f2().isEnabled());
    EXPECT_LE((f15->frameGeometry().center() - p.f2().frameGeometry().center()).manhattanLength(), 4);
    // The installed languages, whatever texts 121 to 124 hold.
    auto* combo = f15->findChild<QComboBox*>("Combo1");
    QStringList namen;
    for (int i = 0; i < combo->count(); ++i)
        namen << combo->itemText(i);
    EXPECT_EQ(namen, QStringList({"Deutsch", "English"}));
    EXPECT_EQ(combo->currentText(), "Deutsch");

    p.sprachwahl("English");
    EXPECT_FALSE(f15->isVisible());
    EXPECT_TRUE(p.f2().isEnabled());
    EXPECT_EQ(p.f2().pos(), QPoint(40, 50));
    EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), "English\r\n 1 \r\nUSB-PORT\r\n\r\n");
    EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Datei")->title(), "E116");
    EXPECT_EQ(p.aktion("F2_Einzel")->text(), "E3");
    EXPECT_EQ(p.aktion("F2_Gasttimer")->text(), "D209");
    EXPECT_EQ(p.aktion("GastCard")->toolTip(), "D213");
    EXPECT_EQ(p.u.k->texte.WochentagText[10], "E104");

    // The tooltips after the switch are those a start in English gives.
    Programm q;
    q.u.schreiben("DAT/EST7CSB29A.I_1", "English\r\n 1 \r\nUSB-PORT\r\n\r\n");
    q.u.schreiben("ZEV_English.DAT", testSprachdatei(150, "E"));
    q.starten();
    for (const char* key : {"Neu", "x1504", "Schaltuhr", "lock4", "PROG", "EYE", "Ende"})
        EXPECT_EQ(q.aktion(key)->toolTip(), p.aktion(key)->toolTip()) << key;
}

TEST(Hauptfenster, QtsOwnDialogTextsFollowTheLanguage)
{
    // The file dialog of the CSV exports speaks the program's language, not English.
    const auto abbrechen = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    Programm p;
    p.u.schreiben("DAT/EST7CSB29A.I_1", SettingsDeutsch);
    for (const char* sprache : {"Deutsch", "English", "Francais", "Nederlands"})
        p.u.schreiben(QStringLiteral("ZEV_%1.DAT").arg(QLatin1String(sprache)), testSprachdatei(10, sprache));
    p.starten();
    EXPECT_EQ(abbrechen(), "Abbrechen");
    for (const auto& [sprache, text] : {std::pair{"English", "Cancel"}, {"Francais", "Annuler"},
                                        {"Nederlands", "Annuleren"}, {"Deutsch", "Abbrechen"}}) {
        p.sprachwahl(QString::fromLatin1(sprache));
        EXPECT_EQ(abbrechen(), QString::fromUtf8(text)) << sprache;
    }
    p.app.reset();
    EXPECT_EQ(abbrechen(), "Cancel");
}

TEST(Hauptfenster, ASettingsFileNamingAMissingLanguageShowsTheGermanTexts)
{
    // Named in the settings but missing, or a damaged first line: the German texts, the operator
    // told once (in German, the texts there are), and the settings name German from now on.
    const std::pair<QByteArray, QString> faelle[] = {{"Klingon", "ZEV_Klingon.DAT"}, {"\x01/..", "ZEV_\x01/...DAT"}};
    for (const auto& [name, datei] : faelle) {
        Programm p;
        p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
        p.u.schreiben("ZEV_English.DAT", testSprachdatei(300, "E"));
        p.u.schreiben("DAT/EST7CSB29A.I_1", name + "\r\n 1 \r\nUSB-PORT\r\n\r\n");
        p.starten();
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D64\r\n" + p.u.k->paths.programFile(datei)}) << name.data();
        EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Datei")->title(), "D116");
        EXPECT_EQ(p.aktion("F2_Sprache")->text(), "D125");
        EXPECT_EQ(p.u.k->einstellungen.Sprachname, "Deutsch");
        // The way out: the chooser lists the four languages.
        p.sprachwahl("English");
        EXPECT_EQ(p.f2().findChild<QMenu*>("F2_Datei")->title(), "E116");
        EXPECT_EQ(p.u.dialogs.shown.size(), 1);
    }
}

// The chooser offers the languages whose files are installed, in the program's order, and takes
// no typed name: a name without a file would be saved and give empty texts at the next start.
// Without any language file there is nothing to choose, and OK changes nothing.
TEST(Hauptfenster, TheChooserOffersOnlyTheInstalledLanguages)
{
    Programm p;
    p.u.schreiben("ZEV_Nederlands.DAT", testSprachdatei(300, "N"));
    p.u.schreiben("zev_francais.dat", testSprachdatei(300, "F"));
    p.u.schreiben("ZEV_Klingon.DAT", testSprachdatei(300, "K"));
    p.u.schreiben("DAT/EST7CSB29A.I_1", "Nederlands\r\n 1 \r\nUSB-PORT\r\n\r\n");
    p.starten();
    p.aktion("F2_Sprache")->trigger();
    QWidget* f15 = p.fenster("F15");
    ASSERT_TRUE(f15);
    auto* combo = f15->findChild<QComboBox*>("Combo1");
    EXPECT_FALSE(combo->isEditable());
    QStringList namen;
    for (int i = 0; i < combo->count(); ++i)
        namen << combo->itemText(i);
    EXPECT_EQ(namen, QStringList({"Francais", "Nederlands"}));
    EXPECT_EQ(combo->currentText(), "Nederlands");
    // Enter takes the chosen language, as OK does.
    combo->setCurrentIndex(0);
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_FALSE(f15->isVisible());
    EXPECT_TRUE(p.u.lesen("DAT/EST7CSB29A.I_1").startsWith("Francais\r\n"));
    EXPECT_EQ(p.u.k->text(116), "F116");
}

TEST(Hauptfenster, WithoutALanguageFileTheChooserOffersNothing)
{
    Programm p;
    p.starten();
    p.aktion("F2_Sprache")->trigger();
    QWidget* f15 = p.fenster("F15");
    ASSERT_TRUE(f15);
    EXPECT_EQ(f15->findChild<QComboBox*>("Combo1")->count(), 0);
    EXPECT_FALSE(f15->findChild<QPushButton*>("Command1")->isEnabled());
    QTest::keyClick(f15, Qt::Key_Return);
    EXPECT_FALSE(QFile::exists(p.u.dir() + "/DAT/EST7CSB29A.I_1"));
}

TEST(Hauptfenster, TheChooserClosedByItsCloseBoxChangesNothing)
{
    // Closed by its close box, the chooser saves nothing and gives the main window back.
    Programm q;
    q.starten();
    q.aktion("F2_Sprache")->trigger();
    EXPECT_FALSE(q.f2().isEnabled());
    q.fenster("F15")->close();
    EXPECT_TRUE(q.f2().isEnabled());
    EXPECT_FALSE(QFile::exists(q.u.dir() + "/DAT/EST7CSB29A.I_1"));
}

TEST(Hauptfenster, EndeSavesTheSettingsAndClosesThePort)
{
    struct Fall {
        const char* wie;
        std::function<void(Programm&)> ausloesen;
        QStringList poll;
    };
    const Fall faelle[] = {
        {"toolbar key", [](Programm& p) { p.aktion("Ende")->trigger(); }, {"stop"}},
        {"menu item", [](Programm& p) { p.aktion("F2_Ende")->trigger(); }, {}},
        {"close box", [](Programm& p) { p.f2().close(); }, {}},
    };
    for (const Fall& f : faelle) {
        Programm p;
        p.starten();
        p.port.open();
        f.ausloesen(p);
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), SettingsDeutsch) << f.wie;
        EXPECT_EQ(p.u.lesen("DAT/CHEUSB25C.I_2").size(), 10 + 2 + 5 * 7) << f.wie;
        EXPECT_FALSE(p.port.isOpen()) << f.wie;
        EXPECT_TRUE(Wait::aborted()) << f.wie;
        EXPECT_EQ(p.poll, f.poll) << f.wie;
    }
}

// A settings file that exists but cannot be read: the operator is told at start-up, and "Ende"
// does not overwrite it with the defaults it gave; a setting the operator changes is saved.
TEST(Hauptfenster, ASettingsFileThatCannotBeReadIsNotOverwrittenUnlessChanged)
{
    const QByteArray alt = "English\r\n1\r\nUSB-Port2\r\n3\r\n";
    for (bool aendern : {false, true}) {
        SCOPED_TRACE(aendern);
        Programm p;
        p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
        p.u.schreiben("ZEV_Nederlands.DAT", testSprachdatei(300, "N"));
        const QString pfad = p.u.dir() + "/DAT/EST7CSB29A.I_1";
        ASSERT_TRUE(p.u.unlesbar("DAT/EST7CSB29A.I_1"));
        p.starten();
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D291\r\n" + pfad});
        EXPECT_EQ(p.u.k->einstellungen.Sprachname, "Deutsch");
        p.u.schreiben("DAT/EST7CSB29A.I_1", alt); // readable again: only a save changes it now
        if (aendern)
            p.sprachwahl("Nederlands");
        p.aktion("F2_Ende")->trigger();
        EXPECT_EQ(p.u.lesen("DAT/EST7CSB29A.I_1"), aendern ? "Nederlands\r\n 1 \r\nUSB-PORT\r\n\r\n" : alt);
        EXPECT_EQ(p.u.dialogs.shown.size(), 1);
    }
}

// A data file that exists but cannot be read: the window that reads it says so when it opens
// (text 291 and the path), and shows what it shows without the file.
TEST(Hauptfenster, AWindowTellsOfADataFileItCannotReadWhenItOpens)
{
    const struct {
        const char* schluessel;
        const char* fenster;
        const char* datei;
    } faelle[] = {
        {"lock4", "F12", "DAT/C64UX12H3D.EZG"},        {"lock4", "F12", "DAT/TIMGRP44T8_S.SBS"},
        {"F2_Einzel", "F3", "DAT/KL10X49WTTI.CZG"},    {"F2_Perm", "F10", "DAT/KL10X49WTTI.CZG"},
        {"F2_PersonB", "F4", "DAT/TIMGRP33T7.PBG"},    {"F2_SchlossB", "F41", "DAT/TX33Y98BSG9.TZG"},
        {"x1504", "F5", "DAT/C64UX12H3D.EZG"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        Programm p;
        p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
        ASSERT_TRUE(p.u.unlesbar(f.datei));
        p.starten();
        EXPECT_TRUE(p.u.dialogs.shown.isEmpty());
        p.aktion(QString::fromLatin1(f.schluessel))->trigger();
        EXPECT_TRUE(p.fenster(f.fenster)) << f.fenster;
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"D291\r\n" + p.u.dir() + "/" + f.datei});
    }
}

// The temporary files of saves ended by force are removed at start-up; other files stay.
TEST(Hauptfenster, StartRemovesWhatKilledSavesLeft)
{
    Programm p;
    p.u.schreiben("DAT/C64UX12H3D.EZG.zevtmp-x1Y2z3", "cut");
    p.u.schreiben("DAT/C64UX12H3D.EZG.backup", "kept");
    p.starten();
    EXPECT_FALSE(QFile::exists(p.u.dir() + "/DAT/C64UX12H3D.EZG.zevtmp-x1Y2z3"));
    EXPECT_EQ(p.u.lesen("DAT/C64UX12H3D.EZG.backup"), "kept");
}

TEST(Hauptfenster, TheLampShowsTheAdapterState)
{
    Programm p;
    p.port.openFails = true; // the stored port cannot be opened: no usable port
    p.starten();
    auto farbe = [&] { return p.f2().findChild<QWidget*>("Label1")->palette().color(QPalette::Window); };
    EXPECT_EQ(farbe(), QColor(255, 0, 0));
    p.port.openFails = false;
    p.app->adapterLampe().einrichten(true);
    EXPECT_EQ(farbe(), QColor(255, 255, 0));
    p.app->adapterLampe().einrichten(false);
    EXPECT_EQ(farbe(), QColor(255, 0, 0));
}

// The lamp shows the port as it is whenever it is opened or fails. The simulated station behind
// the port ends: red. Started again, nothing announces it (a pseudo-terminal is no device that
// arrives), but the next programming run or guest card opens the port when it sends: yellow. An
// opening that fails: red again.
TEST(Hauptfenster, TheLampFollowsThePortThatRadioJobsOpen)
{
    struct Fall {
        const char* name;
        std::function<void(Programmierplatz&)> auftrag; // runs a radio job to its end
    };
    const Fall faelle[] = {
        {"a programming run",
         [](Programmierplatz& p) {
             if (!p.f13() || !p.f13()->isVisible())
                 p.liste();
             p.u.dialogs.answerNext(Dialogs::Answer::No); // no history first
             p.klicken(1, TransferGitter::Programmieren);
             if (p.f11().isVisible())
                 p.code("123456");
             p.abwarten();
             if (p.f9().isVisible())
                 QTest::mouseClick(Programmierplatz::knopf(p.f9(), "Command2"), Qt::LeftButton);
         }},
        {"a guest card",
         [](Programmierplatz& p) {
             p.app->stationsZustand().AktivPort = 1;
             p.app->kartenschreiber().schreiben(Gastkarte{});
             warten([&] { return !p.app->kartenschreiber().schreibt(); });
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Programmierplatz p;
        p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "0C.10.00.20"}}));
        p.sim.schloss({0x0C, 0x10, 0x00, 0x20}, 1, QStringLiteral("123456"));
        p.starten();
        auto farbe = [&] { return p.app->hauptfenster()->findChild<QWidget*>("Label1")->palette().color(QPalette::Window); };
        const QColor rot(255, 0, 0);
        const QColor gelb(255, 255, 0);
        ASSERT_EQ(farbe(), gelb);

        // The simulator ends.
        p.port.openFails = true;
        p.port.unplug();
        EXPECT_EQ(farbe(), rot);

        // Started again: the job opens the port and goes through.
        p.port.openFails = false;
        p.sim.protokollLeeren();
        p.u.dialogs.shown.clear();
        f.auftrag(p);
        EXPECT_FALSE(p.sim.protokoll().isEmpty());
        EXPECT_EQ(farbe(), gelb) << p.u.dialogs.texts().join('|').toStdString();

        // The port closed between two jobs, and then it cannot be opened: the job says so.
        p.port.close();
        EXPECT_EQ(farbe(), gelb);
        p.port.openFails = true;
        p.u.dialogs.shown.clear();
        f.auftrag(p);
        EXPECT_TRUE(p.u.dialogs.texts().join('|').contains("T286")) << p.u.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(farbe(), rot);
    }
}

TEST(Hauptfenster, KeysOpenTheirWindowsThroughTheRegister)
{
    struct Fall {
        const char* schluessel;
        bool stopptPoll;
        bool merktPosition;
        bool verbirgt;
    };
    const Fall faelle[] = {
        {"Neu", true, true, false},          {"x1504", true, true, false},      {"lock4", true, true, true},
        {"PROG", true, true, true},          {"GastCard", true, true, true},    {"EYE", true, false, true},
        {"F2_Einzel", false, true, true},    {"F2_Perm", false, true, true},    {"F2_PersonB", false, true, true},
        {"F2_SchlossB", true, true, true},   {"F2_Gasttimer", true, true, true}, {"F2_Schnittstelle", true, true, false},
    };
    Programm p;
    p.starten();
    for (const Fall& f : faelle)
        EXPECT_TRUE(p.aktion(QString::fromUtf8(f.schluessel))->isEnabled()) << f.schluessel;
    EXPECT_TRUE(p.aktion("Schaltuhr")->isEnabled());
    EXPECT_TRUE(p.aktion("636I259")->isEnabled());
    EXPECT_TRUE(p.aktion("F2_Sprache")->isEnabled());
    EXPECT_TRUE(p.aktion("F2_Version")->isEnabled());

    QStringList geoeffnet;
    for (const Fall& f : faelle)
        p.app->fensterRegister().oeffnerAnmelden(f.schluessel, [&, f] {
            geoeffnet << f.schluessel;
            return true;
        });
    for (const Fall& f : faelle) {
        const QString key = QString::fromUtf8(f.schluessel);
        ASSERT_TRUE(p.aktion(key)->isEnabled()) << f.schluessel;
        p.f2().show();
        p.f2().move(30 + int(geoeffnet.size()), 60);
        p.u.k->fenster = FensterPosition{};
        p.poll.clear();
        geoeffnet.clear();
        p.aktion(key)->trigger();
        EXPECT_EQ(geoeffnet, QStringList{key});
        EXPECT_EQ(p.poll, f.stopptPoll ? QStringList{"stop"} : QStringList{}) << f.schluessel;
        EXPECT_EQ(p.u.k->fenster.gesetzt(), f.merktPosition) << f.schluessel;
        if (f.merktPosition) {
            EXPECT_EQ(p.u.k->fenster.punkt(), p.f2().pos()) << f.schluessel;
        }
        EXPECT_EQ(p.f2().isVisible(), !f.verbirgt) << f.schluessel;
    }
    EXPECT_TRUE(p.aktion("Schaltuhr")->isEnabled());
    EXPECT_TRUE(p.aktion("636I259")->isEnabled());

    // A window that does not open (a cancelled file dialog) leaves the main window shown.
    p.app->fensterRegister().oeffnerAnmelden("EYE", [] { return false; });
    p.f2().show();
    p.poll.clear();
    p.aktion("EYE")->trigger();
    EXPECT_TRUE(p.f2().isVisible());
    EXPECT_EQ(p.poll, QStringList{"stop"});

    // Back from a window: at the window's last position, or where it stood.
    p.f2().hide();
    p.f2().setEnabled(false);
    p.u.k->fenster.setzen(QPoint(111, 122));
    p.poll.clear();
    p.f2().Zurueck(true, true);
    EXPECT_TRUE(p.f2().isVisible());
    EXPECT_TRUE(p.f2().isEnabled());
    EXPECT_EQ(p.f2().pos(), QPoint(111, 122));
    EXPECT_EQ(p.poll, QStringList{"start"});
    p.f2().hide();
    p.u.k->fenster.setzen(QPoint(5, 6));
    p.f2().Zurueck(false, false);
    EXPECT_TRUE(p.f2().isVisible());
    EXPECT_EQ(p.f2().pos(), QPoint(111, 122));
    EXPECT_EQ(p.poll, QStringList{"start"});
}

TEST(Hauptfenster, PopupKeysShowTheirMenus)
{
    Programm p;
    p.starten();
    p.app->fensterRegister().oeffnerAnmelden("F2_SchlossB", [] { return true; });
    EXPECT_TRUE(p.aktion("Schaltuhr")->isEnabled());

    p.f2().move(70, 80);
    p.aktion("Schaltuhr")->trigger();
    auto* schaltuhr = p.f2().findChild<QMenu*>("F2_Schaltuhr");
    EXPECT_TRUE(schaltuhr->isVisible());
    EXPECT_EQ(p.poll, QStringList{"stop"});
    EXPECT_EQ(p.u.k->fenster.punkt(), QPoint(70, 80));
    EXPECT_TRUE(p.aktion("F2_PersonB")->isEnabled());
    EXPECT_TRUE(p.aktion("F2_SchlossB")->isEnabled());
    EXPECT_TRUE(p.aktion("F2_Gasttimer")->isEnabled());
    // Closed without a choice, the popup gives the poll back.
    schaltuhr->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(p.poll, (QStringList{"stop", "start"}));
    // With a choice the poll stays stopped (the lock time switch stops it once more itself).
    p.poll.clear();
    p.aktion("Schaltuhr")->trigger();
    schaltuhr->hide();
    p.aktion("F2_SchlossB")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(p.poll, (QStringList{"stop", "stop"}));

    // The calendar key leaves the poll running.
    p.app->fensterRegister().oeffnerAnmelden("F2_Perm", [] { return true; });
    p.poll.clear();
    p.aktion("636I259")->trigger();
    EXPECT_TRUE(p.f2().findChild<QMenu*>("F2_Kalend")->isVisible());
    EXPECT_TRUE(p.poll.isEmpty());
    p.f2().findChild<QMenu*>("F2_Kalend")->hide();
}

TEST(Hauptfenster, HelpOpensTheFileOfTheLanguageOrSaysWhatIsMissing)
{
    const std::pair<const char*, const char*> faelle[] = {
        {"Deutsch", "ZEV_System_de.pdf"},    {"English", "ZEV_System_en.pdf"}, {"Francais", "ZEV_System_fr.pdf"},
        {"Nederlands", "ZEV_System_nl.pdf"}, {"Klingon", "ZEV_System_de.pdf"}, {"english", "ZEV_System_de.pdf"},
        {"", "ZEV_System_de.pdf"},
    };
    Programm p;
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
    p.starten();
    for (const char* datei : {"ZEV_System_de.pdf", "ZEV_System_en.pdf", "zev_system_fr.PDF", "ZEV_System_nl.pdf"})
        p.u.schreiben(datei, "%PDF");
    for (const auto& [sprache, datei] : faelle) {
        p.u.k->einstellungen.Sprachname = sprache;
        p.u.shell.documents.clear();
        p.aktion("F2_Help")->trigger();
        EXPECT_EQ(p.u.shell.documents, QStringList{p.u.k->paths.programFile(datei)}) << sprache;
    }
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());

    // The desktop has no program to show it.
    p.u.k->einstellungen.Sprachname = "English";
    p.u.shell.result = false;
    p.aktion("F2_Help")->trigger();
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    EXPECT_EQ(p.u.dialogs.shown[0].text, "D284\r\n" + p.u.dir() + "/ZEV_System_en.pdf");

    // The file is missing: said so, and nothing is handed to the desktop. Without ZEV_APP_DIR the
    // program folder is the executable's: one place.
    p.u.shell.result = true;
    p.u.shell.documents.clear();
    QFile::remove(p.u.dir() + "/ZEV_System_en.pdf");
    p.aktion("F2_Help")->trigger();
    EXPECT_TRUE(p.u.shell.documents.isEmpty());
    ASSERT_EQ(p.u.dialogs.shown.size(), 2);
    EXPECT_EQ(p.u.dialogs.shown[1].title, "ZEV 8173 SOFTWARE SYSTEM");
    EXPECT_EQ(p.u.dialogs.shown[1].text, "D320\r\n" + p.u.dir() + "/ZEV_System_en.pdf");
    EXPECT_EQ(ZusatzTexte::HilfeNichtGeoeffnet, 284);
    EXPECT_EQ(ZusatzTexte::HilfeNichtGefunden, 320);
}

// The help file is looked for where the language files are: in the program folder (ZEV_APP_DIR),
// then beside the executable. A missing one names both places.
TEST(Hauptfenster, TheHelpFileIsFoundBesideTheExecutableToo)
{
    QTemporaryDir neben;
    for (const char* name : {"ZEV_System_en.pdf", "ZEV_System_de.pdf"}) {
        QFile f(neben.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF");
    }
    Programm p;
    p.u.k->paths = AppPaths(p.u.dir(), neben.path());
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
    p.starten();
    p.u.k->einstellungen.Sprachname = "English";
    p.aktion("F2_Help")->trigger();
    EXPECT_EQ(p.u.shell.documents, QStringList{neben.filePath("ZEV_System_en.pdf")});

    // One in the program folder comes first.
    p.u.schreiben("ZEV_System_en.pdf", "%PDF");
    p.u.shell.documents.clear();
    p.aktion("F2_Help")->trigger();
    EXPECT_EQ(p.u.shell.documents, QStringList{p.u.dir() + "/ZEV_System_en.pdf"});
    EXPECT_TRUE(p.u.dialogs.shown.isEmpty());

    p.u.k->einstellungen.Sprachname = "Nederlands";
    p.u.shell.documents.clear();
    p.aktion("F2_Help")->trigger();
    EXPECT_TRUE(p.u.shell.documents.isEmpty());
    ASSERT_EQ(p.u.dialogs.shown.size(), 1);
    EXPECT_EQ(p.u.dialogs.shown[0].text,
              "D320\r\n" + p.u.dir() + "/ZEV_System_nl.pdf\r\n" + neben.filePath("ZEV_System_nl.pdf"));
}

TEST(Hauptfenster, TheFirstLoadCentresTheWindowAndALaterOneTakesTheHandedPosition)
{
    Programm p;
    p.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(300, "D"));
    p.starten();
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(p.f2().pos(), QPoint(s.left() + (s.width() - 1024) / 2, s.top() + (s.height() - 768) / 2));

    // After a language switch the main window is loaded again where it stands.
    p.f2().move(12, 34);
    p.sprachwahl("Deutsch");
    EXPECT_EQ(p.f2().pos(), QPoint(12, 34));
}
