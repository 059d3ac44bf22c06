#include "timeprog/Zeitfenster.h"

#include "common/AppPaths.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"

namespace Zeitfenster {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(Dateiname));
}

QList<Slot> zerlegen(const QList<QByteArray>& saetze)
{
    QList<Slot> gelesen;
    for (const QByteArray& s : saetze) {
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

} // namespace Zeitfenster
