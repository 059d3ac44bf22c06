// The unit-settings file as the program reads its records (the opening duration and the attached
// units' addresses that the lock frames take from them), writes a record back, and blanks the
// records of the locks whose rows the lock table resets. Input: one byte naming the record written
// back, two naming the reset range (each taken modulo 200, plus 1), then the file T6WRSSISN.TSD.
//
// Promised: a record reads as it is stored; writing it back changes no byte of the file (a short
// file grows by zero bytes up to it); the reset writes the reset record into its range and
// changes no other byte.
#include "Programmordner.h"

#include "common/AE_Einstellung.h"
#include "link/transfer/Einheitenprogrammierung.h"
#include "link/frames/Schlosswerte.h"
#include "locks/AE_Datei.h"

#include <algorithm>

using namespace Fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    constexpr int L = AE_Einstellung::Laenge;
    const int k = data[0] % 200 + 1;
    const int von = std::min(data[1], data[2]) % 200 + 1;
    const int bis = std::max(von, std::max(data[1], data[2]) % 200 + 1);
    const QByteArray vorher(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));

    Programmordner& p = Programmordner::frisch();
    const QString datei = QStringLiteral("DAT/") + QString::fromLatin1(AE_Einstellung::Dateiname);
    p.schreiben(datei, vorher);

    const auto saetze = AE_Datei::lesen(p.paths(), 1, 250);
    pruefen(saetze.has_value(), "a file that exists is read");
    for (int j = 1; j <= 250; ++j) {
        const AE_Einstellung& ae = saetze->at(j - 1);
        pruefen(ae.satz() == satz(vorher, L, j), "a record reads as it is stored");
        Oeffnungsdauer(ae);
        for (int u = 0; u < AE_Einstellung::Einheiten; ++u)
            Einheitenprogrammierung::Einheit_Adresse(ae, u);
    }

    pruefen(AE_Datei::schreiben(p.paths(), k, *AE_Datei::lesen(p.paths(), k)), "a record is written back");
    const QByteArray zurueck = p.lesen(datei).value_or(QByteArray());
    const QByteArray erwartet = vorher.size() >= qsizetype(k) * L ? vorher : vorher + QByteArray(k * L - vorher.size(), '\0');
    pruefen(zurueck == erwartet, "writing a record back changes no byte");

    pruefen(AE_Datei::AE_Satz_loeschen(p.paths(), von, bis), "the reset records are written");
    const QByteArray nachher = p.lesen(datei).value_or(QByteArray());
    pruefen(nachher.size() == qMax(zurueck.size(), qsizetype(bis) * L), "the file grows only to the range");
    for (int j = 1; j <= int(nachher.size() / L) + 1; ++j)
        pruefen(satz(nachher, L, j) == (j >= von && j <= bis ? AE_Einstellung::Ruecksetzsatz().satz() : satz(zurueck, L, j)),
                "the reset writes its range and nothing else");
    pruefen(gleichAb(zurueck, nachher, qsizetype(bis) * L), "every byte past the range stays");
    return 0;
}
