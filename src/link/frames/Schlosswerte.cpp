/*
 * Turns stored settings into the byte values that lock frames carry: the radio channel index and
 * the opening duration in seconds. Each function returns nothing when the stored text cannot give
 * a value in range.
 */
#include "link/frames/Schlosswerte.h"

#include "common/AE_Einstellung.h"
#include "common/Einstellungen.h"
#include "common/RecordFile.h"

namespace {

// A duration field of the unit-settings record: decimal digits (blank or NUL = 0).
std::optional<quint32> dauerTeil(const QByteArray& feld)
{
    const QByteArray t = Field::trimField(feld).trimmed();
    quint32 v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + quint32(c - '0'); // two characters at most
    }
    return v;
}

} // namespace

std::optional<quint8> Kanalbyte(const Einstellungen& e)
{
    const int kanal = e.funkkanalZahl();
    if (kanal < 1 || kanal > 12)
        return std::nullopt;
    // Channel 1 gives 0 and channel 12 gives 11.
    return quint8(kanal - 1);
}

std::optional<quint16> Oeffnungsdauer(const AE_Einstellung& ae)
{
    const auto h = dauerTeil(ae.wert(AE_Einstellung::Stunden));
    const auto m = dauerTeil(ae.wert(AE_Einstellung::Minuten));
    const auto s = dauerTeil(ae.wert(AE_Einstellung::Sekunden));
    if (!h || !m || !s)
        return std::nullopt;
    // Example: fields 1, 30 and 5 give 3600 + 1800 + 5 = 5405 seconds.
    const quint32 dauer = *h * 3600 + *m * 60 + *s;
    if (dauer > 0xFFFF)
        return std::nullopt;
    return quint16(dauer);
}
