/*
 * Parses a station identity of slash-separated decimal fields into a four-byte serial. The
 * serial's range then decides whether the station is a gateway or a direct adapter.
 */
#include "link/network/Netzwerkadapter.h"

#include "common/Hilfsroutinen.h"
#include "link/network/Netzwerkzustand.h"

#include <array>

quint8 NetzwAdapter_Pruefen(const QString& identitaet, quint8& adapterart, std::array<quint8, 4>* adresse)
{
    const QString text = identitaet.trimmed();
    if (text.isEmpty())
        return 0;
    std::array<quint8, 4> feld{};
    qsizetype pos = 0;
    for (quint8& f : feld) {
        // Once pos has passed the end, every remaining field reads as empty.
        qsizetype ende = pos < text.size() ? text.indexOf(QLatin1Char('/'), pos) : -1;
        if (ende < 0)
            ende = text.size();
        const QString t = pos < text.size() ? text.mid(pos, ende - pos).trimmed() : QString();
        pos = ende + 1;
        bool ok = false;
        const uint v = t.toUInt(&ok, 10);
        // A failed or out-of-range field becomes 255, the mark for missing; e.g. "3/224/0/" gives
        // 3, 224, 0, 255, since nothing follows the last slash.
        f = ok && v <= 255 ? quint8(v) : 255;
    }
    // Only the first three fields are tested; a 255 in the fourth goes into the range check as it
    // is.
    if (feld[0] == 255 || feld[1] == 255 || feld[2] == 255)
        return 0;
    adapterart = Hilfsroutinen::SN_Bereich_Pruefen(feld[0], feld[1], feld[2], feld[3], 1) ? Netzwerkzustand::Gateway
                                                                                        : Netzwerkzustand::Direktadapter;
    if (adresse)
        *adresse = feld;
    return 1;
}
