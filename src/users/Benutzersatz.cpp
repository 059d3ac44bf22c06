#include "users/Benutzersatz.h"

#include "common/RecordFile.h"

namespace Benutzersatz {

QByteArray lesen(const QByteArray& satz, Feld f)
{
    return Field::bytes(satz, f.offset, f.breite);
}

void schreiben(QByteArray& satz, Feld f, const QByteArray& wert, Fuellung fuellung)
{
    const char fuell = fuellung == Fuellung::Null && !wert.isEmpty() ? '\0' : ' ';
    Field::setBytes(satz, f.offset, f.breite, wert, fuell);
}

} // namespace Benutzersatz
