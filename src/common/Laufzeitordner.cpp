#include "common/Laufzeitordner.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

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

// The temporary folder as Qt names it for an environment with this TMPDIR.
QString temporaererOrdner(const QString& tmpdir)
{
    const QString sauber = QDir::cleanPath(tmpdir.isEmpty() ? QStringLiteral("/tmp") : tmpdir);
    const QString echt = QDir(sauber).canonicalPath();
    return echt.isEmpty() ? sauber : echt;
}

} // namespace

namespace Laufzeitordner {

std::optional<QString> fuer(const QString& xdg, const QString& tmpdir, bool anlegen, QString* fehler)
{
    QString grund;
    if (!xdg.isEmpty() && eigenerOrdner(xdg, &grund))
        return xdg;
    // No runtime folder of this session's user (none set, or one of another user after su).
    const QString privat = temporaererOrdner(tmpdir) + QStringLiteral("/zev8173-") + QString::number(::geteuid());
    const QByteArray name = QFile::encodeName(privat);
    if (anlegen && ::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        if (fehler)
            *fehler = fehlerText(privat, errno);
        return std::nullopt;
    }
    struct stat st {};
    if (!anlegen && ::lstat(name.constData(), &st) != 0 && errno == ENOENT)
        return privat;
    if (!eigenerOrdner(privat, &grund)) {
        if (fehler)
            *fehler = grund;
        return std::nullopt;
    }
    return privat;
}

std::optional<QString> eigener(QString* fehler)
{
    return fuer(qEnvironmentVariable("XDG_RUNTIME_DIR"), qEnvironmentVariable("TMPDIR"), true, fehler);
}

bool gleich(const QString& a, const QString& b)
{
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace Laufzeitordner
