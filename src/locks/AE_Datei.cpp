/*
 * Reads and writes AE_Einstellung records of one data file by record number through Satzbereich,
 * and sets the radio channel of attached units found by address. The file-wide
 * Einheit_Kanal_Setzen changes records with the per-record overload and writes back one contiguous
 * span.
 */
#include "locks/AE_Datei.h"

#include "common/AppPaths.h"
#include "common/Grenzen.h"
#include "common/Satzbereich.h"
#include "common/Speichergrund.h"
#include "locks/Seriennummer.h"

namespace AE_Datei {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(AE_Einstellung::Dateiname));
}

std::optional<QList<AE_Einstellung>> lesen(const AppPaths& paths, int erster, int anzahl)
{
    const auto saetze = Satzbereich::lesen(pfad(paths), AE_Einstellung::Laenge, erster, anzahl);
    if (!saetze)
        return std::nullopt;
    QList<AE_Einstellung> liste;
    for (const QByteArray& s : *saetze)
        liste.append(AE_Einstellung(s));
    return liste;
}

std::optional<AE_Einstellung> lesen(const AppPaths& paths, int k)
{
    const auto liste = lesen(paths, k, 1);
    if (!liste)
        return std::nullopt;
    return liste->first();
}

bool schreiben(const AppPaths& paths, int k, const AE_Einstellung& satz, QString* fehler)
{
    return Satzbereich::schreiben(pfad(paths), AE_Einstellung::Laenge, k, {satz.satz()}, fehler);
}

// Each record from von to bis is replaced by the reset record, in one write starting at von.
bool AE_Satz_loeschen(const AppPaths& paths, int von, int bis, QString* fehler)
{
    QList<QByteArray> saetze;
    for (int k = von; k <= bis; ++k)
        saetze.append(AE_Einstellung::Ruecksetzsatz().satz());
    return Satzbereich::schreiben(pfad(paths), AE_Einstellung::Laenge, von, saetze, fehler);
}

// Every one of the A::Einheiten unit slots whose serial number maps to adresse gets kanal as
// decimal text (7 becomes "7"). Returns true when at least one slot matched.
bool Einheit_Kanal_Setzen(AE_Einstellung& satz, const std::array<uint8_t, 4>& adresse, int kanal)
{
    using A = AE_Einstellung;
    bool gesetzt = false;
    for (int e = 0; e < A::Einheiten; ++e) {
        const int sn = A::EinheitAnfang + e * A::EinheitLaenge + A::SN1.offset;
        if (Seriennummer::adresse(Seriennummer::ausSatz(satz.satz(), sn)) != adresse)
            continue;
        satz.setEinheitWert(e, A::Kanal, QByteArray::number(kanal));
        gesetzt = true;
    }
    return gesetzt;
}

bool Einheit_Kanal_Setzen(const AppPaths& paths, const std::array<uint8_t, 4>& adresse, int kanal, QString* fehler)
{
    const int anzahl = Grenzen::MaxSchlossAnz - 1;
    auto saetze = lesen(paths, 1, anzahl);
    if (!saetze) {
        if (fehler)
            *fehler = Speichergrund::unlesbar();
        return false;
    }
    int erster = 0;
    int letzter = 0;
    for (int k = 1; k <= anzahl; ++k) {
        if (!Einheit_Kanal_Setzen((*saetze)[k - 1], adresse, kanal))
            continue;
        // Only the span from the first to the last changed record is written back: changes in
        // records 3 and 7 rewrite records 3 to 7, with 4 to 6 as they were read.
        erster = erster ? erster : k;
        letzter = k;
    }
    // When no record matched, nothing is written, and that counts as success.
    if (!erster)
        return true;
    QList<QByteArray> geaendert;
    for (int k = erster; k <= letzter; ++k)
        geaendert.append((*saetze)[k - 1].satz());
    return Satzbereich::schreiben(pfad(paths), AE_Einstellung::Laenge, erster, geaendert, fehler);
}

} // namespace AE_Datei
