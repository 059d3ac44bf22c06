// The save of several files as one, and its record, which lets the next start finish or undo a
// save that was cut off between two of its files.
#include "common/FileStore.h"
#include "common/FileStoreIntern.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace FileStore {

using namespace intern;

namespace {

// The record's first line; the lines after it name one file each.
const QByteArray ProtokollKopf = QByteArrayLiteral("zevsave 1");

// One file of a save of several, as its record names it: names in the record's folder.
struct Eintrag {
    QString ziel;           // the file
    QString neu;            // its new bytes, on the disk under a temporary name
    QString alt;            // its old bytes under a second temporary name; empty: none
    quint64 zielVorher = 0; // the file's inode before the save; 0: there was no file
    quint64 zielNeu = 0;    // the inode of its new bytes
};

// A plain file of this user at `pfad` (never followed through a link); its inode in *ino.
bool eigeneDatei(const QString& pfad, quint64* ino = nullptr)
{
    struct stat st {};
    if (::lstat(QFile::encodeName(pfad).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if (ino)
        *ino = quint64(st.st_ino);
    return true;
}

// The inode of whatever stands at `pfad`; 0 when nothing does.
quint64 inode(const QString& pfad)
{
    struct stat st {};
    return ::lstat(QFile::encodeName(pfad).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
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

QByteArray protokollText(const QList<Eintrag>& eintraege)
{
    QByteArray text = ProtokollKopf + '\n';
    for (const Eintrag& e : eintraege)
        text += feld(e.ziel) + '\t' + feld(e.neu) + '\t' + feld(e.alt) + '\t' + QByteArray::number(e.zielVorher) + '\t' +
                QByteArray::number(e.zielNeu) + '\n';
    return text;
}

// The record in `folder`: nothing when there is none; an empty list when it is not this program's
// or names other files than a save's own.
std::optional<QList<Eintrag>> protokollLesen(const QString& folder)
{
    const QString pfad = folder + QLatin1Char('/') + Sammelprotokoll;
    if (!eigeneDatei(pfad))
        return std::nullopt;
    const std::optional<QByteArray> text = readAll(pfad);
    if (!text)
        return std::nullopt;
    QList<QByteArray> zeilen = text->split('\n');
    if (zeilen.size() < 3 || zeilen.takeFirst() != ProtokollKopf || !zeilen.takeLast().isEmpty())
        return QList<Eintrag>{};
    QList<Eintrag> eintraege;
    for (const QByteArray& z : zeilen) {
        const QList<QByteArray> f = z.split('\t');
        if (f.size() != 5)
            return QList<Eintrag>{};
        const auto name = [](const QByteArray& b) {
            return b == "-" ? QString() : QFile::decodeName(QByteArray::fromPercentEncoding(b));
        };
        Eintrag e{name(f[0]), name(f[1]), name(f[2]), 0, 0};
        bool ok1 = false, ok2 = false;
        e.zielVorher = f[3].toULongLong(&ok1);
        e.zielNeu = f[4].toULongLong(&ok2);
        if (!ok1 || !ok2 || !schlichterName(e.ziel) || !temporaerZu(e.neu, e.ziel) ||
            (!e.alt.isEmpty() && !temporaerZu(e.alt, e.ziel)))
            return QList<Eintrag>{};
        eintraege.append(e);
    }
    return eintraege;
}

// The folders where a save of this program failed and left its record: the program went on with
// what the files held before, so that save is undone when it is settled while the program runs
// (the next save there); a later start decides by what the files hold.
QSet<QString>& fehlgeschlagen()
{
    static QSet<QString> ordner;
    return ordner;
}
QString schluessel(const QString& ordner)
{
    return QDir::cleanPath(QFileInfo(ordner).absoluteFilePath());
}

// A file of the save in progress: where it is written, and how its old bytes come back.
struct Schritt {
    Vorbereitet v;
    QString pfad;      // as the caller named it
    QString ziel;      // the file written (the one a link leads to)
    QString neu;       // its new bytes' temporary file
    QString alt;       // its old bytes under a second name; empty: none
    bool warDa = false;
    quint64 zielVorher = 0;
    quint64 zielNeu = 0;
    // The old file comes back (or, when there was none, the new one goes) should the save be undone.
    bool rueckweg() const { return !warDa || !alt.isEmpty(); }
};

// The old bytes of `s` under a second name beside them: a second link to the file (nothing is
// copied), or, where the file system has no links, a copy. None when neither can be made (a file
// that cannot be read): the file then takes its name last, where no later one can fail.
void sichern(Schritt& s)
{
    const QString zweit = s.v.folder + QLatin1Char('/') + tempName(QFileInfo(s.ziel).fileName());
    if (::link(QFile::encodeName(s.ziel).constData(), QFile::encodeName(zweit).constData()) == 0) {
        s.alt = zweit;
        return;
    }
    const std::optional<QByteArray> bytes = readAll(s.ziel);
    if (!bytes)
        return;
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

} // namespace

bool saveTogether(const QList<Datei>& dateien, QString* error, QString* pfad, QStringList* geaendert)
{
    const auto fehlschlag = [pfad](const QString& p) {
        if (pfad)
            *pfad = p;
        return false;
    };
    if (geaendert)
        geaendert->clear();
    // What a save before this one left unsettled in these folders is settled first, before the
    // files are looked at.
    QStringList ordnerListe;
    for (const Datei& d : dateien) {
        const QString o = QFileInfo(d.pfad).absolutePath();
        if (ordnerListe.contains(o))
            continue;
        ordnerListe << o;
        if (QFileInfo::exists(o + QLatin1Char('/') + Sammelprotokoll) && !finishInterrupted(o, error))
            return fehlschlag(o + QLatin1Char('/') + Sammelprotokoll);
    }

    QList<Schritt> schritte;
    for (const Datei& d : dateien) {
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
        (void)eigeneDatei(s.neu, &s.zielNeu);
        struct stat st {};
        s.warDa = ::stat(v->finalName.constData(), &st) == 0;
        s.zielVorher = s.warDa ? quint64(st.st_ino) : 0;
        if (s.warDa)
            sichern(s);
        schritte.append(s);
    }
    // A file whose old bytes cannot come back takes its name last: should a name fail, it is the
    // one that failed, or it was not taken.
    std::stable_partition(schritte.begin(), schritte.end(), [](const Schritt& s) { return s.rueckweg(); });

    // The record goes where the files are; files in several folders (through links) are saved
    // without one.
    QString ordner = schritte.isEmpty() ? QString() : schritte.first().v.folder;
    for (const Schritt& s : schritte)
        if (s.v.folder != ordner)
            ordner.clear();
    const QString protokoll = ordner.isEmpty() ? QString() : ordner + QLatin1Char('/') + Sammelprotokoll;
    if (!protokoll.isEmpty()) {
        QList<Eintrag> eintraege;
        for (const Schritt& s : schritte)
            eintraege.append({QFileInfo(s.ziel).fileName(), QFileInfo(s.neu).fileName(),
                              s.alt.isEmpty() ? QString() : QFileInfo(s.alt).fileName(), s.zielVorher, s.zielNeu});
        if (!saveAll(protokoll, protokollText(eintraege), error)) {
            verwerfen(schritte);
            return fehlschlag(protokoll);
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
        if (neu.isEmpty()) {
            if (!protokoll.isEmpty())
                entfernen(protokoll);
        } else if (protokoll.isEmpty()) {
            verwerfen(schritte.mid(0, i)); // nothing settles them later
        } else {
            // The record, and the old bytes it names, stay for the next save or start to settle.
            fehlgeschlagen().insert(schluessel(ordner));
        }
        if (geaendert)
            *geaendert = neu;
        return fehlschlag(schritte[i].pfad);
    }
    // Every file holds its new bytes now, so the save counts as done: a folder that cannot be
    // synced afterwards changes nothing of that (only a power cut right then could undo it, and
    // the record then finishes it).
    ordnerListe.clear();
    for (const Schritt& s : schritte)
        if (!ordnerListe.contains(s.v.folder))
            ordnerListe << s.v.folder;
    for (const QString& o : ordnerListe) {
        int err = 0;
        (void)ordnerSyncen(o, &err);
    }
    for (const Schritt& s : schritte)
        if (!s.alt.isEmpty())
            entfernen(s.alt);
    if (!protokoll.isEmpty() && entfernen(protokoll)) {
        int err = 0;
        (void)ordnerSyncen(ordner, &err);
    }
    return true;
}

bool finishInterrupted(const QString& folder, QString* error)
{
    const std::optional<QList<Eintrag>> gelesen = protokollLesen(folder);
    if (!gelesen)
        return true;
    const QString protokoll = folder + QLatin1Char('/') + Sammelprotokoll;
    const auto im = [&folder](const QString& name) { return folder + QLatin1Char('/') + name; };
    const QList<Eintrag>& eintraege = *gelesen;

    // Forward when every file holds its new bytes or has them waiting beside its untouched old
    // one; else back. Back too for a save that failed in this run of the program.
    bool vorwaerts = !fehlgeschlagen().contains(schluessel(folder));
    QList<bool> fertig;
    for (const Eintrag& e : eintraege) {
        const quint64 jetzt = inode(im(e.ziel));
        quint64 neu = 0;
        const bool wartet = eigeneDatei(im(e.neu), &neu) && neu == e.zielNeu && jetzt == e.zielVorher;
        fertig.append(jetzt != 0 && jetzt == e.zielNeu);
        if (!fertig.last() && !wartet)
            vorwaerts = false;
    }
    bool ok = true;
    for (qsizetype i = 0; i < eintraege.size(); ++i) {
        const Eintrag& e = eintraege[i];
        int err = 0;
        if (vorwaerts) {
            if (!fertig[i] && !umbenennen(im(e.neu), im(e.ziel), &err)) {
                ok = melden(error, "rename", err);
                if (error)
                    *error = im(e.ziel) + QStringLiteral(": ") + *error;
            }
            continue;
        }
        if (!fertig[i])
            continue; // it holds what it held, or what a later save put there
        bool zurueck = true; // without its old bytes it keeps the new ones: nothing can be done
        if (!e.alt.isEmpty() && eigeneDatei(im(e.alt)))
            zurueck = umbenennen(im(e.alt), im(e.ziel), &err);
        else if (e.zielVorher == 0)
            zurueck = entfernen(im(e.ziel), &err);
        if (!zurueck) {
            ok = melden(error, "rename", err);
            if (error)
                *error = im(e.ziel) + QStringLiteral(": ") + *error;
        }
    }
    int err = 0;
    (void)ordnerSyncen(folder, &err);
    if (!ok)
        return false;
    for (const Eintrag& e : eintraege) {
        if (eigeneDatei(im(e.neu)))
            entfernen(im(e.neu));
        if (!e.alt.isEmpty() && eigeneDatei(im(e.alt)))
            entfernen(im(e.alt));
    }
    entfernen(protokoll);
    (void)ordnerSyncen(folder, &err);
    fehlgeschlagen().remove(schluessel(folder));
    return true;
}

int removeLeftovers(const QString& folder)
{
    // What the record of a save still to be settled names stays.
    QSet<QString> bleiben;
    if (const auto eintraege = protokollLesen(folder))
        for (const Eintrag& e : *eintraege)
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
