#include "users/Benutzersatz.h"

#include "common/RecordFile.h"

namespace Benutzersatz {

QByteArray lesen(const QByteArray& satz, Feld f)
{
    return Field::bytes(satz, f.offset, f.breite);
}

void schreiben(QByteArray& satz, Feld f, const QByteArray& wert, Fuellung fuellung)
{
    QByteArray w = wert.left(f.breite);
    if (fuellung == Fuellung::Null) {
        // Blanks that the cut left at the end would read as nothing and be NUL the next time.
        while (w.endsWith(' '))
            w.chop(1);
    }
    const char fuell = fuellung == Fuellung::Null && !w.isEmpty() ? '\0' : ' ';
    Field::setBytes(satz, f.offset, f.breite, w, fuell);
}

} // namespace Benutzersatz
