/*
 * Reads or replaces a run of records by loading the whole file into a RecordFile, touching only
 * the records asked for, and when writing saving the whole file back. Both go through inhalt(), so
 * a missing file counts as empty while one that cannot be read stops the call.
 */
#include "common/Satzbereich.h"

#include "common/FileStore.h"
#include "common/RecordFile.h"
#include "common/Speichergrund.h"

#include <QFileInfo>

namespace Satzbereich {

// The file as it is: empty when missing, nothing when it exists but cannot be read.
static std::optional<QByteArray> inhalt(const QString& pfad)
{
    if (!QFileInfo::exists(pfad))
        return QByteArray();
    return FileStore::readAll(pfad);
}

std::optional<QList<QByteArray>> lesen(const QString& pfad, int laenge, int erster, int anzahl)
{
    const auto daten = inhalt(pfad);
    if (!daten)
        return std::nullopt;
    RecordFile datei(laenge);
    datei.setBytes(*daten);
    QList<QByteArray> saetze;
    for (int i = 0; i < anzahl; ++i)
        saetze.append(datei.record(erster + i));
    return saetze;
}

bool schreiben(const QString& pfad, int laenge, int erster, const QList<QByteArray>& saetze, QString* fehler)
{
    const auto daten = inhalt(pfad);
    if (!daten) {
        if (fehler)
            *fehler = Speichergrund::unlesbar();
        return false;
    }
    RecordFile datei(laenge);
    datei.setBytes(*daten);
    // Records past the end grow the file with zero bytes through setRecord().
    for (qsizetype i = 0; i < saetze.size(); ++i)
        datei.setRecord(erster + int(i), saetze[i]);
    return datei.save(pfad, fehler);
}

} // namespace Satzbereich
