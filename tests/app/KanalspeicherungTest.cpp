// The radio channel saved in the program itself, run as on a desktop (its own process on an X
// display, driven with the pointer and the keys), with its save held right before the channel
// file takes its name, when the settings files have theirs already (killed there, or going on
// into a folder made unchangeable meanwhile), or right before the first settings file takes its
// name in a folder made unchangeable. Then the next start runs on what it left.
#include "app/F14.h"
#include "app/F2.h"
#include "common/FileStore.h"
#include "support/Bildschirm.h"
#include "support/Kanalsatz.h"
#include "support/Programmlauf.h"
#include "support/Programmstart.h"
#include "support/Unveraenderlich.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

// Where the keys are: the main window's key "Neu" (from the toolbar's top) and, in the radio
// channel window, its list and its key "Speichern" (from the window's top left), as the program
// lays them out in the same style.
struct Lage {
    QPoint neu, liste, speichern;
};
Lage tastenLage()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    Programmlauf lauf;
    lauf.u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
    lauf.starten();
    Lage l;
    auto* leiste = lauf.f2().findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QWidget* neu = leiste ? leiste->widgetForAction(lauf.aktion(QStringLiteral("Neu"))) : nullptr;
    if (!neu)
        return l;
    l.neu = neu->mapTo(leiste, neu->rect().center()) + QPoint(leiste->x(), 0);
    lauf.aktion(QStringLiteral("Neu"))->trigger();
    F14* f14 = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<F14*>(w))
            f14 = f;
    if (!f14)
        return l;
    auto* liste = f14->findChild<QComboBox*>(QStringLiteral("Combo1"));
    auto* werkzeuge = f14->findChild<QToolBar*>();
    QAction* speichern = f14->findChild<QAction*>(QStringLiteral("Speichern"));
    QWidget* taste = werkzeuge && speichern ? werkzeuge->widgetForAction(speichern) : nullptr;
    if (!liste || !taste)
        return l;
    l.liste = liste->mapTo(f14, liste->rect().center());
    l.speichern = taste->mapTo(f14, taste->rect().center());
    return l;
}

// A program folder with the system channel 3, its channel file worked out for it, and a language
// file whose line n reads "Dn".
void ordnerAnlegen(const QString& dir)
{
    const auto schreiben = [&dir](const QString& name, const QByteArray& inhalt) {
        QFile f(dir + "/" + name);
        return f.open(QIODevice::WriteOnly) && f.write(inhalt) == inhalt.size();
    };
    ASSERT_TRUE(QDir(dir).mkdir("DAT"));
    ASSERT_TRUE(schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D")));
    ASSERT_TRUE(schreiben("DAT/EST7CSB29A.I_1", "Deutsch\r\n 1 \r\nUSB-PORT\r\n 3 \r\n"));
    ASSERT_TRUE(schreiben("DAT/CHEUSB25C.I_2", "RESET     \r\n"));
    ASSERT_TRUE(schreiben("DAT/RFCHANDIF12.RFX", kanalsatz("3", "3", "3", "0", "0") + kanalsatz("5", "5", "3", "1", "1")));
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Killed between the settings files and the channel file, the save is undone by the next start:
// the settings files hold the old channel again, as the channel file does (which of them had taken
// their new content cannot tell a killed save from one told failed). Going on into a folder that
// cannot be changed any more, the channel file cannot take its name and the settings files cannot
// get their old bytes back: the operator is told which files changed and which did not (not that
// nothing was saved); the desktop then ends the program while that message is open, once the
// folder can be changed again, and the end and the next start leave all of it as it was before the
// save. Where already the first settings file cannot take its name, the operator is told that
// nothing was saved; the desktop ends the program while the folder still cannot be changed (its
// settings cannot be stored then), and the next start, once it can, runs on the files as they
// were. Each way nothing of the save stays beside the files.
TEST(Kanalspeicherung, ASaveCutOffBetweenItsFilesIsUndoneAtTheNextStart)
{
    Bildschirm schirm;
    if (!schirm.starten())
        GTEST_SKIP() << schirm.fehler().toStdString();
    const Lage lage = tastenLage();
    ASSERT_FALSE(lage.neu.isNull() || lage.liste.isNull() || lage.speichern.isNull());

    enum class Weg { Getoetet, OrdnerBeimKanal, OrdnerBeimErsten };
    for (const Weg weg : {Weg::Getoetet, Weg::OrdnerBeimKanal, Weg::OrdnerBeimErsten}) {
        SCOPED_TRACE(weg == Weg::Getoetet          ? "killed"
                     : weg == Weg::OrdnerBeimKanal ? "the folder made unchangeable at the channel file"
                                                   : "the folder made unchangeable at the first file");
        QTemporaryDir tmp, laufzeit, halt;
        ordnerAnlegen(tmp.path());
        const QString dat = tmp.filePath("DAT");
        const QString eins = dat + "/EST7CSB29A.I_1", zwei = dat + "/CHEUSB25C.I_2", kanal = dat + "/RFCHANDIF12.RFX";
        const QByteArray einsVorher = lesen(eins), kanalVorher = lesen(kanal);

        QProcessEnvironment env = umgebung(tmp.path());
        env.insert("XDG_RUNTIME_DIR", laufzeit.path());
        QProcessEnvironment haltEnv = schirm.umgebung(env);
        haltEnv.insert("QT_STYLE_OVERRIDE", "Fusion");
        haltEnv.insert("LD_PRELOAD", ZEV_ORDNERHALT);
        haltEnv.insert("ZEV_HALT_UMBENENNEN", weg == Weg::OrdnerBeimErsten ? eins : kanal);
        haltEnv.insert("ZEV_HALT_GEMELDET", halt.filePath("gehalten"));
        haltEnv.insert("ZEV_HALT_WEITER", halt.filePath("weiter"));
        QProcess programm;
        programm.setProcessEnvironment(haltEnv);
        programm.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(programm.waitForStarted(5000));
        const qint64 pid = programm.processId();
        // Watched without the display until it listens, then its window looked for (a loaded
        // machine is slow on both).
        const QDeadlineTimer frist(60000);
        ASSERT_TRUE(warten([&] { return lauscht(laufzeit.path()); }, int(frist.remainingTime())));
        QList<quint64> fenster;
        ASSERT_TRUE(schirm.bisZu([&] { fenster = schirm.gezeigt(pid); return !fenster.isEmpty(); },
                                 int(frist.remainingTime())));
        const quint64 haupt = fenster.first();

        // The menu "Datei" opens right below the menu bar, where the toolbar begins.
        schirm.klicken(haupt, 15, 8);
        ASSERT_TRUE(schirm.bisZu([&] { fenster = schirm.gezeigt(pid); return fenster.size() == 2; }, 10000));
        const int leisteOben = schirm.lage(fenster.first()).top() - schirm.lage(haupt).top();
        schirm.taste("Escape");
        ASSERT_TRUE(schirm.bisZu([&] { return schirm.gezeigt(pid) == QList<quint64>{haupt}; }, 10000));

        // The radio channel window over the main window; channel 5 picked in its list and saved.
        schirm.klicken(haupt, lage.neu.x(), leisteOben + lage.neu.y());
        ASSERT_TRUE(schirm.bisZu([&] { fenster = schirm.gezeigt(pid); return fenster.size() == 2; }, 10000));
        const quint64 f14 = fenster.first();
        schirm.nachVorn(f14);
        schirm.klicken(f14, lage.liste.x(), lage.liste.y());
        ASSERT_TRUE(schirm.bisZu([&] { return schirm.gezeigt(pid).size() == 3; }, 10000));
        schirm.taste("Down");
        schirm.taste("Down");
        schirm.taste("Return");
        ASSERT_TRUE(schirm.bisZu([&] { return schirm.gezeigt(pid).size() == 2; }, 10000));
        schirm.klicken(f14, lage.speichern.x(), lage.speichern.y());

        // Held right before the channel file takes its name (the settings files have theirs), or
        // before the first settings file takes its own.
        ASSERT_TRUE(warten([&] { return QFileInfo::exists(halt.filePath("gehalten")); }, 20000));
        ASSERT_EQ(lesen(eins), weg == Weg::OrdnerBeimErsten ? einsVorher : QByteArray("Deutsch\r\n 1 \r\nUSB-PORT\r\n 5 \r\n"));
        ASSERT_EQ(lesen(kanal), kanalVorher);

        if (weg == Weg::Getoetet) {
            programm.kill();
            ASSERT_TRUE(programm.waitForFinished(10000));
        } else {
            const bool ersteGehalten = weg == Weg::OrdnerBeimErsten;
            Unveraenderlich marke(dat);
            if (!marke.ok)
                GTEST_SKIP() << "the file system's immutable mark cannot be set here";
            QFile weiter(halt.filePath("weiter"));
            ASSERT_TRUE(weiter.open(QIODevice::WriteOnly));
            QByteArray meldung;
            EXPECT_TRUE(warten([&] {
                meldung += programm.readAllStandardError();
                return meldung.contains(ersteGehalten ? "D378\r\n" : "D389\r\n");
            }, 20000)) << meldung.data();
            const QByteArray grund = "D283\r\n" + (ersteGehalten ? eins : kanal).toLocal8Bit() + "\r\n";
            EXPECT_TRUE(meldung.contains(grund)) << meldung.data();
            const QByteArray dateien = ersteGehalten ? "\r\n\r\nD378\r\n" + eins.toLocal8Bit() + "\r\n" +
                                                           zwei.toLocal8Bit() + "\r\n" + kanal.toLocal8Bit() + "\n"
                                                     : "\r\n\r\nD388\r\n" + eins.toLocal8Bit() + "\r\n" +
                                                           zwei.toLocal8Bit() + "\r\n\r\nD389\r\n" +
                                                           kanal.toLocal8Bit() + "\n";
            EXPECT_TRUE(meldung.contains(dateien)) << meldung.data();
            EXPECT_EQ(meldung.contains("D378"), ersteGehalten) << meldung.data();
            // The message waits; the desktop ends the program: once the folder is mended, or while
            // it still cannot be changed, where the end cannot store the settings.
            if (!ersteGehalten)
                marke.aufheben();
            ASSERT_TRUE(beenden(programm));
            EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(programm.exitCode(), ersteGehalten ? 1 : 0);
            EXPECT_EQ(lesen(eins), einsVorher);
            marke.aufheben();
        }

        // The next start, on what was left (the socket the killed program left gone first, so that
        // the new one's is waited for).
        for (const QString& n : QDir(laufzeit.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                                 QDir::NoDotAndDotDot))
            QFile::remove(laufzeit.filePath(n));
        QProcess naechster;
        naechster.setProcessEnvironment(env);
        naechster.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(naechster.waitForStarted(5000));
        ASSERT_TRUE(warten([&] { return lauscht(laufzeit.path()); }, 30000));
        ASSERT_TRUE(beenden(naechster));
        EXPECT_EQ(naechster.exitCode(), 0) << naechster.readAllStandardError().data();

        EXPECT_EQ(lesen(eins), einsVorher);
        EXPECT_EQ(lesen(kanal), kanalVorher);
        for (const QString& n : QDir(dat).entryList(QDir::Files | QDir::Hidden))
            EXPECT_TRUE(!FileStore::isLeftover(n) && n != FileStore::Sammelprotokoll) << n.toStdString();
    }
}
