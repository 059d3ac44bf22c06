// The operator ends the program ("Beenden" in the menu "Datei") where its settings cannot be
// saved (nothing in DAT can be changed any more, as on a medium that turned read-only): its message
// that the file could not be saved waits for the operator's answer. The program started as its own
// process on an X display of the test's own, with the simulated station behind its port.
#include "support/Bildschirm.h"
#include "support/Programmstart.h"
#include "support/Unveraenderlich.h"
#include "support/funksim/Funksimulator.h"
#include "support/funksim/SimCodec.h"
#include "support/funksim/SimPty.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The settings file as an editor left it, its lines ended by LF alone: the end writes it with
// CR LF, so it has something to save (an end that has nothing to save cannot fail).
const QByteArray Einstellungen = "Deutsch\n 1 \nUSB-Port1\n 1 \n";

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The program on its folder, COM 1 chosen by hand and served by the simulated station, ended by the
// operator while nothing in DAT can be changed.
struct Endlauf {
    // Starts it, waits for its main window, marks DAT and ends it by the menu; its message then
    // stands in front (meldung()). False with the reason in grund when that did not come about;
    // `ueberspringen` tells that the display or the mark is not to be had here.
    bool starten()
    {
        if (!schirm.starten()) {
            ueberspringen = true;
            grund = schirm.fehler();
            return false;
        }
        if (!pty.oeffnen()) {
            grund = pty.fehler();
            return false;
        }
        QDir(tmp.path()).mkdir("DAT");
        for (const auto& [name, inhalt] : {std::pair{"DAT/EST7CSB29A.I_1", Einstellungen},
                                          std::pair{"DAT/CHEUSB25C.I_2", QByteArray("RESET     \r\n") +
                                                                             QByteArray("     \r\n").repeated(5)}}) {
            QFile f(tmp.filePath(name));
            if (!f.open(QIODevice::WriteOnly) || f.write(inhalt) != inhalt.size())
                return fehlschlag("cannot write the settings");
        }
        env = schirm.umgebung(umgebung(tmp.path()));
        env.insert("XDG_RUNTIME_DIR", laufzeit.path());
        env.insert("QT_STYLE_OVERRIDE", "Fusion");
        env.insert("ZEV_COM1", pty.pfad());
        erster.setProcessEnvironment(env);
        erster.start(ZEV_PROGRAM, {});
        if (!erster.waitForStarted(5000))
            return fehlschlag("the program did not start");
        // Watched without the display until it listens, which is quicker on a loaded machine
        // (see ZweiterStart.BringsTheWindowInFrontForward).
        const QDeadlineTimer frist(60000);
        if (!warten([&] { return lauscht(laufzeit.path()); }, int(frist.remainingTime())))
            return fehlschlag("it does not listen");
        QList<quint64> fenster;
        if (!schirm.bisZu([&] { fenster = schirm.gezeigt(erster.processId()); return !fenster.isEmpty(); },
                          int(frist.remainingTime())))
            return fehlschlag("its window does not show");
        haupt = fenster.first();

        marke = std::make_unique<Unveraenderlich>(tmp.filePath("DAT"));
        if (!marke->ok) {
            ueberspringen = true;
            grund = "no immutable mark on this file system";
            return false;
        }
        // "Beenden", the third item of the menu "Datei", which opens below the menu bar's left end.
        schirm.klicken(haupt, 15, 8);
        if (!schirm.bisZu([&] { return schirm.gezeigt(erster.processId()).size() == 2; }, 10000))
            return fehlschlag("the menu does not open");
        for (const char* taste : {"Down", "Down", "Down", "Return"})
            schirm.taste(taste);
        if (!schirm.bisZu([&] {
                fehler += erster.readAllStandardError();
                fenster = schirm.gezeigt(erster.processId());
                return fehler.contains("EST7CSB29A.I_1") && fenster.size() == 2 && fenster.first() != haupt;
            }, 10000))
            return fehlschlag("the message does not show: " + QString::fromLocal8Bit(fehler));
        m_meldung = fenster.first();
        return true;
    }
    quint64 meldung() const { return m_meldung; }
    bool fehlschlag(const QString& text)
    {
        grund = text;
        return false;
    }
    ~Endlauf()
    {
        if (marke)
            marke->aufheben();
        if (erster.state() != QProcess::NotRunning) {
            erster.kill();
            erster.waitForFinished(5000);
        }
    }

    Bildschirm schirm;
    Funksimulator sim;
    SimPty pty{sim};
    QTemporaryDir tmp, laufzeit;
    QProcessEnvironment env;
    QProcess erster;
    std::unique_ptr<Unveraenderlich> marke;
    quint64 haupt = 0;
    QByteArray fehler; // what the program wrote to standard error
    QString grund;
    bool ueberspringen = false;

private:
    quint64 m_meldung = 0;
};

} // namespace

// While the message holds the end up, the operator turns to another program and starts this one
// again. The second start brings the waiting message forward, on top and with the focus, and says
// on standard error that the program is ending and waits for an answer in its window; it shows no
// window of its own over the message and ends by itself with status 0 at once. Once the message is
// answered the first program ends, with status 1: nothing was saved.
TEST(Endmeldung, ASecondStartBringsTheWaitingMessageForward)
{
    Endlauf lauf;
    if (!lauf.starten()) {
        if (lauf.ueberspringen)
            GTEST_SKIP() << lauf.grund.toStdString();
        FAIL() << lauf.grund.toStdString();
    }
    Bildschirm& schirm = lauf.schirm;
    const quint64 decke = schirm.abdecken();
    ASSERT_NE(decke, 0u);
    ASSERT_TRUE(schirm.bisZu([&] { return schirm.fokus() == decke && schirm.gezeigt().value(0) == decke; }, 10000));

    QProcess second;
    second.setProcessEnvironment(lauf.env);
    second.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(second.waitForFinished(5000)) << "it waits";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    const QByteArray err = second.readAllStandardError();
    EXPECT_TRUE(err.contains("waits for your answer in its window")) << err.data();
    EXPECT_TRUE(err.contains(QByteArray::number(lauf.erster.processId()))) << err.data();

    quint64 fokus = 0;
    QList<quint64> oben;
    EXPECT_TRUE(schirm.bisZu([&] {
        oben = schirm.gezeigt();
        fokus = schirm.fokus();
        return oben.value(0) == lauf.meldung() && fokus == lauf.meldung();
    }, 10000)) << "in front " << oben.value(0) << ", focus " << fokus << ", the message " << lauf.meldung();
    EXPECT_EQ(lauf.erster.state(), QProcess::Running); // it waits for the answer

    // Enter answers the message, which has the focus.
    schirm.taste("Return");
    ASSERT_TRUE(lauf.erster.waitForFinished(10000));
    EXPECT_EQ(lauf.erster.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(lauf.erster.exitCode(), 1);
    EXPECT_EQ(lesen(lauf.tmp.filePath("DAT/EST7CSB29A.I_1")), Einstellungen);
}

// The desktop ends the program (SIGTERM: a logout, a shutdown) while its end waits for the answer
// to its message: alone, or with a message of the radio link opened over it meanwhile (the station
// reports a card it did not recognise). The program ends all the same, with status 1: nothing was
// saved, and the settings file is as it was.
TEST(Endmeldung, ASignalEndsTheProgramWhateverBoxStands)
{
    for (const bool funkmeldung : {false, true}) {
        SCOPED_TRACE(funkmeldung ? "a message of the radio link over it" : "the end's message alone");
        Endlauf lauf;
        if (!lauf.starten()) {
            if (lauf.ueberspringen)
                GTEST_SKIP() << lauf.grund.toStdString();
            FAIL() << lauf.grund.toStdString();
        }
        if (funkmeldung) {
            lauf.sim.senden(SimCodec::bytes({105, 106, 0, 0}));
            ASSERT_TRUE(lauf.schirm.bisZu([&] {
                const QList<quint64> fenster = lauf.schirm.gezeigt(lauf.erster.processId());
                return fenster.size() == 3 && fenster.first() != lauf.meldung();
            }, 10000)) << "no second box";
        }
        signalisieren(lauf.erster, SIGTERM);
        ASSERT_TRUE(lauf.erster.waitForFinished(10000)) << "it does not end";
        EXPECT_EQ(lauf.erster.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(lauf.erster.exitCode(), 1);
        EXPECT_EQ(lesen(lauf.tmp.filePath("DAT/EST7CSB29A.I_1")), Einstellungen);
    }
}
