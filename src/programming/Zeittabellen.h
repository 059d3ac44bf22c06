#pragma once

#include "common/ZeitfensterBytes.h"

#include <QByteArray>

#include <optional>

// A record of the time-slot file "TX33Y98BSG9.TZG" as a time table takes it.
namespace Zeittabellen {

// [day code, hour and minute of Von, hour and minute of Bis]. A time of blanks (or of a record
// never written) counts 00:00. Nothing when the record is damaged: a day code above 10, or a time
// whose hour or minute is no number of 0 to 23 or 0 to 59.
std::optional<ZeitfensterBytes> eintrag(const QByteArray& satz);

} // namespace Zeittabellen
