/*
 * Builds one lock's row from its lock-list record and tells whether an option is set. The address
 * is filled only when all four serial groups hold something; otherwise it stays empty.
 */
#include "programming/Schlosszeile.h"

#include "common/CodePage.h"
#include "common/Leerzeichen.h"
#include "common/RecordFile.h"
#include "locks/Seriennummer.h"
#include "locks/Tuereinstellung.h"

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
    bool vollstaendig = true;
    // Once a group is blank, the && stops calling gruppeLeer, and the address stays empty.
    for (int n = 1; n <= 4; ++n)
        vollstaendig = vollstaendig && !Seriennummer::gruppeLeer(satz, T::SN1, n);
    if (vollstaendig)
        z.Adresse = Seriennummer::ausSatz(satz, T::SN1);
    for (int i = 0; i < Optionen; ++i)
        z.Option_Text[size_t(i)] = CodePage::fromCp1252(Field::raw(satz, T::Opt1 + i, 1));
    return z;
}
