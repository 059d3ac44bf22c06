// The program and its adapter port: opened at start, set up again when the adapter goes.
#include "app/Anwendung.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/Adapteranschluss.h"
#include "app/F2.h"
#include "app/F6.h"
#include "link/port/Portmeldung.h"
#include "link/port/QtSerialLink.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Kindprozess.h"
#include "support/Fakes.h"
#include "support/PseudoTerminal.h"
#include "support/Warten.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The first settings file: language, second line, the port name whose trailing number picks COM 1,
// and the channel line.
const QByteArray EinstellungenPort1 = "Deutsch\r\n 1 \r\nUSB-Port1\r\n 1 \r\n";
QByteArray portDatei(const QByteArray& flag)
{
    // Pads the flag to the ten characters of the second file's first line, then adds five lines of
    // five blanks, the fixed widths Einstellungen_Speichern writes.
    return flag.leftJustified(10, ' ') + "\r\n" + QByteArray("     \r\n").repeated(5);
}

// The settings of COM 1 chosen by hand.
void port1VonHand(const TestUmgebung& u)
{
    u.schreiben("DAT/EST7CSB29A.I_1", EinstellungenPort1);
    // RESET keeps the port chosen by hand; with SET, as in AnAdapterFoundOnAnotherPortIsSaved, an
    // adapter found on another port replaces it in the first file.
    u.schreiben("DAT/CHEUSB25C.I_2", portDatei("RESET"));
}

// Whether the process has the device open.
bool hatOffen(qint64 pid, const QString& geraet)
{
    // Each entry under /proc/<pid>/fd is a symbolic link to what that descriptor has open;
    // QDir::System is needed because the plain file filters leave out links to devices.
    const QDir fd(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& f : fd.entryInfoList(QDir::System | QDir::NoDotAndDotDot))
        if (f.symLinkTarget() == geraet)
            return true;
    return false;
}

} // namespace

TEST(Adapter, PortChosenByHandOpensAtStartAndTheLampTurnsRedWhenItGoes)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    TestUmgebung u;
    port1VonHand(u);
    QtSerialLink port;
    FakePortRegister reg;
    {
        Anwendung app(*u.k, port, reg);
        ASSERT_EQ(app.Main(), -1);
        EXPECT_TRUE(port.isOpen());
        EXPECT_TRUE(app.adapterLampe().gelb());
        EXPECT_EQ(app.funk().timers().pollIntervall(), 200);

        pty.schliessen(); // the adapter is pulled out
        // The adapter's loss is noticed later, so the test polls the lamp instead of checking
        // right after closing the terminal.
        EXPECT_TRUE(warten([&] { return !app.adapterLampe().gelb(); }));
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(app.funk().timers().pollLaeuft());
        app.Ende(true);
    }
    // The block destroys the application first; only then is the shared Wait state reset for the
    // tests that follow.
    Wait::resetAbort();
}

// Another program holds the adapter's port (a second copy of this program on another program
// folder, with the same adapter): the port window's save and the radio jobs say so, not only that
// the port cannot be opened. Once that program lets go, the port opens.
TEST(Adapter, APortHeldByAnotherProgramIsSaidSo)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QtSerialLink andere; // the other program's port
    // Opened before the application starts, so the device is already held when the application
    // tries to open it.
    ASSERT_TRUE(andere.open());
    TestUmgebung u;
    // Each language text n reads "D" followed by n, so the expected messages below are text
    // numbers: a held port adds D311 to the line that a failed open gives.
    u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "D"));
    port1VonHand(u);
    QtSerialLink port;
    FakePortRegister reg;
    {
        Anwendung app(*u.k, port, reg);
        ASSERT_EQ(app.Main(), -1);
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(app.adapterLampe().gelb());
        EXPECT_EQ(Port_Meldung(*u.k, port), "D286\r\nD311");

        app.hauptfenster()->findChild<QAction*>("F2_Schnittstelle")->trigger();
        F6* f6 = nullptr;
        // The action does not hand back the port window, so it is looked up among the top-level
        // widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F6*>(w))
                f6 = f;
        ASSERT_TRUE(f6);
        f6->Toolbar1_ButtonClick("Speichern");
        EXPECT_EQ(u.dialogs.texts(), QStringList{"D350\r\nD311"});

        andere.close();
        u.dialogs.shown.clear();
        // Once the other holder lets go, the same save opens the port without any message, and the
        // port message loses its D311 line.
        f6->Toolbar1_ButtonClick("Speichern");
        EXPECT_TRUE(u.dialogs.shown.isEmpty());
        EXPECT_TRUE(port.isOpen());
        EXPECT_EQ(Port_Meldung(*u.k, port), "D286");
        app.Ende(true);
    }
    Wait::resetAbort();

    // A device that is not there is no port held by another program.
    pty.schliessen();
    QtSerialLink fehlt;
    // ZEV_COM2 names the device behind port 2, here a path where nothing exists; it is removed
    // again so other tests see the default.
    qputenv("ZEV_COM2", "/dev/zev-kein-geraet");
    ASSERT_TRUE(fehlt.setPortNumber(2));
    EXPECT_FALSE(fehlt.open());
    // A missing device fails to open just as a held one does; belegt() is what tells the two
    // apart.
    EXPECT_FALSE(fehlt.belegt());
    qunsetenv("ZEV_COM2");
}

TEST(Adapter, AnAdapterFoundOnAnotherPortIsSaved)
{
    TestUmgebung u;
    u.schreiben("DAT/EST7CSB29A.I_1", EinstellungenPort1);
    u.schreiben("DAT/CHEUSB25C.I_2", portDatei("SET"));
    FakeSerialLink port;
    FakePortRegister reg;
    reg.adapter("5&1a&0&1", "COM3");
    {
        Anwendung app(*u.k, port, reg);
        ASSERT_EQ(app.Main(), -1);
        EXPECT_EQ(u.lesen("DAT/EST7CSB29A.I_1"), "Deutsch\r\n 1 \r\nUSB-Port3\r\n 1 \r\n");
        EXPECT_TRUE(app.adapterLampe().gelb());
        // Finding the adapter on COM3 rewrites the port line to USB-Port3 at start, but the open
        // itself waits for the poll timer, which the test fires by hand.
        EXPECT_FALSE(port.isOpen()); // left for the poll
        app.funk().timers().Timer2_Timer();
        EXPECT_TRUE(port.isOpen());
        EXPECT_EQ(port.portNumber(), 3);
        app.Ende(true);
    }
    Wait::resetAbort();
}

TEST(Adapter, TheProgramOpensThePseudoTerminalAndLetsGoWhenItCloses)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir tmp;
    QDir(tmp.path()).mkpath("DAT");
    auto schreiben = [&](const char* name, const QByteArray& b) {
        QFile f(tmp.filePath(QStringLiteral("DAT/") + name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    schreiben("EST7CSB29A.I_1", EinstellungenPort1);
    schreiben("CHEUSB25C.I_2", portDatei("RESET"));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program runs as its own process on this temporary folder with offscreen rendering, so it
    // needs no display.
    env.insert("ZEV_APP_DIR", tmp.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    // Starting can be slow, so up to ten seconds are allowed for the device to show among the
    // process's open descriptors.
    EXPECT_TRUE(warten([&] { return hatOffen(p.processId(), pty.geraet()); }, 10000));

    pty.schliessen();
    EXPECT_TRUE(warten([&] { return !hatOffen(p.processId(), pty.geraet()); }));
    // Losing the adapter releases the device but does not end the program.
    EXPECT_EQ(p.state(), QProcess::Running);

    // SIGTERM must end the program normally with status 0.
    signalisieren(p, SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}
