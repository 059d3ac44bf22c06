// The program and its adapter port: opened at start, set up again when the adapter goes.
#include "app/Anwendung.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/port/QtSerialLink.h"

#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/PseudoTerminal.h"
#include "support/Warten.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

const QByteArray EinstellungenPort1 = "Deutsch\r\n 1 \r\nUSB-Port1\r\n 1 \r\n";
QByteArray portDatei(const QByteArray& flag)
{
    return flag.leftJustified(10, ' ') + "\r\n" + QByteArray("     \r\n").repeated(5);
}

// Whether the process has the device open.
bool hatOffen(qint64 pid, const QString& geraet)
{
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
    u.schreiben("DAT/EST7CSB29A.I_1", EinstellungenPort1);
    u.schreiben("DAT/CHEUSB25C.I_2", portDatei("RESET"));
    QtSerialLink port;
    FakePortRegister reg;
    {
        Anwendung app(*u.k, port, reg);
        ASSERT_EQ(app.Main(), -1);
        EXPECT_TRUE(port.isOpen());
        EXPECT_TRUE(app.adapterLampe().gelb());
        EXPECT_EQ(app.funk().timers().pollIntervall(), 200);

        pty.schliessen(); // the adapter is pulled out
        EXPECT_TRUE(warten([&] { return !app.adapterLampe().gelb(); }));
        EXPECT_FALSE(port.isOpen());
        EXPECT_FALSE(app.funk().timers().pollLaeuft());
        app.Ende(true);
    }
    Wait::resetAbort();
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
    env.insert("ZEV_APP_DIR", tmp.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    EXPECT_TRUE(warten([&] { return hatOffen(p.processId(), pty.geraet()); }, 10000));

    pty.schliessen();
    EXPECT_TRUE(warten([&] { return !hatOffen(p.processId(), pty.geraet()); }));
    EXPECT_EQ(p.state(), QProcess::Running);

    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
}
