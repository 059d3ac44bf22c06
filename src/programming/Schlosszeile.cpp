#include "programming/Schlosszeile.h"

#include "common/CodePage.h"
#include "common/Leerzeichen.h"
#include "common/RecordFile.h"
#include "locks/Tuereinstellung.h"

#include <QStringList>

bool Schlosszeile::gesetzt(Option o) const
{
    return !Leerzeichen::beide(Option_Text[size_t(o)]).isEmpty();
}

Schlosszeile Schlosszeile::ausSatz(quint16 nr, const QByteArray& satz)
{
    namespace T = Tuereinstellung;
    Schlosszeile z;
    z.Nr = nr;
    z.Name = Field::text(satz, T::Name, T::Name_Breite);
    QStringList teile;
    bool vollstaendig = true;
    for (int n = 1; n <= 4; ++n) {
        const QByteArray feld = Field::raw(satz, T::SN(n), T::SN_Breite);
        vollstaendig = vollstaendig && !Field::trimField(feld).isEmpty();
        teile.append(CodePage::fromCp1252(feld));
    }
    if (vollstaendig)
        z.Adresse = teile.join(QLatin1Char('.'));
    for (int i = 0; i < Optionen; ++i)
        z.Option_Text[size_t(i)] = CodePage::fromCp1252(Field::raw(satz, T::Opt1 + i, 1));
    return z;
}
