#include "common/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// A folder (not a link) of this user that no one else may enter.
bool eigenerOrdner(const QString& pfad, QString* grund)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0) {
        *grund = pfad + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() || (st.st_mode & 077) != 0) {
        *grund = pfad + QStringLiteral(": not a folder of this user alone");
        return false;
    }
    return true;
}

} // namespace

SingleInstance::SingleInstance(const QString& appPfad, QObject* parent) : QObject(parent)
{
    const QFileInfo ordner(appPfad);
    QString pfad = ordner.canonicalFilePath(); // empty while the folder does not exist
    if (pfad.isEmpty())
        pfad = QDir::cleanPath(ordner.absoluteFilePath());
    const QByteArray hash = QCryptographicHash::hash(pfad.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    m_key = QStringLiteral("zev8173-") + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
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
            *fehler = privat + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    if (!eigenerOrdner(privat, &grund)) {
        if (fehler)
            *fehler = grund;
        return std::nullopt;
    }
    return privat;
}

SingleInstance::Ergebnis SingleInstance::acquire()
{
    m_fehler.clear();
    const auto ordner = laufzeitOrdner(&m_fehler);
    if (!ordner)
        return Ergebnis::Fehler;
    const QString lockPfad = *ordner + QLatin1Char('/') + m_key + QStringLiteral(".lock");
    const QString socketPfad = *ordner + QLatin1Char('/') + m_key;

    m_lock = std::make_unique<QLockFile>(lockPfad);
    m_lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!m_lock->tryLock(0)) {
        const QLockFile::LockError fehler = m_lock->error();
        m_lock.reset();
        if (fehler != QLockFile::LockFailedError) {
            m_fehler = lockPfad + (fehler == QLockFile::PermissionError ? QStringLiteral(": permission denied")
                                                                        : QStringLiteral(": cannot be created"));
            return Ergebnis::Fehler;
        }
        QLocalSocket socket;
        socket.connectToServer(socketPfad);
        if (socket.waitForConnected(1000)) {
            socket.write("raise\n");
            socket.waitForBytesWritten(1000);
            socket.disconnectFromServer();
        }
        return Ergebnis::LaeuftSchon;
    }
    QLocalServer::removeServer(socketPfad);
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
    m_server.listen(socketPfad);
    return Ergebnis::Erhalten;
}
