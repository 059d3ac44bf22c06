/*
 * Turns a record of the time-slot file into five bytes: the day code, then the hour and minute of
 * Von and of Bis. A record whose day code is unknown, or whose time fields do not read as valid
 * numbers, gives nothing. zahl reads each two-character part of "hh:mm".
 */
#include "programming/Zeittabellen.h"

#include "common/RecordFile.h"
#include "timeprog/Zeitfenster.h"

namespace Zeittabellen {

namespace {

// Two characters of "hh:mm": blanks and NULs around the digits do not count, nothing at all is 0.
std::optional<int> zahl(const QByteArray& zwei, int hoechstens)
{
    // NULs become blanks first, so a record that was never written reads as empty and counts as 0.
    const QByteArray t = Field::trimField(QByteArray(zwei).replace('\0', ' ')).trimmed();
    if (t.isEmpty())
        return 0;
    int wert = 0;
    for (char c : t) {
        // Any non-digit left after trimming is refused: "1a" gives nothing, and "7 " trims to "7".
        if (c < '0' || c > '9')
            return std::nullopt;
        wert = wert * 10 + (c - '0');
    }
    if (wert > hoechstens)
        return std::nullopt;
    return wert;
}

} // namespace

std::optional<ZeitfensterBytes> eintrag(const QByteArray& satz)
{
    // An empty record is checked as day code 0 rather than indexed.
    const int tag = satz.isEmpty() ? 0 : static_cast<unsigned char>(satz[Zeitfenster::Tag]);
    if (Zeitfenster::tagUnbekannt(tag))
        return std::nullopt;
    const QByteArray von = Field::raw(satz, Zeitfenster::Von, Zeitfenster::Zeit_Breite);
    const QByteArray bis = Field::raw(satz, Zeitfenster::Bis, Zeitfenster::Zeit_Breite);
    // Hour at offsets 0-1 and minute at 3-4, with the separator at offset 2 not read: "08:30"
    // gives 8 and 30.
    const auto vonStunde = zahl(von.mid(0, 2), 23), vonMinute = zahl(von.mid(3, 2), 59);
    const auto bisStunde = zahl(bis.mid(0, 2), 23), bisMinute = zahl(bis.mid(3, 2), 59);
    if (!vonStunde || !vonMinute || !bisStunde || !bisMinute)
        return std::nullopt;
    return ZeitfensterBytes{quint8(tag), quint8(*vonStunde), quint8(*vonMinute), quint8(*bisStunde),
                            quint8(*bisMinute)};
}

} // namespace Zeittabellen
