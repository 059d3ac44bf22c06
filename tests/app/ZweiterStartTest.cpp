// A second start of the program on a folder where it runs already, both started as processes of
// their own.
#include "support/Programmstart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A first start that holds the lock but does not listen yet (held there, as a loaded machine may
// hold it, for 3 s) is starting, not running in another session. A second start of the same
// session waits for it: once the first listens it is brought forward and the second ends without
// a word; when the first ends instead, the second runs. A start from another session (another
// runtime folder) meanwhile says so at once.
TEST(ZweiterStart, InTheSameSessionItWaitsForAFirstStartThatIsStarting)
{
    for (const bool ersterEndet : {false, true}) {
        SCOPED_TRACE(ersterEndet ? "the first ends before it listens" : "the first goes on");
        QTemporaryDir tmp, laufzeit, anderswo, halt;
        ASSERT_TRUE(QDir(tmp.path()).mkdir("DAT"));
        QProcessEnvironment env = umgebung(tmp.path());
        env.insert("XDG_RUNTIME_DIR", laufzeit.path());

        QProcess first;
        QProcessEnvironment haltEnv = env;
        haltEnv.insert("LD_PRELOAD", ZEV_ORDNERHALT);
        haltEnv.insert("ZEV_HALT_SPERRE", QFileInfo(tmp.filePath("DAT")).canonicalFilePath() + "/.zev8173.lock");
        haltEnv.insert("ZEV_HALT_GEMELDET", halt.filePath("gehalten"));
        haltEnv.insert("ZEV_HALT_WEITER", halt.filePath("weiter"));
        first.setProcessEnvironment(haltEnv);
        first.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(first.waitForStarted(5000));
        ASSERT_TRUE(warten([&] { return QFileInfo::exists(halt.filePath("gehalten")); }, 10000));

        QProcess fremd;
        QProcessEnvironment fremdEnv = env;
        fremdEnv.insert("XDG_RUNTIME_DIR", anderswo.path());
        fremd.setProcessEnvironment(fremdEnv);
        fremd.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(fremd.waitForStarted(5000));
        QByteArray fremdErr;
        EXPECT_TRUE(warten([&] { fremdErr += fremd.readAllStandardError(); return fremdErr.contains("in another session"); }, 5000))
            << fremdErr.data();
        // Its message box waits for the operator.
        ASSERT_TRUE(beenden(fremd));
        EXPECT_EQ(fremd.exitCode(), 0);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(second.waitForStarted(5000));
        warten([] { return false; }, 3000);
        if (ersterEndet) {
            first.kill();
            ASSERT_TRUE(first.waitForFinished(10000));
        } else {
            QFile weiter(halt.filePath("weiter"));
            ASSERT_TRUE(weiter.open(QIODevice::WriteOnly));
        }

        if (ersterEndet) {
            // The second runs in its place: it makes HIST and listens for a later start.
            EXPECT_TRUE(warten([&] {
                return QDir(tmp.filePath("HIST")).exists() &&
                       !QDir(laufzeit.path()).entryList({"zev8173-*"}, QDir::AllEntries | QDir::System).isEmpty();
            }, 10000));
            warten([] { return false; }, 300);
            EXPECT_EQ(second.state(), QProcess::Running);
            ASSERT_TRUE(beenden(second));
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_FALSE(second.readAllStandardError().contains("already runs"));
        } else {
            ASSERT_TRUE(endetVonSelbst(second));
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_FALSE(second.readAllStandardError().contains("already runs"));
            EXPECT_EQ(first.state(), QProcess::Running);
            ASSERT_TRUE(beenden(first));
            EXPECT_EQ(first.exitCode(), 0);
        }
    }
}
