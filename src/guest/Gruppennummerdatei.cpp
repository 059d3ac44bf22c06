#include "guest/Gruppennummerdatei.h"

#include "common/AppPaths.h"
#include "common/FileStore.h"
#include "guest/Gasttextdatei.h"

#include <QFileInfo>

namespace Gruppennummerdatei {

namespace {

constexpr int Geprueft = 1; // the group of a file whose lines do not fit together

// The number that the line's leading digits give once the blanks around it are dropped (none: 0).
qint64 wert(const QByteArray& zeile)
{
    qint64 v = 0;
    for (const char c : zeile.trimmed()) {
        if (c < '0' || c > '9' || v > 1000000)
            break;
        v = v * 10 + (c - '0');
    }
    return v;
}

QByteArray zahl(int g)
{
    return ' ' + QByteArray::number(g) + ' ';
}

} // namespace

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(Dateiname));
}

std::optional<int> laden(const AppPaths& paths)
{
    if (!QFileInfo::exists(pfad(paths)))
        return 0; // whatever stands there (a folder too) is a file that cannot be read
    const auto zeilen = Gasttextdatei::zeilen(pfad(paths));
    if (!zeilen)
        return std::nullopt;
    const qint64 g = wert(zeilen->value(1));
    if (g > Hoechste || wert(zeilen->value(2)) != g + 1)
        return Geprueft;
    return int(g);
}

bool speichern(const AppPaths& paths, int g, const QDate& heute, QString* fehler)
{
    return FileStore::saveLines(pfad(paths), {Gasttextdatei::Speicherdatum(heute), zahl(g), zahl(g + 1)}, fehler);
}

} // namespace Gruppennummerdatei
