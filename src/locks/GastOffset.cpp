/*
 * Reads and builds the four 38-byte records of the guest-offset file. laden reads records 1 to 4
 * through Satzbereich::lesen and decodes each one with satzLesen, except a record of only NUL
 * bytes, which gets its default from vorgabe. Offsets_laden copies Name and Id of that result into
 * the lock table.
 */
#include "locks/GastOffset.h"

#include "common/AppPaths.h"
#include "common/CodePage.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"

namespace GastOffset {

// A field as stored, trailing blanks included; a record never written ends at its first NUL.
static QString wieGespeichert(const QByteArray& satz, int offset, int breite)
{
    // Bis_Null_Kopieren cuts the raw field at its first NUL, and the bytes are decoded from code
    // page 1252; trailing blanks stay.
    return CodePage::fromCp1252(Hilfsroutinen::Bis_Null_Kopieren(Field::raw(satz, offset, breite), breite + 1));
}

Gast_Offset satzLesen(const QByteArray& satz)
{
    return {wieGespeichert(satz, Name, Name_Breite), wieGespeichert(satz, Zeit, Zeit_Breite),
            wieGespeichert(satz, Bezug, Bezug_Breite), wieGespeichert(satz, Id, Id_Breite)};
}

QByteArray satzBilden(const Gast_Offset& offset)
{
    QByteArray s(Laenge, ' ');
    Field::setText(s, Name, Name_Breite, offset.Name);
    Field::setText(s, Zeit, Zeit_Breite, offset.Zeit);
    Field::setText(s, Bezug, Bezug_Breite, offset.Bezug);
    Field::setText(s, Id, Id_Breite, offset.Id);
    return s;
}

Gast_Offset vorgabe(int k)
{
    // The identifier ends in k: record 3 gets "OFST0x03".
    return {QStringLiteral("OFF"), QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("OFST0x0%1").arg(k)};
}

std::optional<Offsets> laden(const AppPaths& paths)
{
    const auto saetze = Satzbereich::lesen(paths.datFile(QString::fromLatin1(Dateiname)), Laenge, 1, Anzahl);
    if (!saetze)
        return std::nullopt;
    Offsets o;
    for (int k = 1; k <= Anzahl; ++k) {
        const QByteArray& s = saetze->at(k - 1);
        // A record of only zero bytes counts as never written, and so does an empty record, since
        // both counts are then zero.
        const bool leer = s.count('\0') == s.size();
        o[size_t(k - 1)] = leer ? vorgabe(k) : satzLesen(s);
    }
    return o;
}

void Offsets_laden(const AppPaths& paths, Tabelle& tab)
{
    const auto offsets = laden(paths);
    if (!offsets)
        return;
    for (int i = 0; i < Anzahl; ++i) {
        tab[size_t(i)].Name = (*offsets)[size_t(i)].Name;
        tab[size_t(i)].Id = (*offsets)[size_t(i)].Id;
    }
}

} // namespace GastOffset
