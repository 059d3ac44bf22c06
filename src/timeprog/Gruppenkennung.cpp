/*
 * Builds time-group identifiers from the wall-clock seconds since the start of 2000. When another
 * entry of the table already holds that identifier, the next free second is used instead.
 */
#include "timeprog/Gruppenkennung.h"

#include "common/GruppenLayout.h"
#include "common/RecordFile.h"

#include <QTimeZone>

namespace Gruppenkennung {

// For example 01.01.2000 00:01:40 gives 100; reading both moments as UTC keeps any offset or
// summer-time shift out of the difference.
static qint64 sekunden(const QDateTime& jetzt)
{
    // Both moments as wall-clock times, so that a summer-time hour does not count.
    const QDateTime basis(QDate(2000, 1, 1), QTime(0, 0), QTimeZone::utc());
    const QDateTime wand(jetzt.date(), jetzt.time(), QTimeZone::utc());
    return basis.secsTo(wand);
}

bool vergeben(const QByteArray& idFeld)
{
    return idFeld.startsWith(Vorsilbe);
}

QByteArray neu(const QDateTime& jetzt, const Zeitgruppen::Tabelle& tabelle, const GruppenLayout& layout, int eintrag)
{
    // The entry being named is skipped, so its own stored identifier never counts as taken; stored
    // fields are compared trimmed.
    auto belegt = [&](const QByteArray& id) {
        for (int i = 0; i < int(tabelle.size()); ++i)
            if (i != eintrag && Field::bytes(tabelle[size_t(i)], layout.id(), GruppenLayout::ID_Breite).trimmed() == id)
                return true;
        return false;
    };
    qint64 s = sekunden(jetzt);
    QByteArray id = QByteArray(Vorsilbe) + QByteArray::number(s);
    // Each collision moves on by one second until no other entry holds the identifier.
    while (belegt(id))
        id = QByteArray(Vorsilbe) + QByteArray::number(++s);
    return id;
}

} // namespace Gruppenkennung
