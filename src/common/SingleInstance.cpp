#include "common/SingleInstance.h"

#include "common/Laufzeitordner.h"
#include "common/Sperrinhaber.h"
#include "common/Wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// How a second start waits for the answer of a first one, or for a first one of its session that
// holds the lock and does not listen: in steps of VersuchAbstandMs (it tries the lock again after
// each one while the first does not listen), for WarteMs at most in all.
constexpr int VersuchAbstandMs = 100;
constexpr int WarteMs = 10000;
// A second start's request, and the first one's answer once it has raised its window. Nothing else
// goes over the socket: the answer is fixed, whatever was sent.
const QByteArray AnfrageZeile = QByteArrayLiteral("raise\n");
const QByteArray AntwortZeile = QByteArrayLiteral("raised\n");
// The answer of one that is ending and waits for the operator in the window it raised; as long
// as the other, so that a second start reads either whole.
const QByteArray EndeAntwortZeile = QByteArrayLiteral("ending\n");
static_assert(sizeof "raised\n" == sizeof "ending\n");
// How often the lock is taken again when its file was taken away meanwhile.
constexpr int ErsetztMax = 5;
// The connections the first one holds at a time that have not sent their request; when one more
// comes, the one that has been silent longest is ended.
constexpr int VerbindungenMax = 8;

// The mark an ending program leaves beside its socket `socket`: a hidden file with its process id.
QString endeMarke(const QString& socket)
{
    const QFileInfo f(socket);
    return f.path() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".endet");
}

// Ends a connection of the first one's side, now, and lets it go.
void schliessen(QLocalSocket* verbindung)
{
    verbindung->abort();
    verbindung->deleteLater();
}

QString fehlerText(const QString& pfad, int err)
{
    return pfad + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
}

// What keeps the lock file from being taken, by its own entry (lstat) or by what was opened.
SingleInstance::Sperrgrund sperrgrundVon(const struct stat& st)
{
    if (S_ISLNK(st.st_mode))
        return SingleInstance::Sperrgrund::Verweis;
    if (!S_ISREG(st.st_mode))
        return SingleInstance::Sperrgrund::KeineDatei;
    if (st.st_uid != ::geteuid())
        return SingleInstance::Sperrgrund::FremdeDatei;
    return SingleInstance::Sperrgrund::Keiner;
}

// The folder lies on a medium, or is reached through a mount, that cannot be written at all.
bool nurLesbar(const QString& ordner)
{
    struct statvfs sv {};
    return ::statvfs(QFile::encodeName(ordner).constData(), &sv) == 0 && (sv.f_flag & ST_RDONLY) != 0;
}

} // namespace

SingleInstance::SingleInstance(const AppPaths& paths, QObject* parent)
    : QObject(parent), m_paths(paths), m_server(AnfrageZeile.size()) // no more is read than the request
{
}

SingleInstance::~SingleInstance()
{
    m_server.close();
    qDeleteAll(m_server.findChildren<QLocalSocket*>());
    // The mark goes before the lock: a lock let go is no program that ends.
    if (!m_endeMarke.isEmpty())
        (void)::unlink(QFile::encodeName(m_endeMarke).constData());
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QString> SingleInstance::socketPfad()
{
    // The folder exists by now, so its links resolve: every path to it gives the same name.
    const QFileInfo ordner(m_paths.appPfad());
    QString pfad = ordner.canonicalFilePath();
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(ordner.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const auto laufzeit = Laufzeitordner::eigener(&m_fehler);
    if (!laufzeit)
        return std::nullopt;
    return *laufzeit + QStringLiteral("/zev8173-") + QString::fromLatin1(hash);
}

SingleInstance::Ergebnis SingleInstance::acquire()
{
    m_fehler.clear();
    m_grund = Sperrgrund::Keiner;
    if (m_fd >= 0 || m_ohneSperre)
        return Ergebnis::Erhalten;
    int gewartet = 0;
    int ersetzt = 0;
    for (;;) {
        Ergebnis ende = Ergebnis::Fehler;
        struct stat datei {};
        switch (sperreVersuchen(&ende, &datei)) {
        case Versuch::Genommen: lauschen(); return Ergebnis::Erhalten;
        case Versuch::Ende: return ende;
        case Versuch::Ersetzt:
            if (++ersetzt < ErsetztMax)
                continue;
            return verweigert(Sperrgrund::Sonstiges,
                              m_paths.datFile(Sperrdatei) + QStringLiteral(": taken away again and again"));
        case Versuch::Belegt:
            if (const auto e = belegt(datei, &gewartet))
                return *e;
            continue;
        }
    }
}

SingleInstance::Versuch SingleInstance::sperreVersuchen(Ergebnis* ende, struct stat* datei)
{
    const auto mit = [ende](Ergebnis e) {
        *ende = e;
        return Versuch::Ende;
    };
    const QString sperre = m_paths.datFile(Sperrdatei);
    const QByteArray pfad = QFile::encodeName(sperre);
    // Not through a link; a new file is its owner's alone, like every file the program makes.
    bool angelegt = true;
    int fd = ::open(pfad.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        angelegt = false;
        fd = ::open(pfad.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT)
            return Versuch::Ersetzt; // taken away right now
    }
    int err = errno;
    // On a read-only medium a lock file found there is taken through a descriptor for reading,
    // which is all flock needs (O_NONBLOCK: a fifo in its place does not hold the start).
    const bool nurLesen = fd < 0 && nurLesbar(m_paths.datDir());
    if (nurLesen) {
        angelegt = false;
        fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        err = errno;
    }
    struct stat& st = *datei;
    if (fd < 0) {
        if (nurLesen)
            return mit(ohneSperreLaufen());
        if (::lstat(pfad.constData(), &st) == 0 && sperrgrundVon(st) != Sperrgrund::Keiner)
            return mit(verweigert(sperrgrundVon(st), sperre, st));
        return mit(verweigert(Sperrgrund::Sonstiges, fehlerText(sperre, err)));
    }
    if (::fstat(fd, &st) != 0) {
        err = errno;
        ::close(fd);
        return mit(nurLesen ? ohneSperreLaufen() : verweigert(Sperrgrund::Sonstiges, fehlerText(sperre, err)));
    }
    if (sperrgrundVon(st) != Sperrgrund::Keiner) {
        ::close(fd);
        return mit(nurLesen ? ohneSperreLaufen() : verweigert(sperrgrundVon(st), sperre, st));
    }
    // No one else may hold it open (a lock held by another user would keep this one from running).
    if (!nurLesen && (st.st_mode & 077) != 0)
        (void)::fchmod(fd, 0600);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            return Versuch::Belegt;
        return mit(nurLesen ? ohneSperreLaufen() : verweigert(Sperrgrund::Sonstiges, fehlerText(sperre, err)));
    }
    // A start that does not go ahead takes away the lock file it made, holding its lock: a lock
    // taken on a file that is no longer there guards nothing.
    struct stat jetzt {};
    if (::lstat(pfad.constData(), &jetzt) != 0 || jetzt.st_dev != st.st_dev || jetzt.st_ino != st.st_ino) {
        ::close(fd);
        return Versuch::Ersetzt;
    }
    m_fd = fd;
    m_sperreAngelegt = angelegt;
    return Versuch::Genommen;
}

std::optional<SingleInstance::Ergebnis> SingleInstance::belegt(const struct stat& datei, int* gewartet)
{
    const auto name = socketPfad();
    if (!name) {
        m_inhaber = Sperrinhaber::pid(datei);
        return Ergebnis::NichtErreicht; // the reason is in m_fehler
    }
    QString grund;
    switch (anfragen(*name, gewartet, &grund)) {
    case Antwort::Beantwortet: return Ergebnis::LaeuftSchon;
    case Antwort::Endend:
        m_inhaber = Sperrinhaber::pid(datei);
        return Ergebnis::EndetMitMeldung;
    case Antwort::Ausgeblieben:
        m_fehler = *name + QStringLiteral(": ") + grund;
        m_inhaber = Sperrinhaber::pid(datei);
        return Ergebnis::NichtErreicht;
    case Antwort::Unverbunden:
    case Antwort::Unbeantwortet: break;
    }
    // Not reached: is it a program of another session, or one of this session that is starting or
    // ending?
    const Sperrinhaber::Befund inhaber = Sperrinhaber::sitzung(datei, QFileInfo(*name).path());
    switch (inhaber.sitzung) {
    case Sperrinhaber::Sitzung::Andere:
        m_fehler = inhaber.text;
        return Ergebnis::AndereSitzung;
    case Sperrinhaber::Sitzung::OhneOrdner:
        m_fehler = inhaber.text;
        m_inhaber = inhaber.pid;
        return Ergebnis::NichtErreicht;
    case Sperrinhaber::Sitzung::Dieselbe:
    case Sperrinhaber::Sitzung::Unbekannt: break;
    }
    if (*gewartet >= WarteMs) {
        m_fehler = *name + QStringLiteral(": ") + grund;
        if (!inhaber.text.isEmpty())
            m_fehler += QStringLiteral(" (") + inhaber.text + QLatin1Char(')');
        m_inhaber = inhaber.pid;
        // One that stopped listening to end, and ends still, is no program out of reach.
        return endetGerade(*name, inhaber.pid) ? Ergebnis::Endet : Ergebnis::NichtErreicht;
    }
    *gewartet += Wait::onTimeBase(VersuchAbstandMs, [](int ms) { return ms >= VersuchAbstandMs; });
    if (Wait::aborted()) { // the program ends meanwhile
        m_fehler = *name + QStringLiteral(": ") + grund;
        m_inhaber = inhaber.pid;
        return Ergebnis::NichtErreicht;
    }
    return std::nullopt;
}

void SingleInstance::endet()
{
    // The mark first: a second start that finds no one listening from now on finds it.
    if (m_server.isListening() && m_endeMarke.isEmpty()) {
        const QString marke = endeMarke(m_server.fullServerName());
        const int fd = ::open(QFile::encodeName(marke).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        if (fd >= 0) {
            m_endeMarke = marke;
            const QByteArray pid = QByteArray::number(::getpid());
            if (::write(fd, pid.constData(), size_t(pid.size())) != pid.size())
                (void)::ftruncate(fd, 0); // no mark rather than a wrong one
            ::close(fd);
        }
    }
    m_server.close();
    for (QLocalSocket* s : m_server.findChildren<QLocalSocket*>())
        schliessen(s);
    m_endeWartet = false;
}

void SingleInstance::endeWartet()
{
    // Under the name it listened by before; the mark stays: until it listens, and once it has
    // stopped again, a second start finds a program that is ending.
    if (m_name.isEmpty() || m_server.isListening())
        return;
    m_endeWartet = true;
    QLocalServer::removeServer(m_name);
    (void)m_server.listen(m_name);
}

bool SingleInstance::endetGerade(const QString& socket, pid_t pid)
{
    if (pid <= 0)
        return false;
    // Not through a link, and a fifo in its place does not hold the start.
    const int fd = ::open(QFile::encodeName(endeMarke(socket)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st {};
    char text[32];
    ssize_t n = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        n = ::read(fd, text, sizeof text);
    ::close(fd);
    // The mark of a program that was ended by force names another process than the lock's holder.
    return n > 0 && QByteArray(text, int(n)) == QByteArray::number(pid);
}

void SingleInstance::aufgeben()
{
    m_server.close();
    if (m_fd < 0)
        return;
    // Taken away while its lock is held, so that no other start takes a lock on it meanwhile (one
    // that opened it before finds it gone and takes the lock again, on a new file).
    if (m_sperreAngelegt)
        (void)::unlink(QFile::encodeName(m_paths.datFile(Sperrdatei)).constData());
    ::close(m_fd);
    m_fd = -1;
    m_sperreAngelegt = false;
}

SingleInstance::Ergebnis SingleInstance::verweigert(Sperrgrund grund, const QString& text)
{
    m_grund = grund;
    m_fehler = text;
    return Ergebnis::Fehler;
}

SingleInstance::Ergebnis SingleInstance::verweigert(Sperrgrund grund, const QString& sperre, const struct stat& st)
{
    switch (grund) {
    case Sperrgrund::Verweis: return verweigert(grund, sperre + QStringLiteral(": a link"));
    case Sperrgrund::KeineDatei: return verweigert(grund, sperre + QStringLiteral(": not a file"));
    case Sperrgrund::FremdeDatei: {
        // Held by a program: another user's program runs on the folder, and its file is not to be
        // taken away.
        const Sperrinhaber::Befund inhaber = Sperrinhaber::sitzung(st, QString());
        if (inhaber.pid > 0) {
            m_fehler = sperre + QStringLiteral(": held by ") +
                       (inhaber.text.isEmpty() ? QStringLiteral("process %1").arg(inhaber.pid) : inhaber.text);
            return Ergebnis::AndereSitzung;
        }
        const QString name = QFileInfo(sperre).owner();
        const QString uid = QString::number(st.st_uid);
        return verweigert(grund, sperre + QStringLiteral(": belongs to user ") +
                                     (name.isEmpty() ? uid : name + QStringLiteral(" (") + uid + QLatin1Char(')')));
    }
    case Sperrgrund::Keiner:
    case Sperrgrund::Sonstiges: break;
    }
    return verweigert(grund, sperre);
}

SingleInstance::Ergebnis SingleInstance::ohneSperreLaufen()
{
    // Nothing in this folder can be written, by this program or by another one: it runs without the
    // lock. A program that runs on the folder already is raised instead, when it answers.
    QString grund;
    int gewartet = 0;
    if (const auto name = socketPfad()) {
        switch (anfragen(*name, &gewartet, &grund)) {
        case Antwort::Beantwortet: return Ergebnis::LaeuftSchon;
        case Antwort::Endend: return Ergebnis::EndetMitMeldung;
        case Antwort::Unverbunden:
        case Antwort::Unbeantwortet:
        case Antwort::Ausgeblieben: break;
        }
    }
    m_ohneSperre = true;
    lauschen();
    return Ergebnis::Erhalten;
}

SingleInstance::Antwort SingleInstance::anfragen(const QString& name, int* gewartet, QString* grund)
{
    QLocalSocket socket;
    bool verbunden = false;
    QByteArray antwort;
    // Only from a connection that is open: a socket that never connected has nothing to read.
    const auto lesen = [&] {
        if (socket.isOpen())
            antwort += socket.read(AntwortZeile.size() - antwort.size());
    };
    QObject::connect(&socket, &QLocalSocket::connected, [&] {
        verbunden = true;
        socket.write(AnfrageZeile);
    });
    QObject::connect(&socket, &QLocalSocket::readyRead, lesen);
    socket.connectToServer(name);
    // The first one answers on its event loop; it may be this program's own (a test's two starts).
    const int vorher = *gewartet;
    *gewartet += Wait::onTimeBase(VersuchAbstandMs, [&](int ms) {
        return antwort.size() == AntwortZeile.size() || antwort.endsWith('\n') ||
               socket.state() == QLocalSocket::UnconnectedState || vorher + ms >= WarteMs;
    });
    lesen(); // what came before the connection ended
    if (antwort == AntwortZeile || antwort == EndeAntwortZeile) {
        socket.disconnectFromServer();
        return antwort == AntwortZeile ? Antwort::Beantwortet : Antwort::Endend;
    }
    const bool offen = socket.state() != QLocalSocket::UnconnectedState;
    socket.abort();
    if (!verbunden && !offen) {
        const bool keiner =
            socket.error() == QLocalSocket::ServerNotFoundError || socket.error() == QLocalSocket::ConnectionRefusedError;
        *grund = keiner ? QStringLiteral("no program listens there") : socket.errorString();
        return Antwort::Unverbunden;
    }
    if (!antwort.isEmpty() && (antwort.size() == AntwortZeile.size() || antwort.endsWith('\n'))) {
        *grund = QStringLiteral("answered with something else");
        return Antwort::Ausgeblieben;
    }
    if (!offen) {
        *grund = QStringLiteral("the connection ended without an answer");
        return Antwort::Unbeantwortet;
    }
    *grund = verbunden ? QStringLiteral("no answer within %1 s").arg(WarteMs / 1000)
                       : QStringLiteral("no connection within %1 s").arg(WarteMs / 1000);
    return Antwort::Ausgeblieben;
}

void SingleInstance::anfrageLesen(QLocalSocket* verbindung)
{
    // Only the request, whole; anything else ends the connection unanswered.
    const QByteArray da = verbindung->peek(AnfrageZeile.size());
    if (!AnfrageZeile.startsWith(da)) {
        beenden(verbindung);
        return;
    }
    if (da.size() < AnfrageZeile.size())
        return; // the rest is to come
    verbindung->read(AnfrageZeile.size());
    disconnect(verbindung, &QLocalSocket::readyRead, this, nullptr); // one request per connection
    m_wartend.removeOne(verbindung); // it is answered, and then ends
    const QPointer<QLocalSocket> v(verbindung);
    emit raiseRequested();
    if (!v)
        return;
    v->write(m_endeWartet ? EndeAntwortZeile : AntwortZeile);
    v->disconnectFromServer(); // once the answer is written
}

void SingleInstance::annehmen(QLocalSocket* verbindung)
{
    // Every place taken: the connection that has been silent longest makes room. A second start
    // sends its request the moment it connects, so it is answered before others push it out.
    if (m_wartend.size() >= VerbindungenMax)
        beenden(m_wartend.constFirst());
    m_wartend.append(verbindung);
    connect(verbindung, &QLocalSocket::readyRead, this, [this, verbindung] { anfrageLesen(verbindung); });
    connect(verbindung, &QLocalSocket::disconnected, this, [this, verbindung] {
        m_wartend.removeOne(verbindung);
        verbindung->deleteLater();
    });
    connect(verbindung, &QObject::destroyed, this, [this, verbindung] { m_wartend.removeOne(verbindung); });
    // A second start has stopped waiting by then: what has not come will not come.
    QTimer::singleShot(Wait::ms(WarteMs), verbindung, [this, verbindung] { beenden(verbindung); });
}

void SingleInstance::beenden(QLocalSocket* verbindung)
{
    m_wartend.removeOne(verbindung);
    schliessen(verbindung);
}

void SingleInstance::lauschen()
{
    const auto name = socketPfad();
    if (!name)
        return;
    // The lock is held (or, without one, no program answered under this name): a socket under
    // this name is a dead program's, and so is a mark of an end beside it.
    QLocalServer::removeServer(*name);
    (void)::unlink(QFile::encodeName(endeMarke(*name)).constData());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &AnfrageServer::angenommen, this, &SingleInstance::annehmen);
    if (m_server.listen(*name))
        m_name = *name;
    else
        m_fehler = *name + QStringLiteral(": ") + m_server.errorString();
}
