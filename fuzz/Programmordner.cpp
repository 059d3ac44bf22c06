/*
 * Holds the shared helpers behind the loaders' fuzz targets. LLVMFuzzerInitialize runs once and
 * creates the Qt application, so it comes before the first call to frisch. After that, every input
 * gets the same temporary folder, emptied again, plus a new Kontext. teile cuts the input into
 * file contents, and the targets write them with datSchreiben or schreiben. The reader under test
 * then runs, and the checks compare files read back with lesen, or sorted DAT snapshots from
 * dat(), passing them to pruefen, which aborts the process on the first broken promise.
 */
#include "Programmordner.h"

#include "app/SprachDatei.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Once before the first input (libFuzzer and the corpus replay both call it): the grids need a
// QGuiApplication, on the offscreen platform; Qt's warnings about the inputs are not shown.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A platform already set in the environment is kept; offscreen is used only when none is
    // given.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QGuiApplication keeps references to argc and argv, which must
    // outlive it; the application is built once and never deleted.
    static int appArgc = 1;
    static char* appArgv[] = {argc && *argc > 0 ? (*argv)[0] : const_cast<char*>("fuzz"), nullptr};
    static QGuiApplication* app = new QGuiApplication(appArgc, appArgv);
    (void)app;
    // Debug, info and warning messages are dropped; only critical and fatal ones reach standard
    // error.
    qInstallMessageHandler([](QtMsgType typ, const QMessageLogContext&, const QString& text) {
        if (typ == QtCriticalMsg || typ == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    return 0;
}

namespace Fuzz {

// Example: "x#ZEV##ZEV#y" gives "x", "" and "y"; an empty input, or one with no separator, gives
// exactly one part; a trailing separator adds an empty last part.
QList<QByteArray> teile(const uint8_t* data, size_t size)
{
    // memmem: libFuzzer watches its arguments and so learns the separator.
    QList<QByteArray> t;
    const char* p = reinterpret_cast<const char*>(data);
    const char* ende = p + size;
    const size_t n = std::strlen(Trenner);
    for (;;) {
        const void* treffer = memmem(p, size_t(ende - p), Trenner, n);
        const char* stop = treffer ? static_cast<const char*>(treffer) : ende;
        t.append(QByteArray(p, stop - p));
        if (!treffer)
            return t;
        // The next search starts just past the separator, so the separator bytes belong to no
        // part.
        p = stop + n;
    }
}

void pruefen(bool ok, const char* was)
{
    if (ok)
        return;
    std::fprintf(stderr, "broken promise: %s\n", was);
    std::abort();
}

namespace {

// pruefen for the files of DAT before and after: on a difference it says the file and where.
void pruefenGleich(const Dateien& vorher, const Dateien& nachher, const char* was)
{
    if (vorher == nachher)
        return;
    // value(i) gives an empty pair past the end of a list, so a file present on only one side
    // counts as a difference.
    for (qsizetype i = 0; i < qMax(vorher.size(), nachher.size()); ++i) {
        const auto a = vorher.value(i), b = nachher.value(i);
        if (a == b)
            continue;
        // pos ends at the first differing byte, or at the length of the shorter file when one is a
        // prefix of the other.
        qsizetype pos = 0;
        while (pos < a.second.size() && pos < b.second.size() && a.second[pos] == b.second[pos])
            ++pos;
        // The hex dump starts at pos rounded down to 16 bytes, e.g. pos 37 shows bytes 32 to 79 of
        // each side.
        std::fprintf(stderr, "%s / %s: %lld / %lld bytes, first difference at %lld:\n  %s\n  %s\n", qPrintable(a.first),
                     qPrintable(b.first), qlonglong(a.second.size()), qlonglong(b.second.size()), qlonglong(pos),
                     a.second.mid(pos - pos % 16, 48).toHex(' ').constData(),
                     b.second.mid(pos - pos % 16, 48).toHex(' ').constData());
        // Only the first differing file is reported before aborting.
        break;
    }
    pruefen(false, was);
}

} // namespace

void unberuehrt(const Programmordner& p, const QString& name, const QList<QByteArray>& teile, qsizetype i)
{
    // When the input has no part i, the file must still be missing.
    pruefen(p.lesen(QStringLiteral("DAT/") + name) == (i < teile.size() ? std::optional(teile[i]) : std::nullopt),
            "a file the window only reads is not touched");
}

void nochmalGleich(const Programmordner& p, const std::function<void()>& oeffnenUndSpeichern)
{
    const Dateien einmal = p.dat();
    oeffnenUndSpeichern();
    pruefenGleich(einmal, p.dat(), "opening and saving again changes no byte");
}

QByteArray satz(const QByteArray& datei, int laenge, int k)
{
    // Example: laenge 10, k 3 takes bytes 20 to 29; from a 25-byte file that is 5 bytes plus 5
    // zero bytes, and a record wholly past the end is all zeros.
    QByteArray s = datei.mid(qsizetype(k - 1) * laenge, laenge);
    return s + QByteArray(laenge - s.size(), '\0');
}

QByteArray alsZelle(const QByteArray& feld, int breite)
{
    const qsizetype nul = feld.indexOf('\0');
    const QByteArray zelle = nul < 0 ? feld : feld.left(nul);
    // leftJustified with truncation both pads and cuts: "ab" with breite 4 gives "ab  ", and
    // "abcdef" gives "abcd".
    return breite > 0 ? zelle.leftJustified(breite, ' ', true) : zelle;
}

bool gleichAb(const QByteArray& vorher, const QByteArray& nachher, qsizetype ab)
{
    // Nothing lies from ab onwards, so there is nothing to keep.
    if (ab >= vorher.size())
        return true;
    // nachher may be longer; bytes past the end of vorher are not compared.
    return nachher.size() >= vorher.size() && nachher.mid(ab, vorher.size() - ab) == vorher.mid(ab);
}

Programmordner::Programmordner()
{
    // One folder serves the whole process; frisch hands out the same object every time.
    static QTemporaryDir ordner(QDir::tempPath() + QStringLiteral("/zev-fuzz-XXXXXX"));
    pruefen(ordner.isValid(), "a temporary program folder can be made");
    m_pfad = ordner.path();
}

namespace {

// Empties `ordner` but for DAT and HIST, which are emptied and kept: plain files go by unlink (a
// run writes little else), anything else through QDir. Cheap, for it runs before every input.
void leeren(const QByteArray& ordner, bool oben)
{
    DIR* d = opendir(ordner.constData());
    if (!d)
        return;
    // Names are gathered first and removed only after closedir, so the folder does not change
    // while readdir walks it.
    QList<QByteArray> namen;
    while (const dirent* e = readdir(d)) {
        const QByteArray n(e->d_name);
        if (n != "." && n != "..")
            namen.append(n);
    }
    closedir(d);
    for (const QByteArray& n : namen) {
        const QByteArray pfad = ordner + '/' + n;
        // unlink removes files and links but fails on folders, which fall through to the branches
        // below.
        if (unlink(pfad.constData()) == 0)
            continue;
        // Only at the top are DAT and HIST kept; inside them, oben is false, so everything is
        // removed, subfolders included.
        if (oben && (n == "DAT" || n == "HIST"))
            leeren(pfad, false);
        else
            QDir(QFile::decodeName(pfad)).removeRecursively();
    }
}

} // namespace

Programmordner& Programmordner::frisch()
{
    static Programmordner p;
    // The texts are built only on the first call and copied into each new Kontext.
    static const Sprachtexte texte = [] {
        Sprachtexte t;
        for (int n = 1; n < Sprachtexte::Anzahl; ++n)
            t.text[size_t(n)] = QStringLiteral("T%1").arg(n);
        SprachDatei::laden(AppPaths(p.m_pfad), QByteArray(), t); // no file: the day and holiday-kind names
        return t;
    }();
    leeren(QFile::encodeName(p.m_pfad), true);
    QDir ordner(p.m_pfad);
    // After leeren, DAT and HIST survive, so they are made only on the first call or when
    // something removed them.
    if (!ordner.exists(QStringLiteral("DAT")) || !ordner.exists(QStringLiteral("HIST")))
        pruefen(ordner.mkpath(QStringLiteral("DAT")) && ordner.mkpath(QStringLiteral("HIST")), "DAT and HIST can be made");
    // Each input replaces the Kontext; the seams it refers to are members of the static object and
    // outlive it.
    p.m_k = std::make_unique<Kontext>(AppPaths(p.m_pfad), p.m_dialoge, p.m_uhr, p.m_shell, p.m_auswahl);
    p.m_k->texte = texte;
    return p;
}

// The files are written and read with plain system calls: they run several times for every input.
void Programmordner::schreiben(const QString& relPfad, const QByteArray& bytes) const
{
    const int fd = ::open(QFile::encodeName(m_pfad + QLatin1Char('/') + relPfad).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    // Partial writes are continued from where they stopped; a write of zero or fewer bytes counts
    // as failure.
    for (qsizetype pos = 0; ok && pos < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + pos, size_t(bytes.size() - pos));
        ok = n > 0;
        pos += ok ? n : 0;
    }
    // Passes only when the open, every write and the close succeeded.
    pruefen(ok && (fd < 0 || ::close(fd) == 0), "an input file can be written");
}

std::optional<QByteArray> Programmordner::lesen(const QString& relPfad) const
{
    const int fd = ::open(QFile::encodeName(m_pfad + QLatin1Char('/') + relPfad).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    // Folders and other non-regular files read as missing.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray inhalt(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype gelesen = 0;
    for (;;) {
        // The buffer sized from fstat is full, yet the file may hold more.
        if (gelesen == inhalt.size())
            inhalt.resize(gelesen + 4096); // the file grew meanwhile
        const ssize_t n = ::read(fd, inhalt.data() + gelesen, size_t(inhalt.size() - gelesen));
        // A read of 0 is end of file; truncating to what was actually read also covers a file that
        // shrank after fstat.
        if (n <= 0) {
            ::close(fd);
            if (n < 0)
                return std::nullopt;
            inhalt.truncate(gelesen);
            return inhalt;
        }
        gelesen += n;
    }
}

void Programmordner::datSchreiben(const QStringList& namen, const QList<QByteArray>& teile) const
{
    // Parts beyond the names are ignored, and names beyond the parts are not written.
    for (qsizetype i = 0; i < namen.size() && i < teile.size(); ++i)
        schreiben(QStringLiteral("DAT/") + namen[i], teile[i]);
}

QList<QByteArray> Programmordner::dateien(const QStringList& namen, const uint8_t* data, size_t size) const
{
    const QList<QByteArray> t = teile(data, size);
    datSchreiben(namen, t);
    return t;
}

Dateien Programmordner::dat() const
{
    QStringList namen;
    const QByteArray ordner = QFile::encodeName(m_pfad + QStringLiteral("/DAT"));
    // A missing DAT gives an empty list.
    if (DIR* d = opendir(ordner.constData())) {
        while (const dirent* e = readdir(d)) {
            struct stat st {};
            const QByteArray pfad = ordner + '/' + e->d_name;
            // stat follows links, so a link to a regular file is listed too.
            if (::stat(pfad.constData(), &st) == 0 && S_ISREG(st.st_mode))
                namen.append(QFile::decodeName(e->d_name));
        }
        closedir(d);
    }
    // Sorted by name so that two snapshots compare position by position, whatever order readdir
    // gives.
    std::sort(namen.begin(), namen.end());
    Dateien dateien;
    for (const QString& name : namen)
        dateien.append({name, lesen(QStringLiteral("DAT/") + name).value_or("(unreadable)")});
    return dateien;
}

} // namespace Fuzz
