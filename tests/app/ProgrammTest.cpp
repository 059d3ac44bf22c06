// The program started as its own process in an empty folder.
#include "common/Wait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QProcessEnvironment umgebung(const QString& dir)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ZEV_APP_DIR", dir);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Waits (sleeping) until the condition holds or about `ms` milliseconds have passed.
bool warten(const std::function<bool()>& done, int ms)
{
    Wait::onTimeBase(20, [&](int t) { return done() || t > ms; });
    return done();
}

// CPU seconds a process has used (user + system), from /proc.
double cpuSeconds(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray s = f.readAll();
    const QList<QByteArray> fields = s.mid(s.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

QByteArray lesen(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

TEST(Programm, FirstStartSecondStartIdleAndEndBySignal)
{
    QTemporaryDir tmp;
    QProcess first;
    first.setProcessEnvironment(umgebung(tmp.path()));
    first.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(warten([&] { return QDir(tmp.filePath("DAT")).exists() && QDir(tmp.filePath("HIST")).exists(); }, 10000));
    warten([] { return false; }, 500); // let it settle into its event loop

    // A second start in the same folder ends at once with status 0 and touches no file.
    const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    QProcess second;
    second.setProcessEnvironment(umgebung(tmp.path()));
    second.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The first start made only the empty holiday file and the guest offsets' defaults.
    EXPECT_EQ(QDir(tmp.filePath("DAT")).entryList(QDir::Files), (QStringList{"KL10X49WTTI.CZG", "T4OFFSETGST.FST"}));
    EXPECT_EQ(lesen(tmp.filePath("DAT/KL10X49WTTI.CZG")), QByteArray());
    EXPECT_EQ(lesen(tmp.filePath("DAT/T4OFFSETGST.FST")), QByteArray("OFF                 00:0000:00OFST0x01"
                                                                      "OFF                 00:0000:00OFST0x02"
                                                                      "OFF                 00:0000:00OFST0x03"
                                                                      "OFF                 00:0000:00OFST0x04"));

    // Idle it uses under 1% of a core.
    const double cpu0 = cpuSeconds(first.processId());
    warten([] { return false; }, 3000);
    const double cpu = cpuSeconds(first.processId()) - cpu0;
    EXPECT_LT(cpu, 0.03) << "cpu seconds in 3 s: " << cpu;

    // SIGTERM ends it as "Ende" does: both settings files written.
    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(lesen(tmp.filePath("DAT/EST7CSB29A.I_1")), QByteArray("Deutsch\r\n 1 \r\nUSB-PORT\r\n\r\n"));
    EXPECT_EQ(lesen(tmp.filePath("DAT/CHEUSB25C.I_2")),
              QByteArray(10, '\0') + "\r\n" + (QByteArray(5, '\0') + "\r\n").repeated(5));
}

// Ended by SIGTERM on a full disk (here a file size limit set on the running program, whose
// signal it ignores): the settings files stay byte for byte as they were, the failure is on
// standard error and the status is not 0.
TEST(Programm, EndBySignalOnAFullDiskKeepsTheSettingsAndFails)
{
    QTemporaryDir tmp;
    QDir(tmp.path()).mkdir("DAT");
    const QByteArray i1 = "English\r\n 1 \r\nUSB-Port3\r\n 5 \r\n";
    const QByteArray i2 = "RESET     \r\n" + (QByteArray(5, ' ') + "\r\n").repeated(5);
    for (const auto& [name, inhalt] : {std::pair{"DAT/EST7CSB29A.I_1", i1}, std::pair{"DAT/CHEUSB25C.I_2", i2}}) {
        QFile f(tmp.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    QProcess p;
    p.setProcessEnvironment(umgebung(tmp.path()));
    p.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_IGN); });
    p.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    ASSERT_TRUE(warten([&] { return QFile::exists(tmp.filePath("DAT/KL10X49WTTI.CZG")); }, 10000));
    warten([] { return false; }, 500);

    struct rlimit voll {};
    ASSERT_EQ(prlimit(pid_t(p.processId()), RLIMIT_FSIZE, nullptr, &voll), 0);
    voll.rlim_cur = 8;
    ASSERT_EQ(prlimit(pid_t(p.processId()), RLIMIT_FSIZE, &voll, nullptr), 0);
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardError().contains("DAT")); // the failed save, with the folder
    EXPECT_EQ(lesen(tmp.filePath("DAT/EST7CSB29A.I_1")), i1);
    EXPECT_EQ(lesen(tmp.filePath("DAT/CHEUSB25C.I_2")), i2);
    EXPECT_EQ(QDir(tmp.filePath("DAT")).entryList({"*.zevtmp-*"}, QDir::Files), QStringList{});
}

TEST(Programm, FoldersThatCannotBeCreatedEndWithAnError)
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath("HIST")); // a file where the folder should be
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QProcess p;
    p.setProcessEnvironment(umgebung(tmp.path()));
    p.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    // The message waits for the operator; once it is shown, end the program from outside.
    QByteArray err;
    ASSERT_TRUE(warten([&] { err += p.readAllStandardError(); return err.contains("HIST"); }, 10000));
    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(tmp.filePath("DAT/EST7CSB29A.I_1")));
}
