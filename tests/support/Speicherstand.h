#pragma once

#include <QtGlobal>

// The memory of this process, for the tests and benchmarks that show that a flood of received
// bytes keeps none of it for good.
namespace Speicherstand {

// The bytes the heap holds for the program now: allocated and not yet freed, the large blocks
// mapped on their own included.
qint64 belegt();

// The resident set size in bytes, after the heap has given back to the system what it can.
qint64 resident();

} // namespace Speicherstand
