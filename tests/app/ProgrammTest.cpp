// The program started as its own process in an empty folder.
#include "common/Wait.h"

#include "support/Programmstart.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// CPU seconds a process has used (all its threads, user and system), to the nanosecond: its CPU
// time clock, not the clock ticks of /proc, which charge a whole tick to whoever runs at the tick.
// -1 when it cannot be read.
double cpuSeconds(qint64 pid)
{
    clockid_t uhr{};
    timespec t{};
    if (::clock_getcpuclockid(pid_t(pid), &uhr) != 0 || ::clock_gettime(uhr, &t) != 0)
        return -1;
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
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

// Stand for ordinary other users of the machine.
constexpr uid_t Andere = 65534; // nobody
constexpr gid_t AndereGruppe = 65534;
constexpr uid_t Dritte = 65533;
constexpr gid_t DritteGruppe = 65533;

// Starts the program as an ordinary user (root could open any file).
void alsBenutzerStarten(QProcess& p, uid_t uid, gid_t gid)
{
    p.start("setpriv", {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(gid), "--clear-groups",
                        "--", ZEV_PROGRAM});
}

void alsAndererStarten(QProcess& p)
{
    alsBenutzerStarten(p, Andere, AndereGruppe);
}

// A folder of one user alone.
QString ordnerVon(const QString& pfad, uid_t uid, gid_t gid)
{
    EXPECT_TRUE(QDir().mkdir(pfad)) << pfad.toStdString();
    EXPECT_EQ(::chown(QFile::encodeName(pfad).constData(), uid, gid), 0);
    EXPECT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0700), 0);
    return pfad;
}

QString ordnerDesAnderen(const QString& pfad)
{
    return ordnerVon(pfad, Andere, AndereGruppe);
}

// The child's exit status when its folder could not be mounted read-only.
constexpr int KeinEinhaengen = 77;

// The child sees `quelle` read-only at `ziel`, as a medium mounted read-only: a bind mount in a
// mount namespace of its own, which ends with it.
std::function<void()> nurLesbarEingehaengt(const QString& quelle, const QString& ziel)
{
    return [q = QFile::encodeName(quelle), z = QFile::encodeName(ziel)] {
        alsProgramm();
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(q.constData(), z.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, z.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            ::_exit(KeinEinhaengen);
    };
}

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

    // Idle it uses under 1% of a core: the processor time it used in a watch of 3 s (on a loaded
    // machine the watch may last longer than asked). A loaded machine also charges it more now and
    // then: beside a build the adapter poll, 1 to 3 ms on a quiet machine, took up to 12 ms, and
    // one watch in forty was charged about 100 ms at a single moment, of which a profiler saw no
    // work of the program. So the program is watched again when a watch finds it over, three times
    // at most, and its quietest watch counts. A program that spins, or wakes itself busily, is
    // over in each.
    QStringList messungen;
    double ruhigste = 1.0;
    for (int i = 0; i < 3 && ruhigste >= 0.01; ++i) {
        QElapsedTimer uhr;
        const double cpu0 = cpuSeconds(first.processId());
        uhr.start();
        ASSERT_GE(cpu0, 0);
        warten([] { return false; }, 3000);
        const double cpu = cpuSeconds(first.processId()) - cpu0;
        const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
        ruhigste = std::min(ruhigste, cpu / sekunden);
        messungen << QStringLiteral("%1 ms in %2 s").arg(cpu * 1000, 0, 'f', 1).arg(sekunden, 0, 'f', 2);
    }
    EXPECT_LT(ruhigste, 0.01) << "processor time: " << messungen.join(QStringLiteral(", ")).toStdString();

    // SIGTERM ends it as "Ende" does: both settings files written.
    signalisieren(first, SIGTERM);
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

    signalisieren(p, SIGTERM);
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

    signalisieren(p, SIGTERM);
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
        signalisieren(second, SIGTERM);
        ASSERT_TRUE(second.waitForFinished(10000));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_EQ(QDir(programm.filePath("DAT")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(first.state(), QProcess::Running);
    }

    signalisieren(first, SIGTERM);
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
    EXPECT_TRUE(endetVonSelbst(second));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(second.readAllStandardError().contains("already runs"));
    EXPECT_EQ(first.state(), QProcess::Running);

    signalisieren(first, SIGTERM);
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
    signalisieren(q, SIGTERM);
    ASSERT_TRUE(q.waitForFinished(10000));
    EXPECT_EQ(q.exitCode(), 0);

    signalisieren(p, SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
}

// Ended by SIGTERM on a full disk (here a file size limit set on the running program). Settings
// that the files hold already need no save: the end says nothing and its status is 0. Settings the
// end has to write (the settings file as an editor left it, its lines ended by LF alone, which the
// program writes with CR LF) cannot be written: the failure, named by its file, is on standard
// error and the status is not 0. Either way the settings files stay byte for byte as they were,
// and nothing of a save is left beside them.
TEST(Programm, EndBySignalOnAFullDiskFailsOnlyWhereItHasSomethingToSave)
{
    for (const bool lf : {false, true}) {
        SCOPED_TRACE(lf ? "the settings file with LF line ends" : "nothing to save");
        QTemporaryDir tmp;
        QDir(tmp.path()).mkdir("DAT");
        const QByteArray i1 = lf ? "English\n 1 \nUSB-Port3\n 5 \n" : "English\r\n 1 \r\nUSB-Port3\r\n 5 \r\n";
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
        signalisieren(p, SIGTERM);
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        const QByteArray err = p.readAllStandardError();
        if (lf) {
            EXPECT_NE(p.exitCode(), 0);
            // The failed save, named by its file.
            EXPECT_TRUE(err.contains(QFile::encodeName(tmp.filePath("DAT/EST7CSB29A.I_1")))) << err.data();
        } else {
            EXPECT_EQ(p.exitCode(), 0);
            EXPECT_FALSE(err.contains("EST7CSB29A.I_1") || err.contains("CHEUSB25C.I_2")) << err.data();
        }
        EXPECT_EQ(lesen(tmp.filePath("DAT/EST7CSB29A.I_1")), i1);
        EXPECT_EQ(lesen(tmp.filePath("DAT/CHEUSB25C.I_2")), i2);
        EXPECT_EQ(QDir(tmp.filePath("DAT")).entryList({"*.zevtmp-*"}, QDir::Files), QStringList{});
    }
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
    signalisieren(p, SIGTERM);
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(p.exitCode(), 0);
    // It made nothing: not even DAT, beside the file that keeps HIST from being made.
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"HIST"});
}

// Two starts at the same moment on a new program folder: the second looked for DAT before the
// other made it, and makes it after (its mkdir held until then). A folder made meanwhile is no
// failure. With the other program running, the second meets its lock, raises it and ends with
// status 0 without a word; with the folder only made, the second runs.
TEST(Programm, AFolderAnotherStartMadeMeanwhileIsNoFailure)
{
    for (const bool andererLaeuft : {true, false}) {
        SCOPED_TRACE(andererLaeuft ? "the other start runs" : "the folder only made");
        QTemporaryDir tmp, laufzeit, halt;
        const QString dat = tmp.filePath("DAT");
        const QString gehalten = halt.filePath("gehalten");
        QProcessEnvironment env = umgebung(tmp.path());
        env.insert("XDG_RUNTIME_DIR", laufzeit.path());

        QProcess second;
        QProcessEnvironment haltEnv = env;
        haltEnv.insert("LD_PRELOAD", ZEV_ORDNERHALT);
        haltEnv.insert("ZEV_HALT_ORDNER", dat);
        haltEnv.insert("ZEV_HALT_GEMELDET", gehalten);
        haltEnv.insert("ZEV_HALT_WEITER", halt.filePath("weiter"));
        second.setProcessEnvironment(haltEnv);
        second.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(second.waitForStarted(5000));
        // It found no DAT and is about to make it.
        ASSERT_TRUE(warten([&] { return QFileInfo::exists(gehalten); }, 10000));
        EXPECT_FALSE(QFileInfo::exists(dat));

        QProcess other;
        if (andererLaeuft) {
            other.setProcessEnvironment(env);
            other.start(ZEV_PROGRAM, {});
            ASSERT_TRUE(other.waitForStarted(5000));
            // It holds the lock once it listens for a second start.
            ASSERT_TRUE(warten([&] {
                return !QDir(laufzeit.path()).entryList({"zev8173-*"}, QDir::AllEntries | QDir::System).isEmpty();
            }, 10000));
        } else {
            ASSERT_TRUE(QDir().mkdir(dat));
        }
        QFile weiter(halt.filePath("weiter"));
        ASSERT_TRUE(weiter.open(QIODevice::WriteOnly));
        weiter.close();

        QByteArray err;
        if (andererLaeuft) {
            ASSERT_TRUE(endetVonSelbst(second)) << second.readAllStandardError().data();
            err = second.readAllStandardError();
            EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_EQ(other.state(), QProcess::Running);
            EXPECT_EQ(rechte(dat), 0700); // the other's
            ASSERT_TRUE(beenden(other));
            EXPECT_EQ(other.exitCode(), 0);
        } else {
            EXPECT_TRUE(warten([&] { return QDir(tmp.filePath("HIST")).exists(); }, 10000));
            warten([] { return false; }, 500); // let it settle into its event loop
            EXPECT_EQ(second.state(), QProcess::Running);
            ASSERT_TRUE(beenden(second));
            err = second.readAllStandardError();
            EXPECT_EQ(second.exitCode(), 0);
        }
        EXPECT_FALSE(err.contains("cannot be created")) << err.data();
    }
}

// A start that does not run takes away what it made. On a medium with room for a few entries (a
// tmpfs of few inodes, its root the program folder) it makes DAT and cannot make the lock file in
// it (status 3), or it makes DAT with the lock file in it and cannot make HIST (a full medium,
// status 2). It says so, and while its window waits for the operator the folder is as it found it
// and it listens for no second start.
TEST(Programm, ARefusedStartTakesAwayTheFolderItMade)
{
    struct Fall {
        const char* name;
        const char* inodes; // the root, and the entries that fit beside it
        const char* text;   // what the window says
        int status;
    };
    const Fall faelle[] = {
        {"no room for the lock file", "nr_inodes=2", "cannot be created or opened", 3},
        {"no room for HIST", "nr_inodes=3", "The folders DAT and HIST cannot be created", 2},
    };
    // In a mount namespace of this test alone, which the programs started inherit.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace here";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir tmp, laufzeit;
        const QString medium = tmp.filePath("medium");
        ASSERT_TRUE(QDir().mkdir(medium));
        if (::mount("zevtest", QFile::encodeName(medium).constData(), "tmpfs", 0,
                    (f.inodes + QByteArray(",mode=0755")).constData()) != 0)
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const auto aushaengen = qScopeGuard([&] { ::umount2(QFile::encodeName(medium).constData(), MNT_DETACH); });

        QProcess p;
        QProcessEnvironment env = umgebung(medium);
        env.insert("XDG_RUNTIME_DIR", laufzeit.path());
        p.setProcessEnvironment(env);
        p.setChildProcessModifier(alsProgramm);
        p.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(p.waitForStarted(5000));
        QByteArray err;
        EXPECT_TRUE(warten([&] { err += p.readAllStandardError(); return err.contains(f.text); }, 10000)) << err.data();
        EXPECT_EQ(p.state(), QProcess::Running);
        EXPECT_EQ(QDir(medium).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(QDir(laufzeit.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                  QStringList{});
        ASSERT_TRUE(beenden(p));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), f.status);
        EXPECT_EQ(QDir(medium).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
    }
}

// A lock file that cannot be taken keeps the program from running, and a window says why, names the
// file and what to do (the text is on standard error too): it waits for the operator and the
// program ends with status 3, having written nothing. Started as an ordinary user in a folder of
// its own; "another user's file" is one as a folder copied from another account leaves it.
TEST(Programm, ALockFileThatCannotBeTakenIsRefusedInAWindow)
{
    enum class Art { VerweisAufDatei, VerweisInsLeere, FremdNurLesbar, FremdFuerAlle, Ordner };
    struct Fall {
        const char* name;
        Art art;
        const char* rat; // what the window tells the operator to do
        bool hist;       // HIST is there (otherwise the refused start must not make it)
    };
    const Fall faelle[] = {
        {"a link to a file", Art::VerweisAufDatei, "Remove the link and start the program again.", true},
        {"a link to a file, no HIST", Art::VerweisAufDatei, "Remove the link and start the program again.", false},
        {"a link that leads nowhere", Art::VerweisInsLeere, "Remove the link and start the program again.", false},
        {"another user's file", Art::FremdNurLesbar, "Remove the file when no program runs on this folder", false},
        {"another user's file that anyone may write", Art::FremdFuerAlle,
         "Remove the file when no program runs on this folder", true},
        {"a folder in its place", Art::Ordner, "Remove it and start the program again.", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir tmp;
        ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0711), 0);
        const QString programm = ordnerDesAnderen(tmp.filePath("programm"));
        const QString anderswo = ordnerDesAnderen(tmp.filePath("anderswo"));
        const QString laufzeit = ordnerDesAnderen(tmp.filePath("laufzeit"));
        ordnerDesAnderen(programm + "/DAT");
        if (f.hist)
            ordnerDesAnderen(programm + "/HIST");
        const QString sperre = programm + "/DAT/.zev8173.lock";
        const QString ziel = anderswo + "/ziel";
        switch (f.art) {
        case Art::VerweisAufDatei: {
            QFile z(ziel);
            ASSERT_TRUE(z.open(QIODevice::WriteOnly));
            z.close();
            ASSERT_EQ(::chown(QFile::encodeName(ziel).constData(), Andere, AndereGruppe), 0);
            ASSERT_TRUE(QFile::link(ziel, sperre));
            break;
        }
        case Art::VerweisInsLeere: ASSERT_TRUE(QFile::link(ziel, sperre)); break;
        case Art::FremdNurLesbar:
        case Art::FremdFuerAlle: {
            QFile d(sperre); // made by root here: another user's
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.close();
            ASSERT_EQ(::chmod(QFile::encodeName(sperre).constData(), f.art == Art::FremdNurLesbar ? 0600 : 0666), 0);
            break;
        }
        case Art::Ordner: ordnerDesAnderen(sperre); break;
        }
        const QStringList before = QDir(programm + "/DAT").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        const QStringList ordnerVorher = QDir(programm).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

        QProcess p;
        QProcessEnvironment env = umgebung(programm);
        env.insert("XDG_RUNTIME_DIR", laufzeit);
        env.insert("TMPDIR", laufzeit);
        env.insert("HOME", anderswo);
        p.setProcessEnvironment(env);
        p.setChildProcessModifier(alsProgramm);
        alsAndererStarten(p);
        ASSERT_TRUE(p.waitForStarted(5000));
        QByteArray err;
        EXPECT_TRUE(warten([&] { err += p.readAllStandardError(); return err.contains(f.rat); }, 10000)) << err.data();
        EXPECT_TRUE(err.contains(QFile::encodeName(sperre))) << err.data();
        // The window waits for the operator: the program does not end by itself.
        warten([] { return false; }, 500);
        EXPECT_EQ(p.state(), QProcess::Running) << p.exitCode();

        ASSERT_TRUE(beenden(p));
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 3);
        EXPECT_EQ(QDir(programm + "/DAT").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        EXPECT_EQ(QDir(programm).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), ordnerVorher);
        EXPECT_EQ(QDir(programm + "/HIST").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{});
        EXPECT_EQ(QFileInfo::exists(ziel), f.art == Art::VerweisAufDatei);
        EXPECT_EQ(QFileInfo(ziel).size(), 0);
    }
}

// On a program folder that two users share, a start while the other user's program runs there does
// not run beside it: the lock file is that user's, and a program holds its lock. The window says that
// the program runs for another user, not that the file may be taken away (which would let a second
// program run); the start ends with status 0, having written nothing. Once no program holds the
// file, a start says that it may be removed.
TEST(Programm, AStartBesideAnotherUsersProgramSaysThatItRunsForThatUser)
{
    QTemporaryDir tmp;
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0711), 0);
    // The program folder with DAT and HIST, open to both users.
    const QString programm = tmp.filePath("programm");
    for (const QString& o : {programm, programm + "/DAT", programm + "/HIST"})
        ASSERT_EQ(::chmod(QFile::encodeName(ordnerVon(o, Dritte, DritteGruppe)).constData(), 0777), 0);
    const auto umgebungVon = [&](uid_t uid, gid_t gid, const QString& name) {
        const QString eigen = ordnerVon(tmp.filePath(name), uid, gid);
        QProcessEnvironment env = umgebung(programm);
        env.insert("XDG_RUNTIME_DIR", eigen);
        env.insert("TMPDIR", eigen);
        env.insert("HOME", eigen);
        return env;
    };
    const QProcessEnvironment erstEnv = umgebungVon(Dritte, DritteGruppe, "dritte");
    const QProcessEnvironment andereEnv = umgebungVon(Andere, AndereGruppe, "andere");
    const QString sperre = programm + "/DAT/.zev8173.lock";
    // A start of the other user, and what it says on standard error until `text` comes.
    const auto andererStart = [&](QProcess& p, const QByteArray& text) {
        p.setProcessEnvironment(andereEnv);
        p.setChildProcessModifier(alsProgramm);
        alsAndererStarten(p);
        QByteArray err;
        EXPECT_TRUE(warten([&] { err += p.readAllStandardError(); return err.contains(text); }, 10000)) << err.data();
        return err;
    };

    QProcess first;
    first.setProcessEnvironment(erstEnv);
    first.setChildProcessModifier(alsProgramm);
    alsBenutzerStarten(first, Dritte, DritteGruppe);
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(warten([&] { return QFile::exists(programm + "/DAT/KL10X49WTTI.CZG"); }, 10000));
    warten([] { return false; }, 500);
    ASSERT_EQ(first.state(), QProcess::Running);
    const QStringList before = QDir(programm + "/DAT").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    QProcess second;
    const QByteArray err = andererStart(second, "already runs for this folder");
    EXPECT_TRUE(err.contains("in another session or for another user")) << err.data();
    EXPECT_TRUE(err.contains(QFile::encodeName(sperre) + ": held by process " + QByteArray::number(first.processId())))
        << err.data();
    EXPECT_FALSE(err.contains("Remove the file")) << err.data();
    warten([] { return false; }, 500);
    EXPECT_EQ(second.state(), QProcess::Running); // its window waits for the operator
    ASSERT_TRUE(beenden(second));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QDir(programm + "/DAT").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first one ends; its file stays, held by no one.
    ASSERT_TRUE(beenden(first));
    EXPECT_EQ(first.exitCode(), 0);
    ASSERT_TRUE(QFile::exists(sperre));
    QProcess third;
    andererStart(third, "Remove the file when no program runs on this folder");
    ASSERT_TRUE(beenden(third));
    EXPECT_EQ(third.exitCode(), 3);
}

// A program folder on a medium mounted read-only (DAT and HIST there, with or without a lock file)
// opens: nothing there can be written by a second program either. A second start on it raises the
// first one and ends; every save that fails is named, here the settings at the end (the settings
// file as an editor left it, its lines ended by LF alone, which the end writes with CR LF: an end
// that has nothing to save cannot fail).
TEST(Programm, AReadOnlyFolderOpensAndASecondStartRaisesTheFirst)
{
    {
        QProcess probe;
        probe.setChildProcessModifier(nurLesbarEingehaengt("/", QDir::tempPath()));
        probe.start("true", {});
        ASSERT_TRUE(probe.waitForFinished(5000));
        if (probe.exitCode() == KeinEinhaengen)
            GTEST_SKIP() << "no read-only bind mount here";
    }
    enum class Sperre { Keine, Eigene, Fremde };
    struct Fall {
        const char* name;
        Sperre sperre;
    };
    const Fall faelle[] = {
        {"no lock file", Sperre::Keine},
        {"a lock file left there", Sperre::Eigene},
        {"another user's lock file", Sperre::Fremde},
    };
    const QByteArray i1 = "English\n 1 \nUSB-Port3\n 5 \n";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir tmp;
        const QString quelle = tmp.filePath("quelle"), medium = tmp.filePath("medium");
        const QString laufzeit = tmp.filePath("laufzeit");
        for (const QString& o : {quelle, quelle + "/DAT", quelle + "/HIST", medium, laufzeit})
            ASSERT_TRUE(QDir().mkdir(o));
        ASSERT_EQ(::chmod(QFile::encodeName(laufzeit).constData(), 0700), 0);
        // What a used installation holds; the lock file empty.
        const std::pair<const char*, QByteArray> dateien[] = {
            {"DAT/EST7CSB29A.I_1", i1},
            {"DAT/CHEUSB25C.I_2", "RESET     \r\n" + (QByteArray(5, ' ') + "\r\n").repeated(5)},
            {"DAT/KL10X49WTTI.CZG", QByteArray()},
            {"DAT/T4OFFSETGST.FST", QByteArray("OFF                 00:0000:00OFST0x01").repeated(4)},
            {"DAT/.zev8173.lock", QByteArray()},
        };
        for (const auto& [name, inhalt] : dateien) {
            if (f.sperre == Sperre::Keine && QByteArray(name).endsWith(".lock"))
                continue;
            QFile d(quelle + "/" + name);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(inhalt);
        }
        if (f.sperre == Sperre::Fremde) {
            ASSERT_EQ(::chown(QFile::encodeName(quelle + "/DAT/.zev8173.lock").constData(), Andere, AndereGruppe), 0);
        }
        const QStringList before = QDir(quelle + "/DAT").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QProcessEnvironment env = umgebung(medium);
        env.insert("XDG_RUNTIME_DIR", laufzeit);

        QProcess first;
        first.setProcessEnvironment(env);
        first.setChildProcessModifier(nurLesbarEingehaengt(quelle, medium));
        first.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(first.waitForStarted(5000));
        // It runs, and listens for a second start.
        ASSERT_TRUE(warten([&] { return !QDir(laufzeit).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot) ||
                                        first.state() != QProcess::Running; },
                           10000));
        ASSERT_EQ(first.state(), QProcess::Running) << first.exitCode() << first.readAllStandardError().data();
        warten([] { return false; }, 500);

        QProcess second;
        second.setProcessEnvironment(env);
        second.setChildProcessModifier(nurLesbarEingehaengt(quelle, medium));
        second.start(ZEV_PROGRAM, {});
        EXPECT_TRUE(endetVonSelbst(second));
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().data();
        EXPECT_EQ(first.state(), QProcess::Running);

        ASSERT_TRUE(beenden(first));
        EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(first.exitCode(), 0);
        const QByteArray err = first.readAllStandardError();
        EXPECT_TRUE(err.contains(QFile::encodeName(medium + "/DAT/EST7CSB29A.I_1"))) << err.data();
        EXPECT_EQ(lesen(quelle + "/DAT/EST7CSB29A.I_1"), i1);
        EXPECT_EQ(QDir(quelle + "/DAT").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
}
