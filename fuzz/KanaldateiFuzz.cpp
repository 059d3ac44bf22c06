// The channel file as the program reads and rewrites it: the channel window's recompute, the door
// transfer's marks, the user window's key changes. Input: one byte choosing the change (its low
// three bits) and whether the file is missing (bit 7), one byte for the record (or user row), one
// for the channel, then the file RFCHANDIF12.RFX.
//
// Promised: a change writes only the fields it names, of the records it names; every other byte
// of the file stays, and the file grows only up to the last record written, the records it skips
// written as empty ones. A record past the end of the file reads as an empty one (all blanks). A
// record outside the file's range is refused and changes nothing; a missing file stays missing
// where the change needs none.
#include "Programmordner.h"

#include "link/stations/KanalDiffDatei.h"

using namespace Fuzz;

namespace {

constexpr int L = KanalDiffRec::Laenge;

enum Aenderung { Abgleichen, Markieren, KanalSetzen, Zuruecksetzen, EKeyEinsetzen, Aenderungen };

// Every field of `nachher` but those `geaendert` lets pass equals `vorher`'s.
template <typename F>
void sonstGleich(const KanalDiffRec& vorher, const KanalDiffRec& nachher, F geaendert)
{
    const std::pair<QByteArray KanalDiffRec::*, const char*> felder[] = {
        {&KanalDiffRec::Schlosskanal, "Schlosskanal"}, {&KanalDiffRec::EKold, "EKold"},
        {&KanalDiffRec::Systemkanal, "Systemkanal"},   {&KanalDiffRec::Schlossdiff, "Schlossdiff"},
        {&KanalDiffRec::Ekeychange, "Ekeychange"}};
    for (const auto& [feld, name] : felder)
        if (!geaendert(name))
            pruefen(vorher.*feld == nachher.*feld, "a field the change does not name stays");
}

// Record k as the program reads it: as stored (a short last record filled with zero bytes), the
// empty record past the end.
QByteArray gelesen(const QByteArray& datei, int k)
{
    return qsizetype(k - 1) * L < datei.size() ? satz(datei, L, k) : QByteArray(L, ' ');
}

bool flag(const QByteArray& feld)
{
    return feld == "0  " || feld == "1  ";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const int aenderung = (data[0] & 7) % Aenderungen;
    const bool ohneDatei = data[0] & 0x80;
    const int k = data[1];
    const int kanal = data[2];
    const QByteArray vorher(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    Programmordner& p = Programmordner::frisch();
    const QString datei = QStringLiteral("DAT/") + KanalDiffDatei::Dateiname;
    if (!ohneDatei) {
        p.schreiben(datei, vorher);
        for (int j : {1, qMax(k, 1), 250})
            pruefen(KanalDiffDatei::lesen(p.paths(), j)->satz() == gelesen(vorher, j), "a record reads as it is stored");
    }
    const QByteArray alt = ohneDatei ? QByteArray() : vorher;

    // The record the change names, and the fields it may write.
    int nr = k;
    bool ok = false;
    const KanalDiffRec quelle = KanalDiffRec::aus(gelesen(alt, kanal)); // the cut slot of a paste
    switch (aenderung) {
    case Abgleichen:
        ok = KanalDiffDatei::Abgleichen(p.paths(), kanal);
        break;
    case Markieren:
        ok = KanalDiffDatei::RFX_Markieren(p.paths(), k);
        break;
    case KanalSetzen:
        ok = KanalDiffDatei::RFX_Kanal_Setzen(p.paths(), k, kanal);
        break;
    case Zuruecksetzen:
        nr = k - 1;
        ok = KanalDiffDatei::RFX_Zuruecksetzen(p.paths(), k);
        break;
    case EKeyEinsetzen:
        nr = k - 1;
        ok = KanalDiffDatei::RFX_EKey_Einsetzen(p.paths(), k, quelle.Ekeychange, quelle.EKold);
        break;
    }
    const auto neu = p.lesen(datei);
    const bool gueltig = nr >= 1 && nr <= KanalDiffDatei::MaxSatz;

    if (aenderung == Abgleichen || (aenderung == EKeyEinsetzen && ohneDatei)) {
        pruefen(ok, "the change succeeds");
        if (ohneDatei) {
            pruefen(!neu, "a missing file stays missing");
            return 0;
        }
    } else {
        pruefen(ok == gueltig, "a record in range is written, one outside refused");
        if (!gueltig) {
            pruefen(ohneDatei ? !neu : neu == vorher, "a refused change leaves the file as it was");
            return 0;
        }
    }
    pruefen(neu.has_value(), "the file is there");
    const QByteArray nachher = *neu;
    const int letzter = aenderung == Abgleichen ? KanalDiffDatei::AbgleichSaetze : nr;
    pruefen(nachher.size() == qMax<qsizetype>(alt.size(), qsizetype(letzter) * L), "the file grows only to the last record written");

    const int erster = aenderung == Abgleichen ? 1 : nr;
    for (int j = 1; j <= qMax(letzter, int(nachher.size() / L)) + 1; ++j) {
        const KanalDiffRec a = KanalDiffRec::aus(gelesen(alt, j));
        const KanalDiffRec n = KanalDiffRec::aus(gelesen(nachher, j));
        if (j < erster || j > letzter) {
            pruefen(gelesen(nachher, j) == gelesen(alt, j), "a record the change does not name reads as before");
            continue;
        }
        switch (aenderung) {
        case Abgleichen: {
            const auto leer = [](const QByteArray& f) { return f.count(' ') == f.size(); };
            sonstGleich(a, n, [&](const char* f) {
                const QByteArray name(f);
                return name == "Systemkanal" || name == "Schlossdiff" || name == "Ekeychange" ||
                       (name == "Schlosskanal" && leer(a.Schlosskanal)) || (name == "EKold" && leer(a.EKold));
            });
            pruefen(n.Systemkanal == KanalDiffRec::feld(QByteArray::number(kanal)), "the system channel is written");
            pruefen(flag(n.Schlossdiff) && flag(n.Ekeychange), "the flags are 0 or 1");
            if (leer(a.Schlosskanal) && KanalDiffRec::getrimmt(a.Schlossdiff) == "1")
                pruefen(n.Schlossdiff == "1  ", "a lock marked to be moved whose channel is not known stays marked");
            break;
        }
        case Markieren:
            sonstGleich(a, n, [](const char* f) { return QByteArray(f) == "Schlossdiff"; });
            pruefen(n.Schlossdiff == "1  ", "the lock is marked");
            break;
        case KanalSetzen:
            sonstGleich(a, n, [](const char* f) { return QByteArray(f) != "EKold" && QByteArray(f) != "Ekeychange"; });
            pruefen(n.Schlossdiff == "0  " && n.Schlosskanal == n.Systemkanal &&
                        n.Systemkanal == KanalDiffRec::feld(QByteArray::number(kanal)),
                    "the lock is on the channel");
            break;
        case Zuruecksetzen:
            sonstGleich(a, n, [](const char* f) { return QByteArray(f) == "EKold" || QByteArray(f) == "Ekeychange"; });
            pruefen(n.Ekeychange == "0  " && n.EKold == a.Systemkanal, "the key is on the system channel");
            break;
        case EKeyEinsetzen:
            sonstGleich(a, n, [](const char* f) { return QByteArray(f) == "EKold" || QByteArray(f) == "Ekeychange"; });
            pruefen(n.Ekeychange == KanalDiffRec::feld(quelle.Ekeychange) && n.EKold == KanalDiffRec::feld(quelle.EKold),
                    "the pasted key's fields are written");
            break;
        }
    }
    pruefen(gleichAb(alt, nachher, qsizetype(letzter) * L), "every byte past the last record written stays");
    return 0;
}
