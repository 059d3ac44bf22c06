/*
 * Reads and builds the fixed 11-byte slot records. lesen fetches a record range through
 * Satzbereich, and zerlegen turns it into slots, stopping at the first day code above TagLeer. aus
 * builds the off slot and nieGeschrieben spots all-zero records. zuSetzen picks the rows the
 * operator must set first, and zeilenNennen lists them for display.
 */
#include "timeprog/Zeitfenster.h"

#include "common/AppPaths.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"

#include <QStringList>

#include <algorithm>

namespace Zeitfenster {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(Dateiname));
}

QByteArray aus()
{
    QByteArray s(Laenge, '\0');
    Field::setBytes(s, Von, Zeit_Breite, "00:00");
    Field::setBytes(s, Bis, Zeit_Breite, "00:00");
    return s;
}

bool nieGeschrieben(const QByteArray& satz)
{
    return satz.count('\0') == satz.size();
}

QList<Slot> zerlegen(const QList<QByteArray>& saetze)
{
    QList<Slot> gelesen;
    for (const QByteArray& s : saetze) {
        // The day is taken as an unsigned byte, so codes 128-255 stay above TagLeer and end the
        // reading instead of turning negative.
        const int code = static_cast<unsigned char>(s[Tag]);
        if (code > TagLeer)
            break;
        gelesen.append({code, Field::text(s, Von, Zeit_Breite), Field::text(s, Bis, Zeit_Breite)});
    }
    return gelesen;
}

std::optional<QList<Slot>> lesen(const AppPaths& paths, int erster, int anzahl)
{
    const auto saetze = Satzbereich::lesen(pfad(paths), Laenge, erster, anzahl);
    if (!saetze)
        return std::nullopt;
    return zerlegen(*saetze);
}

QList<int> zuSetzen(const QList<QByteArray>& saetze, const QList<int>& gebraucht)
{
    // With gebraucht empty, letzter stays 0, so no row qualifies and the result is empty.
    int letzter = 0;
    for (int r : gebraucht)
        letzter = std::max(letzter, r);
    QList<int> zeilen;
    for (int r = 1; r <= int(saetze.size()); ++r) {
        const QByteArray& s = saetze.at(r - 1);
        // An empty record counts as code 0, which is known, so it is never listed.
        const int code = s.isEmpty() ? 0 : static_cast<unsigned char>(s[Tag]);
        // Example with gebraucht {4}: code 12 at row 2 is listed because rows after it go unshown.
        // Code 11 at row 2 is not listed, since it hides nothing and row 2 is not needed.
        if (tagUnbekannt(code) && (gebraucht.contains(r) || (code > TagLeer && r < letzter)))
            zeilen.append(r);
    }
    return zeilen;
}

QString zeilenNennen(const QString& nummer, const QList<int>& zeilen)
{
    QStringList n;
    for (int r : zeilen)
        n.append(QString::number(r));
    return nummer + QLatin1Char(' ') + n.join(QStringLiteral(", "));
}

} // namespace Zeitfenster
