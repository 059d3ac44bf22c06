#pragma once

#include <QtGlobal>

// The serial ranges that tell the door transfer which lock generation it talks to.
namespace Schlossbereiche {

// Polled after the data start before the summer-time command 37.
inline bool Abfrage(quint32 sn) { return sn >= 0x01000001u && sn <= 0x02000000u; }

// Every other lock gets command 37 as soon as it answers the data start. 0x02000000 belongs to
// the polled ones only, so that it gets command 37 once.
inline bool Direkt(quint32 sn) { return !Abfrage(sn); }

// Take the device parameters of command 59 and transponder keys (command 67).
inline bool Schluessel(quint32 sn)
{
    return (sn >= 0x01500C06u && sn <= 0x01600000u) || (sn >= 0x01C000AEu && sn <= 0x01D00000u);
}

// Transferred twice when the data set asks for it: the first pass without key data.
inline bool ZweiDurchlaeufe(quint32 sn) { return sn > 0x0E6E9000u && sn < 0x0FDFF59Cu; }

} // namespace Schlossbereiche
