#pragma once

#include "common/AE_Einstellung.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class AppPaths;

// The unit-settings file "T6WRSSISN.TSD" in DAT: record k (AE_Einstellung, 241 bytes, no header)
// belongs to lock k. A record beyond the end of the file reads as 241 NUL bytes; writing beyond
// the end lengthens the file with NUL records. Every write replaces the whole file at once and
// keeps every other record byte for byte; a file that exists but cannot be read is never
// overwritten.
namespace AE_Datei {

QString pfad(const AppPaths& paths);

// Record k; all NUL when the file or the record is missing; nothing when the file cannot be read.
std::optional<AE_Einstellung> lesen(const AppPaths& paths, int k);
// Records 1 to n (as above).
std::optional<QList<AE_Einstellung>> lesen(const AppPaths& paths, int erster, int anzahl);

// Writes record k. False, with the reason in *fehler, when the file could not be written.
bool schreiben(const AppPaths& paths, int k, const AE_Einstellung& satz, QString* fehler = nullptr);

// AE_Satz_loeschen: the reset record (AE_Einstellung::Ruecksetzsatz) into records von..bis.
bool AE_Satz_loeschen(const AppPaths& paths, int von, int bis, QString* fehler = nullptr);

// The attached unit at radio address `adresse` is on channel `kanal` now: every unit entry of
// records 1 to 200 whose serial names that address gets `kanal` as its channel; nothing else of
// the file changes, and nothing is written when no entry names it. False, with the reason in
// *fehler, when the file cannot be read or written.
bool Einheit_Kanal_Setzen(const AppPaths& paths, const std::array<uint8_t, 4>& adresse, int kanal,
                          QString* fehler = nullptr);

// The same for one record: true when a unit entry names that address.
bool Einheit_Kanal_Setzen(AE_Einstellung& satz, const std::array<uint8_t, 4>& adresse, int kanal);

} // namespace AE_Datei
