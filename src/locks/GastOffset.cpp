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

void Offsets_laden(const AppPaths& paths, Tabelle& tab)
{
    const QString pfad = paths.datFile(QString::fromLatin1(Dateiname));
    if (!Hilfsroutinen::Datei_Existiert(pfad))
        return;
    const auto saetze = Satzbereich::lesen(pfad, Laenge, 1, Anzahl);
    if (!saetze)
        return;
    for (int i = 0; i < Anzahl; ++i) {
        const QByteArray& s = (*saetze)[i];
        tab[size_t(i)].Name = wieGespeichert(s, Name, Name_Breite);
        tab[size_t(i)].Id = wieGespeichert(s, Id, Id_Breite);
    }
}

} // namespace GastOffset
