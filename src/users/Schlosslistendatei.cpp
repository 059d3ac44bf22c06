/*
 * Reads the lock names from the lock table's record file in DAT. It returns nothing when the file
 * is missing or does not load, and otherwise one name per lock 1 to Schlosse, each taken from the
 * name field of record k.
 */
#include "users/Schlosslistendatei.h"

#include "common/AppPaths.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "locks/Tuereinstellung.h"
#include "users/Benutzerspalten.h"

std::optional<QStringList> Schlosslistendatei::namen() const
{
    const QString pfad = m_paths.datFile(QString::fromLatin1(Tuereinstellung::Dateiname));
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return std::nullopt;
    RecordFile datei(Tuereinstellung::Laenge);
    if (!datei.load(pfad))
        return std::nullopt;
    QStringList namen;
    for (int k = 1; k <= Benutzerspalten::Schlosse; ++k)
        namen.append(Field::text(datei.record(k), Tuereinstellung::Name, Tuereinstellung::Name_Breite));
    return namen;
}
