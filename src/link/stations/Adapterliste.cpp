/*
 * Reads and writes the station list file as 20 fixed records laid out like a StationRec row,
 * carrying only Serial, Name and Port. laden and speichern both go through RecordFile and find the
 * file with pfad, and satz builds the bytes of one record from an Eintrag.
 */
#include "link/stations/Adapterliste.h"

#include "common/AppPaths.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Speichergrund.h"
#include "link/stations/StationRec.h"

namespace Adapterliste {

namespace {
// Field offsets inside a record: Serial at 0, Name at 16 and Port at 36, so bytes 38 onward are
// left as the zero bytes satz starts from.
constexpr int SerialAb = 0;
constexpr int NameAb = SerialAb + StationRec::SerialBreite;
constexpr int PortAb = NameAb + StationRec::NameBreite;
} // namespace

QString pfad(const AppPaths& paths)
{
    return paths.datFile(Dateiname);
}

std::optional<Liste> laden(const AppPaths& paths)
{
    const QString p = pfad(paths);
    if (!Hilfsroutinen::Datei_Existiert(p))
        return std::nullopt;
    RecordFile datei(StationRec::Laenge);
    if (!datei.load(p))
        return std::nullopt;
    Liste liste;
    for (int k = 1; k <= Eintraege; ++k) {
        const QByteArray satz = datei.record(k);
        Eintrag& e = liste[size_t(k - 1)];
        e.Serial = Field::raw(satz, SerialAb, StationRec::SerialBreite);
        e.Name = Field::raw(satz, NameAb, StationRec::NameBreite);
        e.Port = Field::raw(satz, PortAb, StationRec::PortBreite);
    }
    return liste;
}

QByteArray satz(const Eintrag& e)
{
    QByteArray s(StationRec::Laenge, '\0');
    Field::setBytes(s, SerialAb, StationRec::SerialBreite, e.Serial);
    Field::setBytes(s, NameAb, StationRec::NameBreite, e.Name);
    Field::setBytes(s, PortAb, StationRec::PortBreite, e.Port);
    return s;
}

bool speichern(const AppPaths& paths, const Liste& liste, QString* fehler)
{
    const QString p = pfad(paths);
    RecordFile datei(StationRec::Laenge);
    // An existing file is loaded first so that its records past 20 survive the rewrite; one that
    // exists but cannot be read is not overwritten.
    if (FileStore::isPlainFile(p) && !datei.load(p)) {
        if (fehler)
            *fehler = Speichergrund::unlesbar();
        return false;
    }
    for (int k = 1; k <= Eintraege; ++k)
        datei.setRecord(k, satz(liste[size_t(k - 1)]));
    return datei.save(p, fehler);
}

} // namespace Adapterliste
