// The program started as its own process in an empty folder.
#include "common/Wait.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The permission bits of a path (its link's own when it is a link), -1 when it is missing.
int rechte(const QString& path)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The child starts with the signal dispositions a program gets from a desktop: the defaults.
void alsProgramm()
{
    std::signal(SIGXFSZ, SIG_DFL);
    ::umask(022);
}

// Stands for an ordinary other user of the machine.
constexpr uid_t Andere = 65534; // nobody
constexpr gid_t AndereGruppe = 65534;

} // namespace

TEST(Programm, FirstStartSecondStartIdleAndEndBySignal)
{
    QTemporaryDir tmp, links;
    QProcess first;
    first.setProcessEnvironment(umgebung(tmp.path()));
    first.setChildProcessModifier(alsProgramm); // umask 022, as on most desktops
    first.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(warten([&] { return QDir(tmp.filePath("DAT")).exists() && QDir(tmp.filePath("HIST")).exists(); }, 10000));
    warten([] { return false; }, 500); // let it settle into its event loop

    // A second start in the same folder ends at once with status 0 and touches no file; so does
    // one on the same folder reached through a link.
    const QString link = links.filePath("programm");
    ASSERT_TRUE(QFile::link(tmp.path(), link));
    const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& ordner : {tmp.path(), link}) {
        QProcess second;
        second.setProcessEnvironment(umgebung(ordner));
        second.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(second.waitForFinished(10000)) << ordner.toStdString();
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(first.state(), QProcess::Running);
        EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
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

    // Under umask 022 nothing it made is open to other users: PINs, keys and templates live there.
    // Beside the four data files lies the folder's lock against a second start.
    EXPECT_EQ(rechte(tmp.filePath("DAT")), 0700);
    EXPECT_EQ(rechte(tmp.filePath("HIST")), 0700);
    const QStringList dateien = QDir(tmp.filePath("DAT")).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(dateien.size(), 5);
    EXPECT_TRUE(dateien.contains(".zev8173.lock"));
    for (const QString& name : dateien)
        EXPECT_EQ(rechte(tmp.filePath("DAT/" + name)), 0600) << name.toStdString();
}

// A file-size limit (ulimit -f, a quota) fails a write; it does not end the program. Under a limit
// of 100 bytes a first start cannot write the guest offsets' defaults (152 bytes): it says so and
// runs on, and SIGTERM still ends it through its own "Ende".
TEST(Programm, AFileSizeLimitFailsTheWriteAndTheProgramRunsOn)
{
    QTemporaryDir tmp;
    QProcess p;
    p.setProcessEnvironment(umgebung(tmp.path()));
    p.setChildProcessModifier([] {
        alsProgramm();
        const struct rlimit grenze {100, 100};
        ::setrlimit(RLIMIT_FSIZE, &grenze);
    });
    p.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    QByteArray err;
    EXPECT_TRUE(warten([&] { err += p.readAllStandardError(); return err.contains("T4OFFSETGST.FST"); }, 10000)) << err.data();
    EXPECT_TRUE(err.contains("File too large")) << err.data();
    warten([] { return false; }, 300);
    ASSERT_EQ(p.state(), QProcess::Running) << p.exitStatus() << " " << p.exitCode();
    EXPECT_FALSE(QFile::exists(tmp.filePath("DAT/T4OFFSETGST.FST")));

    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(lesen(tmp.filePath("DAT/EST7CSB29A.I_1")), QByteArray("Deutsch\r\n 1 \r\nUSB-PORT\r\n\r\n"));
    EXPECT_EQ(QDir(tmp.filePath("DAT")).entryList({"*.zevtmp-*"}, QDir::Files), QStringList{});
}

// A link in DAT that leads nowhere is not written through: the start-up's guest offsets are not
// created where it points, and the operator is told that the file could not be written.
TEST(Programm, ADanglingLinkInDatIsNotWrittenThrough)
{
    QTemporaryDir tmp, anderswo;
    ASSERT_TRUE(QDir(tmp.path()).mkdir("DAT"));
    const QString ziel = anderswo.filePath("OFFSETS");
    ASSERT_TRUE(QFile::link(ziel, tmp.filePath("DAT/T4OFFSETGST.FST")));
    QProcess p;
    p.setProcessEnvironment(umgebung(tmp.path()));
    p.setChildProcessModifier(alsProgramm);
    p.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    QByteArray err;
    EXPECT_TRUE(warten([&] { err += p.readAllStandardError(); return err.contains("T4OFFSETGST.FST"); }, 10000)) << err.data();
    EXPECT_EQ(p.state(), QProcess::Running);
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_TRUE(QFileInfo(tmp.filePath("DAT/T4OFFSETGST.FST")).isSymLink());

    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(ziel));
}

// The environment of a start decides nothing: a start with another runtime folder (another
// XDG_RUNTIME_DIR, or none and another TMPDIR) on a running program's folder does not run beside
// it. It cannot reach the running program to raise its window, so it says so (on standard error
// and in a message box) and ends with status 0, touching no file.
TEST(Programm, AStartFromAnotherEnvironmentDoesNotRunBesideTheFirst)
{
    QTemporaryDir tmp, programm;
    const auto eigenerOrdner = [&](const QString& name) {
        const QString pfad = tmp.filePath(name);
        EXPECT_TRUE(QDir().mkdir(pfad));
        EXPECT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0700), 0);
        return pfad;
    };
    const auto mitUmgebung = [&](const QString& xdg, const QString& temp) {
        QProcessEnvironment env = umgebung(programm.path());
        if (xdg.isEmpty())
            env.remove("XDG_RUNTIME_DIR");
        else
            env.insert("XDG_RUNTIME_DIR", xdg);
        env.insert("TMPDIR", temp);
        return env;
    };
    const QString temp1 = eigenerOrdner("temp1");
    QProcess first;
    first.setProcessEnvironment(mitUmgebung(eigenerOrdner("lauf1"), temp1));
    first.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(warten([&] { return QFile::exists(programm.filePath("DAT/KL10X49WTTI.CZG")); }, 10000));
    warten([] { return false; }, 500);
    const QStringList before = QDir(programm.filePath("DAT")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const QProcessEnvironment andere[] = {mitUmgebung(eigenerOrdner("lauf2"), temp1),
                                          mitUmgebung(QString(), eigenerOrdner("temp2"))};
    for (const QProcessEnvironment& env : andere) {
        SCOPED_TRACE(env.value("XDG_RUNTIME_DIR", "(none)").toStdString() + " " + env.value("TMPDIR").toStdString());
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(second.waitForStarted(5000));
        QByteArray err;
        EXPECT_TRUE(warten([&] { err += second.readAllStandardError(); return err.contains("already runs for this folder"); }, 10000))
            << err.data();
        // Its message box waits for the operator; ended from outside, it saves nothing.
        ::kill(pid_t(second.processId()), SIGTERM);
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(QDir(programm.filePath("DAT")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(first.state(), QProcess::Running);
    }

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
}

// A first start in a folder that does not exist yet below a linked parent folder is the program
// of the folder the link leads to: a start by the real path raises it and ends.
TEST(Programm, AFolderMadeThroughALinkedParentIsOneProgram)
{
    QTemporaryDir tmp;
    const QString echt = tmp.filePath("echt");
    ASSERT_TRUE(QDir().mkdir(echt));
    ASSERT_TRUE(QFile::link(echt, tmp.filePath("verweis")));
    QProcess first;
    first.setProcessEnvironment(umgebung(tmp.filePath("verweis/programm")));
    first.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(warten([&] { return QFile::exists(echt + "/programm/DAT/KL10X49WTTI.CZG"); }, 10000));
    warten([] { return false; }, 500);

    QProcess second;
    second.setProcessEnvironment(umgebung(echt + "/programm"));
    second.start(ZEV_PROGRAM, {});
    const bool beendet = second.waitForFinished(10000);
    if (!beendet) {
        second.kill();
        second.waitForFinished(5000);
    }
    EXPECT_TRUE(beendet);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().contains("already runs"));
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitCode(), 0);
}

// Another local user cannot keep the program from starting, nor leave it unguarded, through its
// runtime folder (here, with none set, a folder of the user alone below the shared temporary
// folder): made by another user, the folder holds no socket of this program, which runs all the
// same and says that a second start cannot raise its window; a second start still does not run.
TEST(Programm, ARuntimeFolderOfAnotherUserNeitherStopsNorUnguardsTheProgram)
{
    QTemporaryDir tmp;
    const QString temp = tmp.filePath("temp"); // the shared temporary folder, as /tmp
    ASSERT_TRUE(QDir().mkdir(temp));
    ASSERT_EQ(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
    const QString programm = tmp.filePath("programm");
    ASSERT_TRUE(QDir().mkdir(programm));
    QProcessEnvironment env = umgebung(programm);
    env.insert("TMPDIR", temp);
    env.remove("XDG_RUNTIME_DIR");

    const QString privat = temp + "/zev8173-" + QString::number(::geteuid());
    ASSERT_TRUE(QDir().mkdir(privat));
    ASSERT_EQ(::chown(QFile::encodeName(privat).constData(), Andere, AndereGruppe), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(privat).constData(), 0700), 0);

    QProcess p;
    p.setProcessEnvironment(env);
    p.start(ZEV_PROGRAM, {});
    ASSERT_TRUE(p.waitForStarted(5000));
    QByteArray err;
    EXPECT_TRUE(warten([&] { err += p.readAllStandardError(); return err.contains(privat.toUtf8()); }, 10000)) << err.data();
    ASSERT_TRUE(warten([&] { return QFile::exists(programm + "/DAT/KL10X49WTTI.CZG"); }, 10000));
    warten([] { return false; }, 300);
    ASSERT_EQ(p.state(), QProcess::Running) << p.exitStatus() << " " << p.exitCode();
    EXPECT_TRUE(QDir(privat).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty());

    QProcess q;
    q.setProcessEnvironment(env);
    q.start(ZEV_PROGRAM, {});
    QByteArray err2;
    EXPECT_TRUE(warten([&] { err2 += q.readAllStandardError(); return err2.contains("already runs for this folder"); }, 10000))
        << err2.data();
    ::kill(pid_t(q.processId()), SIGTERM);
    ASSERT_TRUE(q.waitForFinished(10000));
    EXPECT_EQ(q.exitCode(), 0);

    ::kill(pid_t(p.processId()), SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
}

// Ended by SIGTERM on a full disk (here a file size limit set on the running program): the
// settings files stay byte for byte as they were, the failure is on standard error and the status
// is not 0.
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
    p.setChildProcessModifier(alsProgramm);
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
    // The failed save, named by its file.
    const QByteArray err = p.readAllStandardError();
    EXPECT_TRUE(err.contains(QFile::encodeName(tmp.filePath("DAT/EST7CSB29A.I_1")))) << err.data();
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
