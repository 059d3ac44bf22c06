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
    return {QStringLiteral("OFF"), QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("OFST0x0%1").arg(k)};
}

void Offsets_laden(const AppPaths& paths, Tabelle& tab)
{
    const QString pfad = paths.datFile(QString::fromLatin1(Dateiname));
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return;
    const auto saetze = Satzbereich::lesen(pfad, Laenge, 1, Anzahl);
    if (!saetze)
        return;
    for (int i = 0; i < Anzahl; ++i) {
        const Gast_Offset o = satzLesen((*saetze)[i]);
        tab[size_t(i)].Name = o.Name;
        tab[size_t(i)].Id = o.Id;
    }
}

} // namespace GastOffset
