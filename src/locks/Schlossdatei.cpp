/*
 * Reads and writes the lock table's fixed-length record files in DAT through Satzbereich. lesen
 * turns a missing file into an empty list and passes every other case on. schreiben adds a failed
 * write to Schreibfehler with its path and reason. saetze builds the record list from a per-lock
 * function, which the second schreiben and the save image both use.
 */
#include "locks/Schlossdatei.h"

#include "common/AppPaths.h"
#include "common/Hilfsroutinen.h"
#include "common/Satzbereich.h"
#include "locks/SchlossGitter.h"
#include "locks/Schreibfehler.h"

namespace Schlossdatei {

QString pfad(const AppPaths& paths, const char* name)
{
    return paths.datFile(QString::fromLatin1(name));
}

std::optional<QList<QByteArray>> lesen(const AppPaths& paths, const char* name, int laenge, int anzahl)
{
    const QString p = pfad(paths, name);
    // A missing file gives an empty list, not nullopt, so loaders can tell it apart from a file
    // that cannot be read.
    if (!Hilfsroutinen::Datei_Existiert(p))
        return QList<QByteArray>();
    return Satzbereich::lesen(p, laenge, 1, anzahl);
}

bool schreiben(const AppPaths& paths, const char* name, int laenge, const QList<QByteArray>& saetze,
               Schreibfehler& fehler, int erster)
{
    const QString p = pfad(paths, name);
    QString grund;
    if (Satzbereich::schreiben(p, laenge, erster, saetze, &grund))
        return true;
    fehler.add(p, grund);
    return false;
}

QList<QByteArray> saetze(int anzahl, const std::function<QByteArray(int)>& satz)
{
    QList<QByteArray> liste;
    for (int k = 1; k <= anzahl; ++k)
        liste.append(satz(k));
    return liste;
}

bool schreiben(const AppPaths& paths, const char* name, int laenge, int anzahl,
               const std::function<QByteArray(int)>& satz, Schreibfehler& fehler)
{
    return schreiben(paths, name, laenge, saetze(anzahl, satz), fehler);
}

} // namespace Schlossdatei
