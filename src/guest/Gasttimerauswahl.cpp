#include "guest/Gasttimerauswahl.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/FileStore.h"
#include "common/Leerzeichen.h"
#include "guest/Gasttextdatei.h"

namespace Gasttimerauswahl {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(Dateiname));
}

quint8 Auswahl::maske() const
{
    quint8 m = 0;
    // Example: slots 1 and 3 chosen set bits 0 and 2, giving 0x05.
    for (int k = 0; k < Eintraege; ++k)
        if (Gewaehlt[size_t(k)])
            m |= quint8(1u << k);
    return m;
}

std::optional<Auswahl> laden(const AppPaths& paths)
{
    const auto zeilen = Gasttextdatei::zeilen(pfad(paths));
    if (!zeilen)
        return std::nullopt;
    // A line past the end of the file reads as an empty array, so a short file gives object mode
    // and unmarked slots. Each line is decoded from CP1252 and stripped of the blanks around it.
    auto zeile = [&](int n) { return Leerzeichen::beide(CodePage::fromCp1252(zeilen->value(n - 1))); };
    Auswahl a;
    a.Hotel = zeile(2) == QLatin1String("HOTEL");
    for (int k = 1; k <= Eintraege; ++k)
        a.Gewaehlt[size_t(k - 1)] = zeile(k + 2) == QLatin1String("X");
    return a;
}

bool speichern(const AppPaths& paths, const Auswahl& auswahl, const QDate& heute, QString* fehler)
{
    // Object mode is written as "OBJEKT", which laden reads back as object mode because only
    // "HOTEL" counts.
    QList<QByteArray> zeilen{Gasttextdatei::Speicherdatum(heute), auswahl.Hotel ? "HOTEL" : "OBJEKT"};
    for (bool gewaehlt : auswahl.Gewaehlt)
        zeilen.append(gewaehlt ? "X" : "0");
    zeilen.append("ENDE");
    return FileStore::saveLines(pfad(paths), zeilen, fehler);
}

} // namespace Gasttimerauswahl
