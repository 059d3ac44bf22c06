/*
 * Reads and changes the channel file record by record. Every access opens the file through Saetze,
 * which loads it whole, answers blank records past its end and fills gaps when writing. Each
 * single-record change goes through satzAendern: open, read record k, change it in memory, write
 * the whole file back. Abgleich recomputes records 1 to 201 in memory for a new system channel,
 * and Abgleichen writes that result.
 */
#include "link/stations/KanalDiffDatei.h"

#include "common/AppPaths.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Speichergrund.h"

#include <functional>

namespace KanalDiffDatei {

namespace {

const QByteArray Eins = QByteArrayLiteral("1");
const QByteArray Null = QByteArrayLiteral("0");

// The file's records as they are now: none when the file is missing. A record past the end of
// the file is the empty record, and a write past the end fills the gap with empty records.
class Saetze {
public:
    // Nothing when the file exists but cannot be read (then it must not be overwritten).
    static std::optional<Saetze> oeffnen(const QString& p, QString* fehler)
    {
        Saetze s;
        // Only an existing plain file is loaded; a missing one starts as an empty RecordFile, so
        // the first write creates it.
        if (FileStore::isPlainFile(p) && !s.m_datei.load(p)) {
            if (fehler)
                *fehler = Speichergrund::unlesbar();
            return std::nullopt;
        }
        return s;
    }

    KanalDiffRec satz(int k) const
    {
        // A record counts as held when its first byte lies inside the file: with 31 bytes, record
        // 3 (starting at byte 30) is held, and aus fills its missing bytes with zeros.
        return gehalten(k) ? KanalDiffRec::aus(m_datei.record(k)) : KanalDiffRec::leererSatz();
    }

    void setzen(int k, const KanalDiffRec& r)
    {
        // Earlier records the file does not reach are written blank first, so they read as empty
        // rather than as zero bytes; setting record 4 in a 15-byte file writes records 2 and 3
        // blank.
        for (int i = 1; i < k; ++i)
            if (!gehalten(i))
                m_datei.setRecord(i, KanalDiffRec::leererSatz().satz());
        m_datei.setRecord(k, r.satz());
    }

    bool speichern(const QString& p, QString* fehler) const { return m_datei.save(p, fehler); }
    const QByteArray& bytes() const { return m_datei.bytes(); }

private:
    // The file holds record k, whole or in part.
    bool gehalten(int k) const { return k >= 1 && qsizetype(k - 1) * KanalDiffRec::Laenge < m_datei.bytes().size(); }

    RecordFile m_datei{KanalDiffRec::Laenge};
};

// Record k changed by `aendern` and written back; the file is created when missing.
bool satzAendern(const AppPaths& paths, int k, QString* fehler, const std::function<void(KanalDiffRec&)>& aendern)
{
    // Records 1 to 250 only; a grid row below 2 passed to RFX_Zuruecksetzen or RFX_EKey_Einsetzen
    // gives record 0 or less and is refused here.
    if (k < 1 || k > MaxSatz) {
        if (fehler)
            *fehler = QStringLiteral("no such record: %1").arg(k);
        return false;
    }
    const QString p = pfad(paths);
    auto datei = Saetze::oeffnen(p, fehler);
    if (!datei)
        return false;
    KanalDiffRec r = datei->satz(k);
    aendern(r);
    datei->setzen(k, r);
    return datei->speichern(p, fehler);
}

} // namespace

QString pfad(const AppPaths& paths)
{
    return paths.datFile(Dateiname);
}

std::optional<KanalDiffRec> lesen(const AppPaths& paths, int k)
{
    const auto datei = Saetze::oeffnen(pfad(paths), nullptr);
    if (!datei)
        return std::nullopt;
    return datei->satz(k);
}

std::optional<QList<KanalDiffRec>> alleLesen(const AppPaths& paths, int bis)
{
    const auto datei = Saetze::oeffnen(pfad(paths), nullptr);
    if (!datei)
        return std::nullopt;
    QList<KanalDiffRec> saetze;
    for (int k = 1; k <= bis; ++k)
        saetze.append(datei->satz(k));
    return saetze;
}

bool Abgleichen(const AppPaths& paths, int kanal, QString* fehler)
{
    std::optional<QByteArray> inhalt;
    if (!Abgleich(paths, kanal, &inhalt, fehler))
        return false;
    // A missing file gives no content, which counts as success with nothing written.
    return !inhalt || FileStore::saveAll(pfad(paths), *inhalt, fehler);
}

bool Abgleich(const AppPaths& paths, int kanal, std::optional<QByteArray>* inhalt, QString* fehler)
{
    // Cleared first so that a failure or a missing file leaves no earlier bytes for the caller.
    inhalt->reset();
    const QString p = pfad(paths);
    if (!Hilfsroutinen::Datei_Existiert(p))
        return true;
    auto datei = Saetze::oeffnen(p, fehler);
    if (!datei)
        return false;
    // Example with kanal 5: Schlosskanal "3  " gives Schlossdiff "1  "; a blank EKold becomes "1
    // " and, differing from "5", sets Ekeychange "1  ". A field of zero bytes is not blank, so it
    // is kept and, trimmed, never equals the system channel.
    const QByteArray system = KanalDiffRec::feld(QByteArray::number(kanal));
    for (int k = 1; k <= AbgleichSaetze; ++k) {
        KanalDiffRec r = datei->satz(k);
        r.Systemkanal = system;
        // A lock marked to be moved whose channel is not known stays marked, with its channel
        // unknown, until it has been moved: whatever the system channel, it may be elsewhere.
        const bool markiertOhneKanal =
            KanalDiffRec::leer(r.Schlosskanal) && KanalDiffRec::getrimmt(r.Schlossdiff) == Eins;
        // A blank channel without the mark defaults to "1" and is then compared like any other.
        if (KanalDiffRec::leer(r.Schlosskanal) && !markiertOhneKanal)
            r.Schlosskanal = KanalDiffRec::feld(Eins);
        if (KanalDiffRec::leer(r.EKold))
            r.EKold = KanalDiffRec::feld(Eins);
        const QByteArray s = KanalDiffRec::getrimmt(system);
        r.Schlossdiff =
            KanalDiffRec::feld(markiertOhneKanal || KanalDiffRec::getrimmt(r.Schlosskanal) != s ? Eins : Null);
        r.Ekeychange = KanalDiffRec::feld(KanalDiffRec::getrimmt(r.EKold) != s ? Eins : Null);
        datei->setzen(k, r);
    }
    *inhalt = datei->bytes();
    return true;
}

bool RFX_Markieren(const AppPaths& paths, int schloss, QString* fehler)
{
    return satzAendern(paths, schloss, fehler, [](KanalDiffRec& r) { r.Schlossdiff = KanalDiffRec::feld(Eins); });
}

bool RFX_Kanal_Setzen(const AppPaths& paths, int schloss, int funkkanal, QString* fehler)
{
    const QByteArray kanal = KanalDiffRec::feld(QByteArray::number(funkkanal));
    return satzAendern(paths, schloss, fehler, [&](KanalDiffRec& r) {
        r.Schlossdiff = KanalDiffRec::feld(Null);
        r.Schlosskanal = kanal;
        r.Systemkanal = kanal;
    });
}

bool RFX_Einheit_Setzen(const AppPaths& paths, int schloss, int kanal, int funkkanal, QString* fehler)
{
    // The channels are compared as decimal text before padding, so 3 against 12 gives "1" and 12
    // against 12 gives "0".
    const QByteArray schlosskanal = QByteArray::number(kanal);
    const QByteArray system = QByteArray::number(funkkanal);
    return satzAendern(paths, schloss, fehler, [&](KanalDiffRec& r) {
        r.Schlosskanal = KanalDiffRec::feld(schlosskanal);
        r.Systemkanal = KanalDiffRec::feld(system);
        r.Schlossdiff = KanalDiffRec::feld(schlosskanal != system ? Eins : Null);
    });
}

bool RFX_Zuruecksetzen(const AppPaths& paths, int zeile, QString* fehler)
{
    // EKold takes the Systemkanal field exactly as stored, padding and zero bytes included.
    return satzAendern(paths, zeile - 1, fehler, [](KanalDiffRec& r) {
        r.Ekeychange = KanalDiffRec::feld(Null);
        r.EKold = r.Systemkanal;
    });
}

bool RFX_EKey_Einsetzen(const AppPaths& paths, int zeile, const QByteArray& ekeychange, const QByteArray& ekold,
                        QString* fehler)
{
    // A missing file is left missing here, while the other RFX_ routines create it through their
    // write.
    if (!Hilfsroutinen::Datei_Existiert(pfad(paths)))
        return true;
    return satzAendern(paths, zeile - 1, fehler, [&](KanalDiffRec& r) {
        r.Ekeychange = KanalDiffRec::feld(ekeychange);
        r.EKold = KanalDiffRec::feld(ekold);
    });
}

} // namespace KanalDiffDatei
