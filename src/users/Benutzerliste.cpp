/*
 * Builds the user grid's CSV export: CsvAusgabe turns each row, from the lock-name row to the last
 * slot, into one line of the cells from name to the last lock.
 */
#include "users/Benutzerliste.h"

#include "common/CsvAusgabe.h"
#include "common/GridModel.h"
#include "users/Benutzerspalten.h"

namespace Benutzerliste {

QByteArray csv(const GridModel& m)
{
    using namespace Benutzerspalten;
    QByteArray out;
    for (int r = Namenszeile; r <= LetzteZeile; ++r) {
        QStringList felder;
        for (int c = Name; c <= LetztesSchloss; ++c) {
            QString t = m.text(r, c);
            // Lock names stand one character per line, so removing the breaks joins the letters
            // again.
            if (r == Namenszeile)
                t.remove(QStringLiteral("\r\n"));
            felder.append(t);
        }
        out += CsvAusgabe::zeile(felder);
    }
    return out;
}

} // namespace Benutzerliste
