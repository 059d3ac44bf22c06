#pragma once

#include <cstdint>

// The size of an installation: the bounds of every loop over locks, user slots and stations.
// They never change while the program runs.
namespace Grenzen {
constexpr int16_t MaxSchlossAnz = 201;     // lock rows + 1: locks 1 to 200
constexpr int16_t MaxBenutzerZeilen = 251; // user slots + 1: slots 1 to 250
constexpr uint8_t Stationen_Max = 21;      // rows 0 to 20 of the station table
} // namespace Grenzen
