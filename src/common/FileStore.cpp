#include "common/FileStore.h"
#include "common/FileStoreIntern.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileStore {

bool isPlainFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.exists() && fi.isFile();
}

std::optional<QByteArray> readAll(const QString& path)
{
    if (!isPlainFile(path))
        return std::nullopt;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return data;
}

namespace intern {

const QString TempZeichen = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");

bool melden(QString* error, const char* what, int err)
{
    if (error)
        *error = QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(err));
    return false;
}

QString tempName(const QString& fileName)
{
    QString n = fileName + QLatin1String(TempMarke);
    for (int i = 0; i < TempZufall; ++i)
        n += TempZeichen.at(int(QRandomGenerator::global()->bounded(quint32(TempZeichen.size()))));
    return n;
}

bool allesSchreiben(int fd, const QByteArray& bytes, int* err)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            *err = n < 0 ? errno : ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

const char* schreibenUndSchliessen(int fd, const QByteArray& bytes, int* err)
{
    const char* schritt = nullptr;
    if (!allesSchreiben(fd, bytes, err)) {
        schritt = "write";
    } else if (::fsync(fd) != 0) {
        schritt = "sync";
        *err = errno;
    }
    if (::close(fd) != 0 && !schritt) {
        schritt = "close";
        *err = errno;
    }
    return schritt;
}

// The folder's entry of a renamed file reaches the disk. A file system that cannot sync a folder
// (EINVAL) keeps its entries by other means.
bool ordnerSyncen(const QString& folder, int* err)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        *err = errno;
        return false;
    }
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    if (!ok)
        *err = errno;
    ::close(fd);
    return ok;
}

// A dangling link, or one that leads to a device, a folder or another user's file, is refused
// (nothing is created or written through it).
std::optional<QString> schreibziel(const QString& path, QString* error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat l {};
    if (::lstat(name.constData(), &l) != 0 || !S_ISLNK(l.st_mode))
        return path;
    char* echt = ::realpath(name.constData(), nullptr);
    struct stat st {};
    const bool erlaubt = echt && ::stat(echt, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
    const QString ziel = echt ? QFile::decodeName(echt) : QString();
    std::free(echt);
    if (!erlaubt) {
        if (error)
            *error = QStringLiteral("link: it leads to no plain file of this user (") +
                     (ziel.isEmpty() ? QFile::symLinkTarget(path) : ziel) +
                     QLatin1Char(')');
        return std::nullopt;
    }
    return ziel;
}

std::optional<Vorbereitet> vorbereiten(const QString& path, const QByteArray& bytes, QString* error, NeueDatei neu)
{
    if (path.isEmpty()) {
        melden(error, "open", ENOENT);
        return std::nullopt;
    }
    const auto zielPfad = schreibziel(path, error);
    if (!zielPfad)
        return std::nullopt;
    const QFileInfo ziel(*zielPfad);
    Vorbereitet v;
    v.folder = ziel.absolutePath();
    v.finalName = QFile::encodeName(ziel.absoluteFilePath());

    // A file that exists keeps its permissions; a new one is its owner's alone unless the caller
    // asks for the umask. A folder in the file's place cannot be replaced.
    struct stat alt {};
    const bool daVorher = ::stat(v.finalName.constData(), &alt) == 0;
    if (daVorher && S_ISDIR(alt.st_mode)) {
        melden(error, "rename", EISDIR);
        return std::nullopt;
    }
    const bool altDa = daVorher && S_ISREG(alt.st_mode);
    const mode_t rechte = !altDa && neu == NeueDatei::Umask ? 0666 : 0600;

    // Every byte goes to a new file beside the old one and reaches the disk before the new file
    // takes the old one's name: a full disk or any other failure leaves the old file as it was.
    // (A buffered write could report success for bytes that never got written.)
    int fd = -1;
    for (int versuch = 0; versuch < 100 && fd < 0; ++versuch) {
        v.tempName = QFile::encodeName(v.folder + QLatin1Char('/') + tempName(ziel.fileName()));
        fd = ::open(v.tempName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, rechte);
        if (fd < 0 && errno != EEXIST) {
            melden(error, "open", errno);
            return std::nullopt;
        }
    }
    if (fd < 0) {
        melden(error, "open", EEXIST);
        return std::nullopt;
    }

    if (altDa)
        (void)::fchmod(fd, alt.st_mode & 07777); // the old file's permissions, where they can be kept

    int err = 0;
    if (const char* schritt = schreibenUndSchliessen(fd, bytes, &err)) {
        ::unlink(v.tempName.constData());
        melden(error, schritt, err);
        return std::nullopt;
    }
    return v;
}

bool uebernehmen(const Vorbereitet& v, QString* error)
{
    if (::rename(v.tempName.constData(), v.finalName.constData()) == 0)
        return true;
    const int err = errno;
    ::unlink(v.tempName.constData());
    return melden(error, "rename", err);
}

} // namespace intern

using namespace intern;

bool saveAll(const QString& path, const QByteArray& bytes, QString* error, NeueDatei neu)
{
    if (!path.isEmpty()) {
        const auto ziel = schreibziel(path, error);
        if (!ziel)
            return false;
        const QFileInfo fi(*ziel);
        QString grund;
        if (!vorEinzelspeicherung(fi.absolutePath(), fi.fileName(), &grund)) {
            if (nichtsZuSchreiben(*ziel, bytes))
                return true;
            if (error)
                *error = grund;
            return false;
        }
        // A file that holds these bytes already is not written: a save that changes nothing
        // cannot fail (on a full disk, a copy of it could not be written).
        if (haelt(*ziel, abdruck(bytes)))
            return true;
    }
    const std::optional<Vorbereitet> v = vorbereiten(path, bytes, error, neu);
    if (!v || !uebernehmen(*v, error))
        return false;
    int err = 0;
    if (!ordnerSyncen(v->folder, &err))
        return melden(error, "sync folder", err);
    return true;
}

bool isLeftover(const QString& fileName)
{
    const qsizetype marke = fileName.lastIndexOf(QLatin1String(TempMarke));
    if (marke < 1 || marke + qsizetype(std::strlen(TempMarke)) + TempZufall != fileName.size())
        return false;
    for (qsizetype i = fileName.size() - TempZufall; i < fileName.size(); ++i)
        if (!TempZeichen.contains(fileName.at(i)))
            return false;
    return true;
}

QList<QByteArray> splitLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(bytes.mid(start));
    return lines;
}

std::optional<QList<QByteArray>> readLines(const QString& path)
{
    auto data = readAll(path);
    if (!data)
        return std::nullopt;
    return splitLines(*data);
}

QByteArray lineEntry(const QByteArray& entry)
{
    QByteArray e = entry;
    for (char& c : e)
        if (c == '\r' || c == '\n')
            c = ' ';
    return e;
}

QByteArray joinLines(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines) {
        out += lineEntry(l);
        out += "\r\n";
    }
    return out;
}

bool saveLines(const QString& path, const QList<QByteArray>& lines, QString* error)
{
    return saveAll(path, joinLines(lines), error);
}

bool appendLines(const QString& path, const QList<QByteArray>& lines, QString* error)
{
    auto fehler = [error](const char* what, int err) { return melden(error, what, err); };
    if (path.isEmpty())
        return fehler("open", ENOENT);
    const auto ziel = schreibziel(path, error);
    if (!ziel)
        return false;
    const QByteArray bytes = joinLines(lines);
    // A new file is its owner's alone; a link that appears meanwhile is not followed.
    const int fd = ::open(QFile::encodeName(*ziel).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fehler("open", errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) { // only a plain file is appended to
        ::close(fd);
        return fehler("open", EINVAL);
    }
    const off_t before = st.st_size;
    int err = 0;
    if (!allesSchreiben(fd, bytes, &err)) {
        // Take back a part of a line, so the file ends with a whole line as before.
        (void)!::ftruncate(fd, before); // the reason reported is the write's
        ::close(fd);
        return fehler("write", err);
    }
    if (::close(fd) != 0)
        return fehler("close", errno);
    return true;
}

} // namespace FileStore
