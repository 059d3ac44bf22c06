/*
 * Finds a person time group by identifier in the group record file and turns its 10-character mask
 * into three bit bytes. Zeitmaske_Bilden relies on Zeitgruppe_Suchen, whose empty result stands
 * for every kind of failure.
 */
#include "link/frames/Zeitmaske.h"

#include "common/AppPaths.h"
#include "common/Hilfsroutinen.h"
#include "common/PbGruppe.h"
#include "common/RecordFile.h"

QByteArray Zeitgruppe_Suchen(const AppPaths& paths, const QByteArray& id)
{
    const QString pfad = paths.datFile(QString::fromLatin1(PbGruppe::Dateiname));
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return {};
    RecordFile datei(PbGruppe::Laenge);
    if (!datei.load(pfad))
        return {};
    const QByteArray gesucht = id.trimmed();
    // Records are numbered from 1; the first matching identifier wins.
    for (int r = 1; r <= PbGruppe::Gruppen; ++r) {
        const QByteArray satz = datei.record(r);
        if (Field::bytes(satz, PbGruppe::ID, PbGruppe::ID_Breite).trimmed() == gesucht)
            return Field::raw(satz, PbGruppe::Maske, PbGruppe::Maske_Breite);
    }
    return {};
}

void Zeitmaske_Bilden(const AppPaths& paths, const QByteArray& id, std::array<quint8, 3>& bytes)
{
    const QByteArray maske = Zeitgruppe_Suchen(paths, id);
    if (maske.isEmpty())
        return;
    std::array<quint8, 3> b{};
    // Only the first 10 characters count, so bytes[2] stays 0; e.g. "X.X......X" sets bits 0 and 2
    // of bytes[0] (0x05) and bit 1 of bytes[1] (0x02).
    for (qsizetype k = 0; k < maske.size() && k < 10; ++k)
        if (maske[k] == 'X')
            b[size_t(k / 8)] |= quint8(1u << (k % 8));
    // Assigned whole from a local array, so `bytes` only changes when a mask was found.
    bytes = b;
}
