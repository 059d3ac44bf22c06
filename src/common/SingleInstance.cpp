#include "common/SingleInstance.h"

#include "common/Wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long a second start tries to reach the first one: the first takes the lock a moment before
// it listens.
constexpr int Versuche = 5;
constexpr int VersuchAbstandMs = 100;

QString fehlerText(const QString& pfad, int err)
{
    return pfad + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
}

// A folder (not a link) of this user that no one else may enter.
bool eigenerOrdner(const QString& pfad, QString* grund)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0) {
        *grund = fehlerText(pfad, errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        *grund = pfad + QStringLiteral(": not a folder of this user alone");
        return false;
    }
    return true;
}

} // namespace

SingleInstance::SingleInstance(const AppPaths& paths, QObject* parent) : QObject(parent), m_paths(paths)
{
}

SingleInstance::~SingleInstance()
{
    m_server.close();
    if (m_fd >= 0)
        ::close(m_fd);
}

std::optional<QString> SingleInstance::laufzeitOrdner(QString* fehler)
{
    QString grund;
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!xdg.isEmpty() && eigenerOrdner(xdg, &grund))
        return xdg;
    // No runtime folder of this session's user (none set, or one of another user after su).
    const QString privat = QDir::tempPath() + QStringLiteral("/zev8173-") + QString::number(::geteuid());
    if (::mkdir(QFile::encodeName(privat).constData(), 0700) != 0 && errno != EEXIST) {
        if (fehler)
            *fehler = fehlerText(privat, errno);
        return std::nullopt;
    }
    if (!eigenerOrdner(privat, &grund)) {
        if (fehler)
            *fehler = grund;
        return std::nullopt;
    }
    return privat;
}

std::optional<QString> SingleInstance::socketPfad()
{
    // The folder exists by now, so its links resolve: every path to it gives the same name.
    const QFileInfo ordner(m_paths.appPfad());
    QString pfad = ordner.canonicalFilePath();
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(ordner.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    const auto laufzeit = laufzeitOrdner(&m_fehler);
    if (!laufzeit)
        return std::nullopt;
    return *laufzeit + QStringLiteral("/zev8173-") + QString::fromLatin1(hash);
}

SingleInstance::Ergebnis SingleInstance::acquire()
{
    m_fehler.clear();
    if (m_fd >= 0)
        return Ergebnis::Erhalten;
    const QString sperre = m_paths.datFile(Sperrdatei);
    // Not through a link; a new file is its owner's alone, like every file the program makes.
    const int fd = ::open(QFile::encodeName(sperre).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_fehler = fehlerText(sperre, errno);
        return Ergebnis::Fehler;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        m_fehler = sperre + QStringLiteral(": not a file of this user");
        return Ergebnis::Fehler;
    }
    // No one else may hold it open (a lock held by another user would keep this one from running).
    if ((st.st_mode & 077) != 0)
        (void)::fchmod(fd, 0600);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err != EWOULDBLOCK) {
            m_fehler = fehlerText(sperre, err);
            return Ergebnis::Fehler;
        }
        return ersteErreichen() ? Ergebnis::LaeuftSchon : Ergebnis::NichtErreicht;
    }
    m_fd = fd;
    lauschen();
    return Ergebnis::Erhalten;
}

bool SingleInstance::ersteErreichen()
{
    const auto name = socketPfad();
    if (!name)
        return false;
    for (int versuch = 1;; ++versuch) {
        QLocalSocket socket;
        socket.connectToServer(*name);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
            return true;
        }
        if (versuch == Versuche) {
            const bool keiner = socket.error() == QLocalSocket::ServerNotFoundError ||
                                socket.error() == QLocalSocket::ConnectionRefusedError;
            m_fehler = *name + QStringLiteral(": ") + (keiner ? QStringLiteral("no program listens there") : socket.errorString());
            return false;
        }
        Wait::onTimeBase(VersuchAbstandMs, [](int ms) { return ms >= VersuchAbstandMs; });
    }
}

void SingleInstance::lauschen()
{
    const auto name = socketPfad();
    if (!name)
        return;
    // The lock is held: a socket under this name is a dead program's.
    QLocalServer::removeServer(*name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server.nextPendingConnection()) {
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                if (s->readAll().startsWith("raise"))
                    emit raiseRequested();
            });
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        }
    });
    if (!m_server.listen(*name))
        m_fehler = *name + QStringLiteral(": ") + m_server.errorString();
}
