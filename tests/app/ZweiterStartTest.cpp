// A second start of the program on a folder where it runs already, both started as processes of
// their own.
#include "app/F2.h"

#include "support/Bildschirm.h"
#include "support/Programmlauf.h"
#include "support/Programmstart.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QString ids(const QList<quint64>& fenster)
{
    QStringList text;
    for (quint64 id : fenster)
        text << QString::number(id);
    return text.join(QLatin1Char(' '));
}

// The centre of the lock table's key in the main window's toolbar, from the toolbar's left edge
// and top: measured on the main window of the program run here, in the style the program on the
// display is given. The keys are sized by their pictures, not by the font.
QPoint schlosstabellenTaste()
{
    QApplication::setStyle(QStringLiteral("Fusion"));
    Programmlauf lauf;
    lauf.starten();
    auto* leiste = lauf.f2().findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QWidget* taste = leiste ? leiste->widgetForAction(lauf.aktion(QStringLiteral("lock4"))) : nullptr;
    if (!taste)
        return {};
    return taste->mapTo(leiste, taste->rect().center()) + QPoint(leiste->x(), 0);
}

// The program started on the folder `dir`, without a display, in the session whose runtime folder
// is `laufzeit`.
QProcessEnvironment inSitzung(const QString& dir, const QString& laufzeit)
{
    QProcessEnvironment env = umgebung(dir);
    env.insert("XDG_RUNTIME_DIR", laufzeit);
    return env;
}

// Starts the program in `env` as `p`, and waits until it listens for a second start in the runtime
// folder `laufzeit`.
::testing::AssertionResult startetUndLauscht(QProcess& p, const QProcessEnvironment& env, const QString& laufzeit)
{
    p.setProcessEnvironment(env);
    p.start(ZEV_PROGRAM, {});
    if (!p.waitForStarted(5000))
        return ::testing::AssertionFailure() << "it did not start";
    if (!warten([&] { return lauscht(laufzeit); }, 20000))
        return ::testing::AssertionFailure() << "it does not listen";
    return ::testing::AssertionSuccess();
}

// A start in `env` that meets the running program, which answers: it raises the program's window
// and ends by itself with status 0, without a word.
::testing::AssertionResult hebtUndEndet(const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(ZEV_PROGRAM, {});
    if (!endetVonSelbst(p))
        return ::testing::AssertionFailure() << "it did not end";
    const QByteArray err = p.readAllStandardError();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 || err.contains("already runs"))
        return ::testing::AssertionFailure() << "status " << p.exitCode() << ": " << err.data();
    return ::testing::AssertionSuccess();
}

} // namespace

// The window in front of the running program: the lock table, which hides the main window, the
// port window over the main window, or a message box that waits at start before the main window
// shows. The operator has turned to another program, whose window covers them all and has the
// focus. A second start brings the window in front forward, on top of the other program and with
// the focus, and ends without a word. On an X display as on a desktop.
TEST(ZweiterStart, BringsTheWindowInFrontForward)
{
    Bildschirm schirm;
    if (!schirm.starten())
        GTEST_SKIP() << schirm.fehler().toStdString();
    const QPoint taste = schlosstabellenTaste();
    ASSERT_FALSE(taste.isNull());

    enum class Fall { Schlosstabelle, Schnittstelle, Meldung };
    const std::pair<Fall, const char*> faelle[] = {
        {Fall::Schlosstabelle, "the lock table"},
        {Fall::Schnittstelle, "the port window over the main window"},
        {Fall::Meldung, "a message box at start"},
    };
    for (const auto& [fall, name] : faelle) {
        SCOPED_TRACE(name);
        QTemporaryDir tmp, laufzeit;
        QProcessEnvironment env = schirm.umgebung(umgebung(tmp.path()));
        env.insert("XDG_RUNTIME_DIR", laufzeit.path());
        env.insert("QT_STYLE_OVERRIDE", "Fusion");
        if (fall == Fall::Meldung) {
            // Settings that name a language whose file is not there: the start says so and waits.
            ASSERT_TRUE(QDir(tmp.path()).mkdir("DAT"));
            QFile f(tmp.filePath("DAT/EST7CSB29A.I_1"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("Klingonisch\r\n 1 \r\nUSB-PORT\r\n\r\n");
        }
        QProcess first;
        first.setProcessEnvironment(env);
        first.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(first.waitForStarted(5000));
        const qint64 pid = first.processId();
        // On a loaded machine a start is slow before its window shows (loading its libraries,
        // talking to the display: beside a build a start took over 20 s once), and each look at
        // the display starts the display's tools, a second or more each there, which keep the
        // display busy while the program starts. So the start is watched without the display
        // until it listens for a second start, and only then is its window looked for; a minute
        // for both.
        const QDeadlineTimer frist(60000);
        ASSERT_TRUE(warten([&] { return lauscht(laufzeit.path()); }, int(frist.remainingTime())));
        QList<quint64> fenster;
        ASSERT_TRUE(schirm.bisZu([&] { fenster = schirm.gezeigt(pid); return !fenster.isEmpty(); }, int(frist.remainingTime())));
        const quint64 erstes = fenster.first();

        if (fall != Fall::Meldung) {
            // The menu "Datei" opens right below the menu bar, where the toolbar begins.
            schirm.klicken(erstes, 15, 8);
            ASSERT_TRUE(schirm.bisZu([&] { fenster = schirm.gezeigt(pid); return fenster.size() == 2; }, 10000));
            const quint64 menue = fenster.first();
            if (fall == Fall::Schnittstelle) {
                schirm.taste("Down");
                schirm.taste("Return");
                ASSERT_TRUE(schirm.bisZu([&] {
                    fenster = schirm.gezeigt(pid);
                    return fenster.size() == 2 && fenster.contains(erstes) && !fenster.contains(menue);
                }, 10000)) << ids(fenster).toStdString();
            } else {
                const int leisteOben = schirm.lage(menue).top() - schirm.lage(erstes).top();
                schirm.taste("Escape");
                ASSERT_TRUE(schirm.bisZu([&] { return schirm.gezeigt(pid) == QList<quint64>{erstes}; }, 10000));
                schirm.klicken(erstes, taste.x(), leisteOben + taste.y());
                // The lock table opens in the main window's place, and the main window hides.
                ASSERT_TRUE(schirm.bisZu([&] {
                    fenster = schirm.gezeigt(pid);
                    return fenster.size() == 1 && fenster.first() != erstes;
                }, 10000)) << ids(fenster).toStdString();
            }
        }
        const quint64 vorn = schirm.gezeigt(pid).value(0);
        ASSERT_NE(vorn, 0u);
        if (fall == Fall::Schnittstelle) {
            ASSERT_NE(vorn, erstes);
        }
        // The new window gets the focus, as a desktop gives it (this display has no window manager).
        schirm.nachVorn(vorn);
        ASSERT_TRUE(schirm.bisZu([&] { return schirm.fokus() == vorn; }, 10000));

        const quint64 decke = schirm.abdecken();
        ASSERT_NE(decke, 0u);
        ASSERT_TRUE(schirm.bisZu([&] { return schirm.fokus() == decke && schirm.gezeigt().value(0) == decke; }, 10000));

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(endetVonSelbst(second));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        EXPECT_FALSE(second.readAllStandardError().contains("already runs"));

        QList<quint64> oben;
        quint64 fokus = 0;
        EXPECT_TRUE(schirm.bisZu([&] {
            oben = schirm.gezeigt();
            fokus = schirm.fokus();
            return oben.value(0) == vorn && fokus == vorn;
        }, 10000)) << "in front " << vorn << ", shown topmost first " << ids(oben).toStdString() << ", focus " << fokus;
        EXPECT_EQ(first.state(), QProcess::Running);
        ASSERT_TRUE(beenden(first));
    }
}

// A process of the same user holds connections to the running program that send nothing, as many
// as the program serves at a time. A second start meanwhile is answered all the same: it raises the
// window and ends by itself without a word, rather than calling the running program hung after its
// wait; the running program goes on.
TEST(ZweiterStart, IsAnsweredWhileSilentConnectionsHoldEveryPlace)
{
    QTemporaryDir tmp, laufzeit;
    const QProcessEnvironment env = inSitzung(tmp.path(), laufzeit.path());
    QProcess first;
    ASSERT_TRUE(startetUndLauscht(first, env, laufzeit.path()));
    const QString socket = laufzeit.filePath(QDir(laufzeit.path()).entryList({"zev8173-*"}, QDir::System).value(0));

    std::vector<std::unique_ptr<QLocalSocket>> stumm;
    for (int i = 0; i < 8; ++i) {
        stumm.push_back(std::make_unique<QLocalSocket>());
        stumm.back()->connectToServer(socket);
        ASSERT_TRUE(stumm.back()->waitForConnected(5000)) << i;
    }
    // The running program takes them in meanwhile.
    warten([] { return false; }, 500);

    EXPECT_TRUE(hebtUndEndet(env));
    EXPECT_EQ(first.state(), QProcess::Running);
    ASSERT_TRUE(beenden(first));
    EXPECT_EQ(first.exitCode(), 0);
}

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
        const QProcessEnvironment env = inSitzung(tmp.path(), laufzeit.path());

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
                return QDir(tmp.filePath("HIST")).exists() && lauscht(laufzeit.path());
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

// A first program that is frozen (stopped, as a debugger holds it) still has a second start's
// connection accepted, by the system, but cannot answer it. The second start waits for the answer,
// 10 s at most, then says in a window that it cannot reach the running program, which may hang, and
// how to end it, and does not run.
// Thawed, the first one runs on and raises its window for a later start.
TEST(ZweiterStart, AFrozenFirstProgramIsSaidToBeOutOfReach)
{
    QTemporaryDir tmp, laufzeit;
    const QProcessEnvironment env = inSitzung(tmp.path(), laufzeit.path());
    QProcess first;
    ASSERT_TRUE(startetUndLauscht(first, env, laufzeit.path()));
    ASSERT_TRUE(hebtUndEndet(env)); // it answers
    const QStringList dateien = QDir(tmp.filePath("DAT")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    signalisieren(first, SIGSTOP);
    auto auftauen = qScopeGuard([&] { signalisieren(first, SIGCONT); });
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(ZEV_PROGRAM, {});
    QByteArray err;
    EXPECT_TRUE(warten([&] { err += second.readAllStandardError(); return err.contains("cannot be reached from here"); }, 20000))
        << err.data();
    EXPECT_TRUE(err.contains("no answer within 10 s")) << err.data();
    // It may hang: the message says how to end it, by its process.
    EXPECT_TRUE(err.contains("may be hung")) << err.data();
    EXPECT_TRUE(err.contains("\n    kill -9 " + QByteArray::number(first.processId()) + "\n")) << err.data();
    // Its window waits for the operator.
    warten([] { return false; }, 500);
    EXPECT_EQ(second.state(), QProcess::Running);
    ASSERT_TRUE(beenden(second));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(QDir(tmp.filePath("DAT")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), dateien);

    signalisieren(first, SIGCONT);
    EXPECT_TRUE(hebtUndEndet(env));
    EXPECT_EQ(first.state(), QProcess::Running);
    ASSERT_TRUE(beenden(first));
    EXPECT_EQ(first.exitCode(), 0);
}

// A first program that is ending (its end save held there, as a slow medium may hold it) raises no
// window any more: it still holds the lock while it saves. A second start meanwhile waits for it to
// end, and then runs in its place, so that a program runs, as the operator asked. When the end takes
// longer than the wait (10 s), the second start says that the program is ending and is to be
// started again once it has ended, rather than that it cannot be reached; it waits for the
// operator, and runs nothing. Either way, waiting, it writes nothing else to the terminal.
TEST(ZweiterStart, AStartWhileTheFirstEndsRunsOnceItHasEnded)
{
    for (const bool langsam : {false, true}) {
        SCOPED_TRACE(langsam ? "the end takes longer than the wait" : "the end is over within the wait");
        QTemporaryDir tmp, laufzeit, halt;
        const QProcessEnvironment env = inSitzung(tmp.path(), laufzeit.path());
        QProcess first;
        QProcessEnvironment haltEnv = env;
        haltEnv.insert("LD_PRELOAD", ZEV_ORDNERHALT);
        haltEnv.insert("ZEV_HALT_UMBENENNEN", tmp.filePath("DAT/EST7CSB29A.I_1"));
        haltEnv.insert("ZEV_HALT_GEMELDET", halt.filePath("gehalten"));
        haltEnv.insert("ZEV_HALT_WEITER", halt.filePath("weiter"));
        first.setProcessEnvironment(haltEnv);
        first.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(first.waitForStarted(5000));
        ASSERT_TRUE(warten([&] { return lauscht(laufzeit.path()); }, 10000));
        ASSERT_TRUE(hebtUndEndet(env)); // it runs, and answers

        signalisieren(first, SIGTERM);
        ASSERT_TRUE(warten([&] { return QFileInfo::exists(halt.filePath("gehalten")); }, 10000));
        EXPECT_FALSE(lauscht(laufzeit.path())); // it has stopped listening
        QProcess second;
        second.setProcessEnvironment(env);
        second.start(ZEV_PROGRAM, {});
        ASSERT_TRUE(second.waitForStarted(5000));
        QByteArray err;
        if (langsam) {
            EXPECT_TRUE(warten([&] { err += second.readAllStandardError(); return err.contains("Start it again once it has ended"); }, 30000))
                << err.data();
            EXPECT_TRUE(err.contains("is just ending")) << err.data();
            EXPECT_TRUE(err.contains(QByteArray::number(first.processId()))) << err.data();
            // Its window waits for the operator.
            warten([] { return false; }, 500);
            EXPECT_EQ(second.state(), QProcess::Running);
            ASSERT_TRUE(beenden(second));
            EXPECT_EQ(second.exitCode(), 0);
            EXPECT_FALSE(lauscht(laufzeit.path())); // it did not run
        } else {
            warten([] { return false; }, 2000);
            EXPECT_EQ(second.state(), QProcess::Running); // it waits
        }
        EXPECT_EQ(first.state(), QProcess::Running);
        {
            QFile weiter(halt.filePath("weiter"));
            ASSERT_TRUE(weiter.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(first.waitForFinished(10000));
        EXPECT_EQ(first.exitCode(), 0);
        EXPECT_TRUE(QFile::exists(tmp.filePath("DAT/EST7CSB29A.I_1")));

        if (!langsam) {
            // The second runs: it listens, and a later start is raised by it and ends without a word.
            ASSERT_TRUE(warten([&] { return lauscht(laufzeit.path()); }, 10000));
            EXPECT_TRUE(hebtUndEndet(env));
            EXPECT_EQ(second.state(), QProcess::Running);
            ASSERT_TRUE(beenden(second));
            EXPECT_EQ(second.exitCode(), 0);
        }
        err += second.readAllStandardError();
        EXPECT_FALSE(err.contains("already runs")) << err.data();
        EXPECT_FALSE(err.contains("cannot be reached")) << err.data();
        EXPECT_FALSE(err.contains("QIODevice")) << err.data();
    }
}
