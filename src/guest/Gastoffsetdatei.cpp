/*
 * Builds the guest-offset file's path and its four default records, and writes the file. anlegen
 * writes all four defaults only when the file is absent, and speichern rewrites records 1 to 4 in
 * array order through Satzbereich, starting at record 1.
 */
#include "guest/Gastoffsetdatei.h"

#include "common/AppPaths.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "common/Satzbereich.h"

namespace Gastoffsetdatei {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(GastOffset::Dateiname));
}

Offsets vorgaben()
{
    Offsets o;
    // GastOffset::vorgabe counts offsets from 1, so offset k goes to array index k - 1.
    for (int k = 1; k <= GastOffset::Anzahl; ++k)
        o[size_t(k - 1)] = GastOffset::vorgabe(k);
    return o;
}

bool anlegen(const AppPaths& paths, QString* fehler)
{
    const QString p = pfad(paths);
    // An existing file is never read or replaced here, so even one that cannot be read keeps its
    // bytes and counts as success.
    if (Hilfsroutinen::Datei_Existiert(p))
        return true;
    QByteArray bytes;
    for (const GastOffset::Gast_Offset& o : vorgaben())
        bytes += GastOffset::satzBilden(o);
    return FileStore::saveAll(p, bytes, fehler);
}

bool speichern(const AppPaths& paths, const Offsets& offsets, QString* fehler)
{
    QList<QByteArray> saetze;
    for (const GastOffset::Gast_Offset& o : offsets)
        saetze.append(GastOffset::satzBilden(o));
    // Each record is GastOffset::Laenge bytes, and the first one written lands at record 1.
    return Satzbereich::schreiben(pfad(paths), GastOffset::Laenge, 1, saetze, fehler);
}

} // namespace Gastoffsetdatei
