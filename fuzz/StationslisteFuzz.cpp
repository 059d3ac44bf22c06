// The station list as the port window reads it and saves it unchanged. Input: the file
// COMSETUPADAPTER.ADP.
//
// Promised: records 1 to 20 come back with their serial, name and port bytes as they were and
// zero bytes in place of the reserve and the radio key (the key is never stored); every byte
// past record 20 stays.
#include "Programmordner.h"

#include "link/stations/Adapterliste.h"
#include "link/stations/StationRec.h"

using namespace Fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QByteArray vorher(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString datei = QStringLiteral("DAT/") + Adapterliste::Dateiname;
    p.schreiben(datei, vorher);

    const auto liste = Adapterliste::laden(p.paths());
    pruefen(liste.has_value(), "a file that exists is read");
    pruefen(Adapterliste::speichern(p.paths(), *liste), "the list is saved");

    const QByteArray nachher = p.lesen(datei).value_or(QByteArray());
    constexpr int L = StationRec::Laenge;
    constexpr int Felder = StationRec::SerialBreite + StationRec::NameBreite + StationRec::PortBreite;
    pruefen(nachher.size() == qMax<qsizetype>(vorher.size(), Adapterliste::Eintraege * L), "the file keeps its length");
    for (int k = 1; k <= Adapterliste::Eintraege; ++k) {
        const QByteArray s = satz(nachher, L, k);
        pruefen(s.left(Felder) == satz(vorher, L, k).left(Felder), "serial, name and port come back byte for byte");
        pruefen(s.mid(Felder) == QByteArray(L - Felder, '\0'), "reserve and key are written as zero bytes");
    }
    pruefen(gleichAb(vorher, nachher, Adapterliste::Eintraege * L), "every byte past record 20 stays");
    return 0;
}
