/*
 * Finds which process holds a flock on a file and judges whether it runs as this user with the
 * same runtime folder. pid scans /proc/locks for a FLOCK line on the file's device and inode.
 * sitzung then checks the owner of /proc/<pid>, reads that process's environment and has
 * Laufzeitordner derive its runtime folder, comparing it with this start's own. A failure on the
 * way leaves the Befund Unbekannt, with the pid kept where one was found.
 */
#include "common/Sperrinhaber.h"

#include "common/Laufzeitordner.h"

#include <QFile>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

QString prozess(pid_t pid)
{
    return QStringLiteral("/proc/") + QString::number(pid);
}

// The value of `name` in an environment block as /proc/<pid>/environ holds it.
QString wert(const QByteArray& umgebung, const QByteArray& name)
{
    // environ holds NAME=value entries separated by NUL bytes; the first entry starting with the
    // name and '=' wins, and a missing variable gives an empty string.
    for (const QByteArray& eintrag : umgebung.split('\0')) {
        if (eintrag.startsWith(name + '='))
            return QFile::decodeName(eintrag.mid(name.size() + 1));
    }
    return {};
}

} // namespace

namespace Sperrinhaber {

pid_t pid(const struct stat& datei)
{
    // "1: FLOCK  ADVISORY  WRITE 4711 fe:00:1234567 0 EOF"; a waiter's line has "->" after the
    // number. The device is major:minor in hexadecimal, then the inode.
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // Worked: major 254, minor 0 and inode 1234567 give "fe:00:1234567"; rightJustified pads each
    // hex number to at least two digits, and longer ones stay whole.
    const QByteArray gesucht = QByteArray::number(major(datei.st_dev), 16).rightJustified(2, '0') + ':' +
                               QByteArray::number(minor(datei.st_dev), 16).rightJustified(2, '0') + ':' +
                               QByteArray::number(quint64(datei.st_ino));
    for (const QByteArray& zeile : locks.readAll().split('\n')) {
        const QList<QByteArray> feld = zeile.simplified().split(' ');
        // A waiter's line has "->" in field 1, so it fails the FLOCK test and is skipped, as are
        // other lock kinds; the first matching line decides.
        if (feld.size() < 6 || feld[1] != "FLOCK" || feld[5] != gesucht)
            continue;
        bool ok = false;
        const pid_t p = pid_t(feld[4].toLong(&ok));
        // A field that is not a positive number gives 0, the same as no lock found.
        return ok && p > 0 ? p : 0;
    }
    return 0;
}

Befund sitzung(const struct stat& datei, const QString& eigenerOrdner)
{
    Befund b;
    b.pid = pid(datei);
    if (b.pid <= 0)
        return b;
    struct stat st {};
    if (::stat(QFile::encodeName(prozess(b.pid)).constData(), &st) != 0)
        return b;
    // The owner of the /proc entry is the process's user; another user's holder is judged Andere
    // without reading its environment.
    if (st.st_uid != ::geteuid()) {
        b.sitzung = Sitzung::Andere;
        b.text = QStringLiteral("process %1 of user %2").arg(b.pid).arg(st.st_uid);
        return b;
    }
    QFile environ(prozess(b.pid) + QStringLiteral("/environ"));
    if (!environ.open(QIODevice::ReadOnly))
        return b;
    const QByteArray umgebung = environ.readAll();
    if (umgebung.isEmpty()) // a process that is ending
        return b;
    QString grund;
    // The holder's folder comes from its own XDG_RUNTIME_DIR and TMPDIR; when none results, grund
    // holds the reason shown to the operator.
    const auto seiner = Laufzeitordner::fuer(wert(umgebung, "XDG_RUNTIME_DIR"), wert(umgebung, "TMPDIR"), false, &grund);
    if (!seiner) {
        b.sitzung = Sitzung::OhneOrdner;
        b.text = QStringLiteral("process %1 has no runtime folder of its own: %2").arg(b.pid).arg(grund);
    } else if (Laufzeitordner::gleich(*seiner, eigenerOrdner)) {
        b.sitzung = Sitzung::Dieselbe;
        b.text = QStringLiteral("process %1, runtime folder %2").arg(b.pid).arg(*seiner);
    } else {
        b.sitzung = Sitzung::Andere;
        b.text = QStringLiteral("process %1, runtime folder %2").arg(b.pid).arg(*seiner);
    }
    return b;
}

} // namespace Sperrinhaber
