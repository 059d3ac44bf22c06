#include "common/SingleInstance.h"
#include "common/Wait.h"

#include "support/Warten.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the lifetime of the object (unset when `wert` is null).
struct Umgebung {
    Umgebung(const char* name, const QString& wert) : m_name(name), m_alt(qgetenv(name)), m_hatte(qEnvironmentVariableIsSet(name))
    {
        if (wert.isNull())
            qunsetenv(name);
        else
            qputenv(name, QFile::encodeName(wert));
    }
    ~Umgebung()
    {
        if (m_hatte)
            qputenv(m_name, m_alt);
        else
            qunsetenv(m_name);
    }
    const char* m_name;
    QByteArray m_alt;
    bool m_hatte;
};

using E = SingleInstance::Ergebnis;

// The program folder as the start-up has it when it asks for the lock: DAT and HIST made.
AppPaths ordner(const QString& pfad)
{
    AppPaths p(pfad);
    EXPECT_TRUE(p.createFolders()) << pfad.toStdString();
    return p;
}

// A runtime folder of this user alone.
QString laufzeit(const QTemporaryDir& tmp, const QString& name)
{
    const QString pfad = tmp.filePath(name);
    EXPECT_TRUE(QDir().mkdir(pfad));
    EXPECT_EQ(::chmod(QFile::encodeName(pfad).constData(), 0700), 0);
    return pfad;
}

int rechte(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QStringList eintraege(const QString& pfad)
{
    return QDir(pfad).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The numbers of this process's open file descriptors.
QList<int> offeneDateien()
{
    QList<int> nummern;
    for (const QString& n : eintraege(QStringLiteral("/proc/self/fd")))
        nummern << n.toInt();
    std::sort(nummern.begin(), nummern.end());
    return nummern;
}

// Asks the program listening under `name` to raise its window, as a second start does; its answer.
QByteArray anfragen(const QString& name)
{
    QLocalSocket s;
    s.connectToServer(name);
    if (!s.waitForConnected(5000))
        return "<no connection>";
    s.write("raise\n");
    QByteArray antwort;
    Wait::onTimeBase(10, [&](int ms) {
        antwort += s.readAll();
        return antwort.endsWith('\n') || s.state() == QLocalSocket::UnconnectedState || ms > 5000;
    });
    return antwort;
}

// Qt's messages (warnings, such as a read from a socket that is not open) while it is installed.
struct QtMeldungen {
    QtMeldungen() { s_liste = &liste; s_vorher = qInstallMessageHandler(&QtMeldungen::nehmen); }
    ~QtMeldungen()
    {
        qInstallMessageHandler(s_vorher);
        s_liste = nullptr;
    }
    static void nehmen(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        if (s_liste)
            *s_liste << text;
    }
    QStringList liste;
    static inline QStringList* s_liste = nullptr;
    static inline QtMessageHandler s_vorher = nullptr;
};

} // namespace

TEST(SingleInstance, SecondStartInTheSameFolderRaisesTheFirst)
{
    QTemporaryDir a, b, links;
    SingleInstance first(ordner(a.path()));
    ASSERT_EQ(first.acquire(), E::Erhalten) << first.fehler().toStdString();
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });

    SingleInstance other(ordner(b.path()));
    EXPECT_EQ(other.acquire(), E::Erhalten); // another folder is another program

    const QStringList before = eintraege(a.filePath("DAT"));
    SingleInstance second(ordner(a.path()));
    EXPECT_EQ(second.acquire(), E::LaeuftSchon);
    Wait::onTimeBase(10, [&](int ms) { return raised > 0 || ms > 5000; });
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(eintraege(a.filePath("DAT")), before);

    // The same folder through a link, or with a trailing "/", is the same program.
    const QString link = links.filePath("verweis");
    ASSERT_TRUE(QFile::link(a.path(), link));
    for (const QString& pfad : {link, link + "/", a.path() + "/./"}) {
        SingleInstance third(ordner(pfad));
        EXPECT_EQ(third.acquire(), E::LaeuftSchon) << pfad.toStdString();
    }
}

// The folder decides, not the environment: the lock lies in DAT, a file of the user alone that
// the program lists and reads nowhere; the runtime folder holds only the socket that raises the
// first window. A start with another runtime folder does not run beside the first one; it cannot
// tell it to come to the front: the first one runs in another session, and it names it.
TEST(SingleInstance, TheFolderDecidesWhateverTheRuntimeFolder)
{
    QTemporaryDir tmp, programm;
    const QString lauf1 = laufzeit(tmp, "lauf1"), lauf2 = laufzeit(tmp, "lauf2");
    const QString temp1 = laufzeit(tmp, "temp1"), temp2 = laufzeit(tmp, "temp2");
    const QString sperre = programm.filePath("DAT/" + SingleInstance::Sperrdatei);

    std::optional<Umgebung> xdg(std::in_place, "XDG_RUNTIME_DIR", lauf1);
    std::optional<Umgebung> tmpdir(std::in_place, "TMPDIR", temp1);
    std::optional<SingleInstance> first(std::in_place, ordner(programm.path()));
    ASSERT_EQ(first->acquire(), E::Erhalten) << first->fehler().toStdString();
    EXPECT_TRUE(first->fehler().isEmpty());
    EXPECT_EQ(rechte(sperre), 0600);
    EXPECT_EQ(QFile(sperre).size(), 0);
    EXPECT_EQ(QDir(programm.filePath("DAT")).entryList(QDir::Files), QStringList{}); // hidden from listings
    EXPECT_EQ(eintraege(lauf1).size(), 1); // the socket
    EXPECT_TRUE(eintraege(temp1).isEmpty());

    struct Fall {
        const char* name;
        QString xdg, tmpdir;
    };
    const Fall faelle[] = {
        {"another XDG_RUNTIME_DIR", lauf2, temp1},
        {"no XDG_RUNTIME_DIR, another TMPDIR", QString(), temp2},
    };
    const QStringList before = eintraege(programm.filePath("DAT"));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        xdg.emplace("XDG_RUNTIME_DIR", f.xdg);
        tmpdir.emplace("TMPDIR", f.tmpdir);
        SingleInstance second(ordner(programm.path()));
        EXPECT_EQ(second.acquire(), E::AndereSitzung);
        EXPECT_TRUE(second.fehler().startsWith(QStringLiteral("process %1").arg(::getpid()))) << second.fehler().toStdString();
        EXPECT_EQ(eintraege(programm.filePath("DAT")), before);
    }

    // Once the first one has ended, the folder is free again; its lock file stays.
    first.reset();
    SingleInstance next(ordner(programm.path()));
    EXPECT_EQ(next.acquire(), E::Erhalten);
    EXPECT_TRUE(QFile::exists(sperre));
}

// A connection that sends no request, or never the whole of it, is ended by the running program
// when a second start's wait (10 s) is over, and its file handle goes with it. The program holds
// only a few such connections at a time (a new one ends the one silent longest), so that however
// many of them come, they do not use up its file handles and do not end its listening: a second
// start is answered. Here under a limit of file handles a few more than the test's own, and with
// every wait scaled to a hundredth.
TEST(SingleInstance, ASilentConnectionIsEndedAfterTheWaitAndManyDoNotStopTheListening)
{
    QTemporaryDir tmp, programm;
    Umgebung xdg("XDG_RUNTIME_DIR", laufzeit(tmp, "lauf"));
    const auto skala = qScopeGuard([] { Wait::setTimeScale(1.0); });
    Wait::setTimeScale(0.01);
    SingleInstance first(ordner(programm.path()));
    ASSERT_EQ(first.acquire(), E::Erhalten) << first.fehler().toStdString();
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    const QString name = first.socketName();
    const QList<int> vorher = offeneDateien();

    for (const QByteArray& gesendet : {QByteArray(), QByteArray("rai")}) {
        SCOPED_TRACE(gesendet.isEmpty() ? "nothing sent" : "part of the request sent");
        QLocalSocket s;
        s.connectToServer(name);
        ASSERT_TRUE(s.waitForConnected(5000));
        s.write(gesendet);
        EXPECT_TRUE(warten([&] { return s.state() == QLocalSocket::UnconnectedState; }, 5000));
        EXPECT_EQ(s.readAll(), QByteArray());
    }
    EXPECT_EQ(raised, 0);

    {
        // Forty connections that send nothing, all of them accepted by the system at once, with
        // twenty file handles left for the running program.
        std::vector<std::unique_ptr<QLocalSocket>> stumm;
        for (int i = 0; i < 40; ++i) {
            stumm.push_back(std::make_unique<QLocalSocket>());
            stumm.back()->connectToServer(name);
        }
        struct rlimit alt {};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &alt), 0);
        const auto zurueck = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &alt); });
        // A new file handle takes the lowest free number: the limit leaves twenty of them free.
        const QList<int> offenNun = offeneDateien();
        int grenze = 0;
        for (int frei = 0; frei < 20; ++grenze)
            frei += offenNun.contains(grenze) ? 0 : 1;
        struct rlimit knapp = alt;
        knapp.rlim_cur = rlim_t(grenze);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &knapp), 0);
        const auto offen = [&] {
            return std::count_if(stumm.begin(), stumm.end(),
                                 [](const auto& s) { return s->state() != QLocalSocket::UnconnectedState; });
        };
        EXPECT_TRUE(warten([&] { return offen() == 0; }, 10000)) << offen() << " still open";
        EXPECT_FALSE(first.socketName().isEmpty()) << "it stopped listening";
        EXPECT_EQ(anfragen(name), QByteArray("raised\n"));
        EXPECT_EQ(raised, 1);
    }
    // The program's side of every connection is closed.
    warten([&] { return offeneDateien() == vorher; }, 2000);
    EXPECT_EQ(offeneDateien(), vorher);
}

// Connections that send nothing hold every place the running program serves, and one more sends a
// flood (50 MB), from a sender of its own that sends on as fast as it is taken. The program reads no
// more of it than a request's worth, also while it takes its time to raise its window (half a
// second here): the rest stays with the sender, which can hand over no more than the system's
// buffers for the connection hold. A flood that begins with the request has it answered, one that
// does not raises nothing; after either, a second start is answered.
TEST(SingleInstance, AFloodIsNotTakenInWhileSilentConnectionsHoldEveryPlace)
{
    QTemporaryDir tmp, programm;
    Umgebung xdg("XDG_RUNTIME_DIR", laufzeit(tmp, "lauf"));
    SingleInstance first(ordner(programm.path()));
    ASSERT_EQ(first.acquire(), E::Erhalten) << first.fehler().toStdString();
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] {
        ++raised;
        warten([] { return false; }, 500);
    });
    const QByteArray name = QFile::encodeName(first.socketName());

    std::vector<std::unique_ptr<QLocalSocket>> stumm;
    const auto stummHalten = [&] {
        std::erase_if(stumm, [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
        while (stumm.size() < 8) {
            stumm.push_back(std::make_unique<QLocalSocket>());
            stumm.back()->connectToServer(first.socketName());
            EXPECT_TRUE(stumm.back()->waitForConnected(5000));
        }
        warten([] { return false; }, 200); // the program takes them in
    };

    struct Fall {
        const char* name;
        QByteArray anfang; // before the flood
        int raised;
    };
    const Fall faelle[] = {
        {"a flood", QByteArray(), 0},
        {"the request and a flood", QByteArray("raise\n"), 1},
    };
    constexpr qint64 Flut = qint64(50) << 20;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        raised = 0;
        stummHalten();
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        ASSERT_GE(fd, 0);
        const auto zu = qScopeGuard([fd] { ::close(fd); });
        sockaddr_un adresse {};
        adresse.sun_family = AF_UNIX;
        ASSERT_LT(size_t(name.size()), sizeof adresse.sun_path);
        std::memcpy(adresse.sun_path, name.constData(), size_t(name.size()));
        ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0) << std::strerror(errno);
        int puffer = 0;
        socklen_t laenge = sizeof puffer;
        ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_SNDBUF, &puffer, &laenge), 0);
        // A send that nothing is taken from for 2 s ends the flood.
        const timeval still {2, 0};
        ASSERT_EQ(::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &still, sizeof still), 0);

        // Sent until the whole flood is gone, the program ends the connection, or it takes nothing
        // more; the program's event loop runs meanwhile.
        std::atomic<qint64> gesendet = 0;
        std::atomic<bool> fertig = false;
        std::thread sender([&] {
            const QByteArray block = f.anfang + QByteArray(1 << 16, 'x');
            while (gesendet < Flut) {
                const qint64 ab = gesendet < block.size() ? gesendet.load() : f.anfang.size();
                const ssize_t n = ::send(fd, block.constData() + ab, size_t(block.size() - ab), MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                gesendet += n;
            }
            fertig = true;
        });
        const bool beendet = warten([&] { return fertig.load(); }, 60000);
        if (!beendet)
            ::shutdown(fd, SHUT_RDWR);
        sender.join();
        ASSERT_TRUE(beendet);
        EXPECT_LE(gesendet, 2 * qint64(puffer)) << "the program took in " << gesendet << " bytes";
        warten([&] { return raised >= f.raised; }, 2000);
        EXPECT_EQ(raised, f.raised);

        stummHalten();
        EXPECT_EQ(anfragen(first.socketName()), QByteArray("raised\n"));
    }
}

// The running program answers a second start's request once it has raised its window, and nothing
// else: whatever else comes over its socket raises nothing, gets no answer and ends the connection,
// and one connection raises the window once.
TEST(SingleInstance, TheFirstAnswersTheRequestToRaiseAndNothingElse)
{
    QTemporaryDir tmp, programm;
    const QString lauf = laufzeit(tmp, "lauf");
    Umgebung xdg("XDG_RUNTIME_DIR", lauf);
    SingleInstance first(ordner(programm.path()));
    ASSERT_EQ(first.acquire(), E::Erhalten) << first.fehler().toStdString();
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });
    const QStringList sockets = QDir(lauf).entryList(QDir::System);
    ASSERT_EQ(sockets.size(), 1);
    const QString name = lauf + "/" + sockets.first();

    struct Fall {
        const char* name;
        QList<QByteArray> teile; // sent one after the other
        int raised;
        QByteArray antwort;
    };
    const Fall faelle[] = {
        {"the request", {"raise\n"}, 1, "raised\n"},
        {"the request in pieces", {"ra", "ise", "\n"}, 1, "raised\n"},
        {"the request three times over", {"raise\nraise\nraise\n"}, 1, "raised\n"},
        {"another word", {"hello\n"}, 0, ""},
        {"the request with more in its line", {"raise the alarm\n"}, 0, ""},
        {"a flood of bytes", {QByteArray(1 << 20, 'r')}, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        raised = 0;
        QLocalSocket s;
        s.connectToServer(name);
        ASSERT_TRUE(s.waitForConnected(5000));
        for (const QByteArray& teil : f.teile) {
            s.write(teil);
            Wait::onTimeBase(10, [](int ms) { return ms >= 50; });
        }
        QByteArray antwort;
        // The running program ends the connection.
        EXPECT_TRUE(Wait::onTimeBase(10, [&](int ms) {
            antwort += s.readAll();
            return s.state() == QLocalSocket::UnconnectedState || ms > 5000;
        }) <= 5000);
        antwort += s.readAll();
        EXPECT_EQ(raised, f.raised);
        EXPECT_EQ(antwort, f.antwort);
    }
}

// A second start takes the running program's answer, and that alone, for a raised window. In the
// running program's place here: the lock held, and a server under its socket's name that does
// what a running program may do. One that does not answer (frozen) or answers otherwise is not
// reached, after the wait; one that ends the connection unanswered may be ending: the second start
// waits, and runs once the lock is let go; held still after the wait, without the mark of an end,
// it is out of reach.
TEST(SingleInstance, ASecondStartWaitsForTheRunningProgramsAnswer)
{
    enum class Art { Antwortet, Schweigt, AntwortetAnders, EndetUndGibtFrei, EndetNicht };
    struct Fall {
        const char* name;
        Art art;
        E ergebnis;
        const char* grund; // in fehler()
    };
    const Fall faelle[] = {
        {"it answers", Art::Antwortet, E::LaeuftSchon, ""},
        {"it does not answer", Art::Schweigt, E::NichtErreicht, "no answer within 10 s"},
        {"it answers with something else", Art::AntwortetAnders, E::NichtErreicht, "answered with something else"},
        {"it ends the connection and lets the lock go", Art::EndetUndGibtFrei, E::Erhalten, ""},
        {"it ends the connection and keeps the lock", Art::EndetNicht, E::NichtErreicht, ""},
    };
    const auto skala = qScopeGuard([] { Wait::setTimeScale(1.0); });
    Wait::setTimeScale(0.01); // the wait of 10 s in 0.1 s
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir programm;
        QString name;
        {
            SingleInstance vorher(ordner(programm.path()));
            ASSERT_EQ(vorher.acquire(), E::Erhalten) << vorher.fehler().toStdString();
            name = vorher.socketName();
            ASSERT_FALSE(name.isEmpty());
        }
        // The lock held, and the server below in the place of the program's own.
        std::optional<QFile> first(std::in_place, programm.filePath("DAT/" + SingleInstance::Sperrdatei));
        ASSERT_TRUE(first->open(QIODevice::ReadWrite));
        ASSERT_EQ(::flock(first->handle(), LOCK_EX | LOCK_NB), 0);

        QLocalServer server;
        ASSERT_TRUE(server.listen(name)) << server.errorString().toStdString();
        int verbindungen = 0;
        QObject::connect(&server, &QLocalServer::newConnection, [&] {
            while (QLocalSocket* s = server.nextPendingConnection()) {
                ++verbindungen;
                QObject::connect(s, &QLocalSocket::readyRead, s, [&, s] {
                    if (s->readAll() != "raise\n")
                        return;
                    switch (f.art) {
                    case Art::Antwortet: s->write("raised\n"); break;
                    case Art::AntwortetAnders: s->write("raise\n"); break;
                    case Art::Schweigt: break;
                    case Art::EndetUndGibtFrei: first.reset(); [[fallthrough]];
                    case Art::EndetNicht: s->abort(); break;
                    }
                });
            }
        });
        SingleInstance second(ordner(programm.path()));
        EXPECT_EQ(second.acquire(), f.ergebnis);
        EXPECT_TRUE(second.fehler().contains(f.grund)) << second.fehler().toStdString();
        EXPECT_GE(verbindungen, 1);
    }
}

// A first program of the same session that holds the lock and does not listen: one that is ending
// (it has stopped listening and saves meanwhile) and one that hangs before it listens. A second
// start waits for each; when the wait is over and the first still holds the lock, the ending one is
// said to be ending, the other one out of reach, with its process. Meanwhile the second start
// writes nothing to the terminal (no read of a socket that never connected). Once the first is
// gone, a start runs.
TEST(SingleInstance, ASecondStartTellsAnEndingFirstFromOneOutOfReach)
{
    // The runtime folder is the test's own: the lock's holder is judged by its environment at start.
    const auto skala = qScopeGuard([] { Wait::setTimeScale(1.0); });
    Wait::setTimeScale(0.01); // the wait of 10 s in 0.1 s
    for (const bool endet : {true, false}) {
        SCOPED_TRACE(endet ? "the first is ending" : "the first hangs before it listens");
        QTemporaryDir programm;
        const AppPaths pfade = ordner(programm.path());
        std::optional<SingleInstance> first;
        std::optional<QFile> sperre;
        if (endet) {
            first.emplace(pfade);
            ASSERT_EQ(first->acquire(), E::Erhalten) << first->fehler().toStdString();
            first->endet();
        } else {
            // The lock held, as the first start takes it before it listens.
            sperre.emplace(programm.filePath("DAT/" + SingleInstance::Sperrdatei));
            ASSERT_TRUE(sperre->open(QIODevice::ReadWrite));
            ASSERT_EQ(::flock(sperre->handle(), LOCK_EX | LOCK_NB), 0);
        }
        std::optional<QtMeldungen> meldungen(std::in_place);
        SingleInstance second(pfade);
        EXPECT_EQ(second.acquire(), endet ? E::Endet : E::NichtErreicht) << second.fehler().toStdString();
        EXPECT_EQ(second.inhaber(), ::getpid());
        EXPECT_EQ(meldungen->liste.join('\n').toStdString(), "");
        meldungen.reset();

        first.reset();
        sperre.reset();
        SingleInstance next(pfade);
        EXPECT_EQ(next.acquire(), E::Erhalten) << next.fehler().toStdString();
    }
}

// A runtime folder that cannot be used (open to others) leaves the first start without its socket,
// not unguarded: it runs and says why its window cannot be raised; a second start does not run.
TEST(SingleInstance, WithoutAUsableRuntimeFolderTheFolderStillGuards)
{
    QTemporaryDir tmp, programm;
    const QString temp = laufzeit(tmp, "temp");
    const QString offen = temp + "/zev8173-" + QString::number(::geteuid());
    ASSERT_TRUE(QDir().mkdir(offen));
    ASSERT_EQ(::chmod(QFile::encodeName(offen).constData(), 0777), 0);
    Umgebung xdg("XDG_RUNTIME_DIR", QString());
    Umgebung tmpdir("TMPDIR", temp);

    SingleInstance first(ordner(programm.path()));
    EXPECT_EQ(first.acquire(), E::Erhalten);
    EXPECT_TRUE(first.fehler().contains(offen)) << first.fehler().toStdString();
    EXPECT_TRUE(eintraege(offen).isEmpty());
    SingleInstance second(ordner(programm.path()));
    EXPECT_EQ(second.acquire(), E::NichtErreicht);
    EXPECT_TRUE(second.fehler().contains(offen)) << second.fehler().toStdString();
}

// A first start in a folder that does not exist yet, below a linked parent: the folder made, the
// lock and the socket are those of the folder the link leads to, which a start by the real path
// meets.
TEST(SingleInstance, AFolderMadeThroughALinkIsTheSameProgram)
{
    QTemporaryDir tmp;
    const QString echt = tmp.filePath("echt");
    ASSERT_TRUE(QDir().mkdir(echt));
    ASSERT_TRUE(QFile::link(echt, tmp.filePath("verweis")));
    ASSERT_FALSE(QFile::exists(echt + "/programm"));
    SingleInstance first(ordner(tmp.filePath("verweis/programm")));
    ASSERT_EQ(first.acquire(), E::Erhalten) << first.fehler().toStdString();
    int raised = 0;
    QObject::connect(&first, &SingleInstance::raiseRequested, [&] { ++raised; });

    SingleInstance second(ordner(echt + "/programm"));
    EXPECT_EQ(second.acquire(), E::LaeuftSchon) << second.fehler().toStdString();
    Wait::onTimeBase(10, [&](int ms) { return raised > 0 || ms > 5000; });
    EXPECT_EQ(raised, 1);
}

// A lock file that cannot be taken is refused, with its path and what keeps it from being taken:
// a link (followed nowhere), a folder in its place, another user's file (here even for root, who
// could open it), or one that cannot be opened at all.
TEST(SingleInstance, ALockFileThatCannotBeTakenIsNamedWithItsReason)
{
    using G = SingleInstance::Sperrgrund;
    struct Fall {
        const char* name;
        G grund;
        std::function<void(const QString& sperre, const QString& anderswo)> anlegen;
    };
    const auto datei = [](const QString& pfad) {
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    };
    const Fall faelle[] = {
        {"a link to a file", G::Verweis,
         [&](const QString& sperre, const QString& anderswo) {
             datei(anderswo + "/ziel");
             EXPECT_TRUE(QFile::link(anderswo + "/ziel", sperre));
         }},
        {"a link that leads nowhere", G::Verweis,
         [](const QString& sperre, const QString& anderswo) { EXPECT_TRUE(QFile::link(anderswo + "/nichts", sperre)); }},
        {"a folder in its place", G::KeineDatei, [](const QString& sperre, const QString&) { EXPECT_TRUE(QDir().mkdir(sperre)); }},
        {"another user's file", G::FremdeDatei,
         [&](const QString& sperre, const QString&) {
             datei(sperre);
             EXPECT_EQ(::chown(QFile::encodeName(sperre).constData(), 65534, 65534), 0);
         }},
        {"a DAT that is no folder", G::Sonstiges,
         [&](const QString& sperre, const QString&) {
             const QString dat = QFileInfo(sperre).path();
             EXPECT_TRUE(QDir(dat).removeRecursively());
             datei(dat);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QTemporaryDir programm, anderswo;
        const AppPaths p = ordner(programm.path());
        const QString sperre = programm.filePath("DAT/" + SingleInstance::Sperrdatei);
        f.anlegen(sperre, anderswo.path());
        const QStringList before = eintraege(anderswo.path());
        SingleInstance s(p);
        EXPECT_EQ(s.acquire(), E::Fehler);
        EXPECT_EQ(s.sperrgrund(), f.grund);
        EXPECT_TRUE(s.fehler().startsWith(sperre + ": ")) << s.fehler().toStdString();
        EXPECT_EQ(eintraege(anderswo.path()), before);
    }
}
