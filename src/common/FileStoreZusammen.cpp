// The save of several files as one, and its record, which lets the next save or start settle a
// save that was cut off between two of its files: kept where every file holds its new bytes, else
// undone.
#include "common/FileStore.h"
#include "common/FileStoreIntern.h"
#include "common/Speichergrund.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileStore {

using namespace intern;

namespace intern {

Abdruck abdruck(const QByteArray& bytes)
{
    return {bytes.size(), QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()};
}

bool haelt(const QString& pfad, const Abdruck& a)
{
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool gleich = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && qint64(st.st_size) == a.laenge;
    if (gleich) {
        QFile f;
        QCryptographicHash sha(QCryptographicHash::Sha256);
        gleich = f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) && sha.addData(&f) &&
                 f.error() == QFileDevice::NoError && f.pos() == a.laenge && sha.result().toHex() == a.sha;
    }
    ::close(fd);
    return gleich;
}

} // namespace intern

namespace {

// The record's first line; the lines after it name one file each. The older form told a file's
// bytes by inode numbers, which a later file can get back.
const QByteArray ProtokollKopf = QByteArrayLiteral("zevsave 2");
const QByteArray ProtokollKopfAlt = QByteArrayLiteral("zevsave 1");
// A record is a few short lines: anything longer at its name is none.
constexpr qint64 ProtokollMax = 64 * 1024;

QStringList& sammelnamen()
{
    static QStringList namen;
    return namen;
}

bool sammeldatei(const QString& name)
{
    return sammelnamen().contains(name, Qt::CaseInsensitive);
}

QString protokollPfad(const QString& folder)
{
    return folder + QLatin1Char('/') + Sammelprotokoll;
}

// What a file held before the save: nothing, bytes that could not be read, or the bytes told.
enum class Vorher { Keine, Unbekannt, Bekannt };

// One file of a save of several, as its record names it: names in the record's folder.
struct Eintrag {
    QString ziel;    // the file
    QString neu;     // its new bytes, on the disk under a temporary name
    QString alt;     // its old bytes under a second temporary name; empty: none
    Abdruck neuAbdruck;
    Vorher vorher = Vorher::Keine;
    Abdruck altAbdruck;
};

struct Protokoll {
    bool alteForm = false; // "zevsave 1": no bytes told
    QList<Eintrag> eintraege;
};

// A plain file of this user at `pfad` (never followed through a link).
bool eigeneDatei(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool gibt(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 || errno != ENOENT;
}

// Gone (or never there); false (errno in *err) when it cannot be removed.
bool entfernen(const QString& pfad, int* err = nullptr)
{
    if (::unlink(QFile::encodeName(pfad).constData()) == 0 || errno == ENOENT)
        return true;
    if (err)
        *err = errno;
    return false;
}

bool umbenennen(const QString& von, const QString& nach, int* err)
{
    if (::rename(QFile::encodeName(von).constData(), QFile::encodeName(nach).constData()) == 0)
        return true;
    *err = errno;
    return false;
}

// A name the record may give for a file of its folder: no path, nothing that leads out of it.
bool schlichterName(const QString& n)
{
    return !n.isEmpty() && n != QLatin1String(".") && n != QLatin1String("..") && !n.contains(QLatin1Char('/')) &&
           !n.contains(QChar(0)) && n != Sammelprotokoll;
}

// A temporary name of a save of `ziel` (the form saves give them beside it).
bool temporaerZu(const QString& n, const QString& ziel)
{
    return isLeftover(n) && n.size() == ziel.size() + qsizetype(std::strlen(TempMarke)) + TempZufall &&
           n.startsWith(ziel + QLatin1String(TempMarke));
}

QByteArray feld(const QString& name)
{
    return name.isEmpty() ? QByteArrayLiteral("-") : QFile::encodeName(name).toPercentEncoding();
}

QString name(const QByteArray& feld)
{
    return feld == "-" ? QString() : QFile::decodeName(QByteArray::fromPercentEncoding(feld));
}

QByteArray abdruckText(const Abdruck& a)
{
    return QByteArray::number(a.laenge) + '\t' + a.sha;
}

std::optional<Abdruck> abdruckLesen(const QByteArray& laenge, const QByteArray& sha)
{
    bool zahl = false;
    const qint64 n = laenge.toLongLong(&zahl);
    if (!zahl || n < 0 || laenge.startsWith('+') || sha.size() != 64)
        return std::nullopt;
    for (const char c : sha)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    return Abdruck{n, sha};
}

QByteArray protokollText(const QList<Eintrag>& eintraege)
{
    QByteArray text = ProtokollKopf + '\n';
    for (const Eintrag& e : eintraege) {
        text += feld(e.ziel) + '\t' + feld(e.neu) + '\t' + feld(e.alt) + '\t' + abdruckText(e.neuAbdruck) + '\t';
        switch (e.vorher) {
        case Vorher::Keine: text += "-\t-"; break;
        case Vorher::Unbekannt: text += "?\t?"; break;
        case Vorher::Bekannt: text += abdruckText(e.altAbdruck); break;
        }
        text += '\n';
    }
    return text;
}

// The record's text as a record of this program that names only files saved together; nothing
// when it is none.
std::optional<Protokoll> protokollLesen(const QByteArray& text)
{
    QList<QByteArray> zeilen = text.split('\n');
    if (zeilen.size() < 3 || !zeilen.takeLast().isEmpty())
        return std::nullopt;
    Protokoll p;
    const QByteArray kopf = zeilen.takeFirst();
    p.alteForm = kopf == ProtokollKopfAlt;
    if (!p.alteForm && kopf != ProtokollKopf)
        return std::nullopt;
    QStringList namen;
    for (const QByteArray& z : zeilen) {
        const QList<QByteArray> f = z.split('\t');
        if (f.size() != (p.alteForm ? 5 : 7))
            return std::nullopt;
        Eintrag e{name(f[0]), name(f[1]), name(f[2]), {}, Vorher::Keine, {}};
        if (!schlichterName(e.ziel) || !sammeldatei(e.ziel) || namen.contains(e.ziel, Qt::CaseInsensitive) ||
            !temporaerZu(e.neu, e.ziel) || (!e.alt.isEmpty() && !temporaerZu(e.alt, e.ziel)))
            return std::nullopt;
        namen << e.ziel;
        if (p.alteForm) {
            // Inode numbers: their form only, they decide nothing.
            bool ok1 = false, ok2 = false;
            (void)f[3].toULongLong(&ok1);
            (void)f[4].toULongLong(&ok2);
            if (!ok1 || !ok2)
                return std::nullopt;
        } else {
            const auto neu = abdruckLesen(f[3], f[4]);
            if (!neu)
                return std::nullopt;
            e.neuAbdruck = *neu;
            if (f[5] == "-" && f[6] == "-") {
                e.vorher = Vorher::Keine;
            } else if (f[5] == "?" && f[6] == "?") {
                e.vorher = Vorher::Unbekannt;
            } else {
                const auto alt = abdruckLesen(f[5], f[6]);
                if (!alt)
                    return std::nullopt;
                e.vorher = Vorher::Bekannt;
                e.altAbdruck = *alt;
            }
            // A second name is kept only for old bytes that are told.
            if (!e.alt.isEmpty() && e.vorher != Vorher::Bekannt)
                return std::nullopt;
        }
        p.eintraege.append(e);
    }
    return p;
}

// What stands at the record's name in a folder: nothing, a record of this program, or something
// else (`was` says what, as a reason of Speichergrund).
struct Befund {
    enum class Art { Keins, Gueltig, Fremd } art = Art::Keins;
    Protokoll protokoll;
    QString was;
};

Befund protokollPruefen(const QString& folder)
{
    Befund b;
    const QByteArray pfad = QFile::encodeName(protokollPfad(folder));
    struct stat st {};
    if (::lstat(pfad.constData(), &st) != 0)
        return b; // nothing there, or a folder that cannot be looked into, where no save can be made
    b.art = Befund::Art::Fremd;
    if (S_ISLNK(st.st_mode)) {
        char ziel[4096];
        const ssize_t n = ::readlink(pfad.constData(), ziel, sizeof ziel);
        b.was = Speichergrund::protokollVerweis(n > 0 ? QFile::decodeName(QByteArray(ziel, n)) : QString());
        return b;
    }
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        b.was = Speichergrund::protokollKeineDatei();
        return b;
    }
    b.was = Speichergrund::protokollUngueltig();
    if (qint64(st.st_size) > ProtokollMax)
        return b;
    const int fd = ::open(pfad.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return b;
    QFile f;
    QByteArray text;
    if (f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        text = f.read(ProtokollMax + 1);
    const bool gelesen = f.error() == QFileDevice::NoError && text.size() <= ProtokollMax;
    ::close(fd);
    if (const auto p = gelesen ? protokollLesen(text) : std::nullopt) {
        b.art = Befund::Art::Gueltig;
        b.protokoll = *p;
    }
    return b;
}

QStringList pfade(const QString& folder, const Protokoll& p)
{
    QStringList l;
    for (const Eintrag& e : p.eintraege)
        l << folder + QLatin1Char('/') + e.ziel;
    return l;
}

// Why a save waits for the record `p` in `folder` that could not be settled (`grund`, the system's
// reason): only the record is left of a save that is kept, or the save is not settled.
QString unerledigt(const QString& folder, const Protokoll& p, const QString& grund, bool behalten)
{
    return behalten ? Speichergrund::sammelRest(pfade(folder, p), grund)
                    : Speichergrund::sammelOffen(pfade(folder, p), grund);
}

// The folders where a save of several files failed and left its record: the program went on with
// what the files held before, so that save is undone when it is settled while the program runs,
// also where every file holds its new bytes.
QSet<QString>& fehlgeschlagen()
{
    static QSet<QString> ordner;
    return ordner;
}

QString schluessel(const QString& ordner)
{
    const QFileInfo fi(ordner);
    const QString echt = fi.canonicalFilePath();
    return echt.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : echt;
}

// Where a file of a record stands: it holds the save's new bytes, and (or) what it held before.
struct Lage {
    bool neu = false;
    bool alt = false;
};

Lage lage(const QString& folder, const Eintrag& e)
{
    const QString z = folder + QLatin1Char('/') + e.ziel;
    Lage l;
    l.neu = haelt(z, e.neuAbdruck);
    switch (e.vorher) {
    case Vorher::Keine: l.alt = !gibt(z); break;
    case Vorher::Unbekannt: l.alt = !l.neu; break;
    case Vorher::Bekannt: l.alt = haelt(z, e.altAbdruck); break;
    }
    return l;
}

// What settling the record `p` in `folder` does to its files as they stand now (see
// finishInterrupted): for each, whether it gets its old bytes back (or goes, where it had none).
// *behalten tells that the save is kept: every file holds its new bytes, and the save did not fail
// in this run.
QList<bool> zurueckzusetzen(const QString& folder, const Protokoll& p, bool* behalten = nullptr)
{
    const auto im = [&folder](const QString& n) { return folder + QLatin1Char('/') + n; };
    QList<bool> zurueck;
    if (behalten)
        *behalten = false;
    if (p.alteForm) {
        // Nothing tells what the files hold: back wherever the old bytes are there.
        for (const Eintrag& e : p.eintraege)
            zurueck << (!e.alt.isEmpty() && eigeneDatei(im(e.alt)));
        return zurueck;
    }
    QList<Lage> lagen;
    bool alleNeu = true;
    for (const Eintrag& e : p.eintraege) {
        lagen << lage(folder, e);
        alleNeu = alleNeu && lagen.last().neu;
    }
    const bool rueckgaengig = !alleNeu || fehlgeschlagen().contains(schluessel(folder));
    if (behalten)
        *behalten = !rueckgaengig;
    for (qsizetype i = 0; i < p.eintraege.size(); ++i) {
        const Eintrag& e = p.eintraege[i];
        // A file that holds what it held, or what a later save put there, stays; so does one whose
        // old bytes are gone: it keeps the new ones, nothing can be done.
        zurueck << (rueckgaengig && lagen[i].neu && !lagen[i].alt &&
                    (e.vorher == Vorher::Keine ||
                     (!e.alt.isEmpty() && eigeneDatei(im(e.alt)) && haelt(im(e.alt), e.altAbdruck))));
    }
    return zurueck;
}

// Settles the record `p` in `folder` (see finishInterrupted). *behalten tells that the save is
// kept (every file holds its new bytes): where that settle fails, only the record is left.
bool schlichten(const QString& folder, const Protokoll& p, QString* error, Unerledigt* offen,
                bool* behalten = nullptr)
{
    const auto im = [&folder](const QString& n) { return folder + QLatin1Char('/') + n; };
    bool ok = true;
    const auto fehler = [&](const QString& pfad, const char* was, int err) {
        ok = melden(error, was, err);
        if (error)
            *error = pfad + QStringLiteral(": ") + *error;
    };
    const QList<bool> zurueck = zurueckzusetzen(folder, p, behalten);
    for (qsizetype i = 0; i < p.eintraege.size(); ++i) {
        if (!zurueck[i])
            continue;
        const Eintrag& e = p.eintraege[i];
        int err = 0;
        if (!p.alteForm && e.vorher == Vorher::Keine) {
            if (!entfernen(im(e.ziel), &err))
                fehler(im(e.ziel), "remove", err);
        } else if (!umbenennen(im(e.alt), im(e.ziel), &err)) {
            fehler(im(e.ziel), "rename", err);
        }
    }
    int err = 0;
    (void)ordnerSyncen(folder, &err);
    if (ok) {
        // Once the record is gone, a temporary file it named that stays is a leftover like any other.
        for (const Eintrag& e : p.eintraege) {
            if (eigeneDatei(im(e.neu)))
                entfernen(im(e.neu));
            if (!e.alt.isEmpty() && eigeneDatei(im(e.alt)))
                entfernen(im(e.alt));
        }
        if (entfernen(protokollPfad(folder), &err)) {
            (void)ordnerSyncen(folder, &err);
            fehlgeschlagen().remove(schluessel(folder));
            return true;
        }
        fehler(protokollPfad(folder), "remove", err);
    }
    if (offen) {
        *offen = {};
        for (const Eintrag& e : p.eintraege) {
            if (p.alteForm) {
                // Where the old bytes still wait under their second name, the file may hold new ones.
                (!e.alt.isEmpty() && eigeneDatei(im(e.alt)) ? offen->neu : offen->alt) << im(e.ziel);
                continue;
            }
            const Lage l = lage(folder, e);
            if (l.neu && !l.alt)
                offen->neu << im(e.ziel);
            else if (!l.neu)
                offen->alt << im(e.ziel);
        }
    }
    return false;
}

// A file of the save in progress: where it is written, and how its old bytes come back.
struct Schritt {
    Vorbereitet v;
    QString pfad;      // as the caller named it
    QString ziel;      // the file written (the one a link leads to)
    QString neu;       // its new bytes' temporary file
    QString alt;       // its old bytes under a second name; empty: none
    bool warDa = false;
    Abdruck neuAbdruck;
    Vorher vorher = Vorher::Keine;
    Abdruck altAbdruck;
    // The old file comes back (or, when there was none, the new one goes) should the save be undone.
    bool rueckweg() const { return !warDa || !alt.isEmpty(); }
};

// The old bytes of `s`, told in the record and kept under a second name beside them: a second
// link to the file (nothing is copied), or, where the file system has no links, a copy. None when
// the file cannot be read: it then takes its name last, where no later one can fail.
void sichern(Schritt& s)
{
    const std::optional<QByteArray> bytes = readAll(s.ziel);
    if (!bytes) {
        s.vorher = Vorher::Unbekannt;
        return;
    }
    s.vorher = Vorher::Bekannt;
    s.altAbdruck = abdruck(*bytes);
    const QString zweit = s.v.folder + QLatin1Char('/') + tempName(QFileInfo(s.ziel).fileName());
    if (::link(QFile::encodeName(s.ziel).constData(), QFile::encodeName(zweit).constData()) == 0) {
        s.alt = zweit;
        return;
    }
    if (const auto kopie = vorbereiten(s.ziel, *bytes, nullptr, NeueDatei::NurBesitzer))
        s.alt = QFile::decodeName(kopie->tempName);
}

void verwerfen(const QList<Schritt>& schritte)
{
    for (const Schritt& s : schritte) {
        entfernen(s.neu);
        if (!s.alt.isEmpty())
            entfernen(s.alt);
    }
}

// A new file at `pfad` (never through a link, never over something that stands there) with
// `text`, on the disk: null, or the step that failed (errno in *err). *gemacht tells whether it was
// made (and must go again when a step failed).
const char* neuSchreiben(const QByteArray& pfad, const QByteArray& text, bool* gemacht, int* err)
{
    *gemacht = false;
    const int fd = ::open(pfad.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        *err = errno;
        return "open";
    }
    *gemacht = true;
    return schreibenUndSchliessen(fd, text, err);
}

// The record is made new at its name, never through a link or into something that stands there,
// and it is on the disk with its folder's entry before any file takes its name. It is written
// whole under a temporary name first and then takes its own name as a second link, which takes no
// name that something holds: a save killed while the record is written leaves a leftover, never
// a part of a record, which the next save could not tell from something else. A file system
// without links gets it written at its name. *angelegt tells whether it was made (and must go
// again when a later step fails).
bool protokollSchreiben(const QString& folder, const QByteArray& text, bool* angelegt, QString* error)
{
    *angelegt = false;
    const QByteArray ziel = QFile::encodeName(protokollPfad(folder));
    const QByteArray temp = QFile::encodeName(folder + QLatin1Char('/') + tempName(Sammelprotokoll));
    int err = 0;
    bool gemacht = false;
    const char* schritt = neuSchreiben(temp, text, &gemacht, &err);
    if (!schritt) {
        if (::link(temp.constData(), ziel.constData()) == 0) {
            *angelegt = true;
        } else if (errno == EPERM || errno == EOPNOTSUPP || errno == ENOSYS) {
            schritt = neuSchreiben(ziel, text, angelegt, &err);
        } else {
            schritt = "link";
            err = errno;
        }
    }
    if (gemacht)
        ::unlink(temp.constData());
    if (!schritt && !ordnerSyncen(folder, &err))
        schritt = "sync folder";
    return schritt ? melden(error, schritt, err) : true;
}

} // namespace

void setSammeldateien(const QStringList& namen)
{
    sammelnamen() = namen;
}

bool saveTogether(const QList<Datei>& dateien, QString* error, QString* pfad, QStringList* geaendert)
{
    const auto fehlschlag = [pfad](const QString& p) {
        if (pfad)
            *pfad = p;
        return false;
    };
    if (geaendert)
        geaendert->clear();
    if (dateien.isEmpty())
        return true;
    // A failure of the record, or of one left by an earlier save, is told with the first file.
    const QString erste = dateien.first().pfad;
    // What a save before this one left unsettled in these folders is settled first, before the
    // files are looked at; something else at the record's name is left alone, and nothing saved,
    // unless there is nothing to save.
    const auto versperrt = [&](const QString& grund) {
        if (std::all_of(dateien.cbegin(), dateien.cend(), [](const Datei& d) {
                const auto ziel = schreibziel(d.pfad, nullptr);
                return ziel && nichtsZuSchreiben(*ziel, d.inhalt);
            }))
            return true;
        if (error)
            *error = grund;
        return fehlschlag(erste);
    };
    QStringList ordnerListe;
    for (const Datei& d : dateien) {
        const QString o = QFileInfo(d.pfad).absolutePath();
        if (ordnerListe.contains(o))
            continue;
        ordnerListe << o;
        const Befund b = protokollPruefen(o);
        if (b.art == Befund::Art::Fremd)
            return versperrt(Speichergrund::protokollFremd(protokollPfad(o), b.was));
        QString grund;
        bool behalten = false;
        if (b.art == Befund::Art::Gueltig && !schlichten(o, b.protokoll, &grund, nullptr, &behalten))
            return versperrt(unerledigt(o, b.protokoll, grund, behalten));
    }

    QList<Schritt> schritte;
    for (const Datei& d : dateien) {
        const auto ziel = schreibziel(d.pfad, error);
        if (!ziel) {
            verwerfen(schritte);
            return fehlschlag(d.pfad);
        }
        // Only the files saved together: a record names no others.
        if (!sammeldatei(QFileInfo(*ziel).fileName())) {
            verwerfen(schritte);
            if (error)
                *error = QStringLiteral("not one of the files that are saved together");
            return fehlschlag(d.pfad);
        }
        // A file that holds its new bytes already is not written (on a full disk, a copy of it
        // could not be) and takes no name: a name that failed after it would leave every file with
        // the save's bytes, which a settle keeps, though the operator was told the save failed.
        const Abdruck neu = abdruck(d.inhalt);
        if (haelt(*ziel, neu))
            continue;
        const std::optional<Vorbereitet> v = vorbereiten(d.pfad, d.inhalt, error, NeueDatei::NurBesitzer);
        if (!v) {
            verwerfen(schritte);
            return fehlschlag(d.pfad);
        }
        Schritt s;
        s.v = *v;
        s.pfad = d.pfad;
        s.ziel = QFile::decodeName(v->finalName);
        s.neu = QFile::decodeName(v->tempName);
        s.neuAbdruck = neu;
        struct stat st {};
        s.warDa = ::stat(v->finalName.constData(), &st) == 0;
        if (s.warDa)
            sichern(s);
        schritte.append(s);
    }
    if (schritte.isEmpty())
        return true;
    // A file whose old bytes cannot come back takes its name last: should a name fail, it is the
    // one that failed, or it was not taken.
    std::stable_partition(schritte.begin(), schritte.end(), [](const Schritt& s) { return s.rueckweg(); });

    // The record goes where the files are; files in several folders (through links) are saved
    // without one.
    QString ordner = schritte.first().v.folder;
    for (const Schritt& s : schritte)
        if (s.v.folder != ordner)
            ordner.clear();
    const QString protokoll = ordner.isEmpty() ? QString() : protokollPfad(ordner);
    if (!protokoll.isEmpty()) {
        QList<Eintrag> eintraege;
        for (const Schritt& s : schritte)
            eintraege.append({QFileInfo(s.ziel).fileName(), QFileInfo(s.neu).fileName(),
                              s.alt.isEmpty() ? QString() : QFileInfo(s.alt).fileName(), s.neuAbdruck, s.vorher,
                              s.altAbdruck});
        bool angelegt = false;
        if (!protokollSchreiben(ordner, protokollText(eintraege), &angelegt, error)) {
            if (error)
                *error = protokoll + QStringLiteral(": ") + *error;
            verwerfen(schritte);
            if (angelegt && !entfernen(protokoll))
                fehlgeschlagen().insert(schluessel(ordner));
            return fehlschlag(erste);
        }
    }

    // Every file is on the disk beside its old one, and the record names them: now they take
    // their names.
    for (qsizetype i = 0; i < schritte.size(); ++i) {
        int err = 0;
        if (umbenennen(schritte[i].neu, schritte[i].ziel, &err))
            continue;
        melden(error, "rename", err);
        verwerfen(schritte.mid(i));
        // The files before it get their old bytes back, the last one first.
        QStringList neu;
        for (qsizetype k = i - 1; k >= 0; --k) {
            const Schritt& s = schritte[k];
            int e = 0;
            const bool zurueck = s.alt.isEmpty() ? !s.warDa && entfernen(s.ziel) : umbenennen(s.alt, s.ziel, &e);
            if (!zurueck)
                neu.prepend(s.pfad);
        }
        int e = 0;
        (void)ordnerSyncen(schritte[i].v.folder, &e);
        if (protokoll.isEmpty()) {
            if (!neu.isEmpty())
                verwerfen(schritte.mid(0, i)); // nothing settles them later
        } else if (!neu.isEmpty() || !entfernen(protokoll)) {
            // The record, and the old bytes it names, stay for the next save or start to settle;
            // the program goes on with what the files held, so that undoes it.
            fehlgeschlagen().insert(schluessel(ordner));
        }
        if (geaendert)
            *geaendert = neu;
        return fehlschlag(schritte[i].pfad);
    }
    // Every file holds its new bytes now, so the save counts as done: a folder that cannot be
    // synced afterwards, or a record that cannot be removed, changes nothing of that (the settle
    // keeps a save whose files all hold their new bytes).
    ordnerListe.clear();
    for (const Schritt& s : schritte)
        if (!ordnerListe.contains(s.v.folder))
            ordnerListe << s.v.folder;
    for (const QString& o : ordnerListe) {
        int err = 0;
        (void)ordnerSyncen(o, &err);
    }
    if (!protokoll.isEmpty() && entfernen(protokoll)) {
        int err = 0;
        (void)ordnerSyncen(ordner, &err);
    }
    for (const Schritt& s : schritte)
        if (!s.alt.isEmpty())
            entfernen(s.alt);
    return true;
}

bool finishInterrupted(const QString& folder, QString* error, Unerledigt* offen)
{
    if (offen)
        *offen = {};
    const Befund b = protokollPruefen(folder);
    switch (b.art) {
    case Befund::Art::Keins: return true;
    case Befund::Art::Fremd:
        if (error)
            *error = Speichergrund::protokollFremd(protokollPfad(folder), b.was);
        return false;
    case Befund::Art::Gueltig: break;
    }
    return schlichten(folder, b.protokoll, error, offen);
}

namespace intern {

bool vorEinzelspeicherung(const QString& folder, const QString& name, QString* error)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(protokollPfad(folder)).constData(), &st) != 0)
        return true;
    // Something else at the record's name is no save to settle: a file saved on its own leaves it alone.
    const Befund b = protokollPruefen(folder);
    if (b.art != Befund::Art::Gueltig)
        return true;
    const bool genannt = std::any_of(b.protokoll.eintraege.cbegin(), b.protokoll.eintraege.cend(), [&name](const Eintrag& e) {
        return e.ziel.compare(name, Qt::CaseInsensitive) == 0;
    });
    QString grund;
    bool behalten = false;
    if (!genannt || schlichten(folder, b.protokoll, &grund, nullptr, &behalten))
        return true;
    if (error)
        *error = unerledigt(folder, b.protokoll, grund, behalten);
    return false;
}

bool nichtsZuSchreiben(const QString& pfad, const QByteArray& bytes)
{
    if (!haelt(pfad, abdruck(bytes)))
        return false;
    const QFileInfo fi(pfad);
    const QString folder = fi.absolutePath();
    const Befund b = protokollPruefen(folder);
    if (b.art != Befund::Art::Gueltig)
        return true;
    const QList<bool> zurueck = zurueckzusetzen(folder, b.protokoll);
    for (qsizetype i = 0; i < b.protokoll.eintraege.size(); ++i)
        if (b.protokoll.eintraege[i].ziel.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return !zurueck[i];
    return true;
}

} // namespace intern

int removeLeftovers(const QString& folder)
{
    // What the record of a save still to be settled names stays.
    QSet<QString> bleiben;
    const Befund b = protokollPruefen(folder);
    for (const Eintrag& e : b.protokoll.eintraege)
        bleiben << e.neu << e.alt;
    int entfernt = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!isLeftover(name) || bleiben.contains(name))
            continue;
        // Only a plain file of this user: never a link, a folder or someone else's file.
        if (!eigeneDatei(dir.filePath(name)))
            continue;
        if (::unlink(QFile::encodeName(dir.filePath(name)).constData()) == 0)
            ++entfernt;
    }
    return entfernt;
}

} // namespace FileStore
