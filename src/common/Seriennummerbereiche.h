#pragma once

#include <cstdint>

// What the range of a serial number (first byte most significant) tells about the device, where
// more than one folder asks it. All bounds are inclusive.
namespace Seriennummerbereiche {

// Locks that take at most nine user codes of exactly six characters; the lock table keeps their
// time-group, guest-offset and door-mode columns locked.
inline bool Sechsstellig(uint32_t sn) { return sn >= 0x01D00001u && sn <= 0x02000000u; }
// Network gateways.
inline bool Gateway(uint32_t sn) { return sn >= 0x03E00001u && sn <= 0x03F00000u; }
// Locks that take no EMI option.
inline bool OhneEmi(uint32_t sn) { return sn >= 0x0B4A0000u && sn <= 0x0DFFB9EEu; }

} // namespace Seriennummerbereiche
