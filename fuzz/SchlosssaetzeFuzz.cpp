// The lock list and the per-lock files as the lock table reads them when it opens and writes them
// on "Speichern" without a change, on a table of the first n locks (n: the records of the lock
// list, 1 to 8): the record layer of the lock files, fast beside the whole window of the target
// schlossdateien. Input: the files of Schlosstabellenlauf.h.
//
// Promised: the save writes every file it owns: records 1 to n, the records past them byte for
// byte as they were; the files the table only reads are not touched; opening and saving again
// changes no byte.
#include "Schlosstabellenlauf.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The lock list is the first part: its records, at least one, at most eight.
    const qsizetype liste = Fuzz::teile(data, size).value(0).size();
    const int n = int(std::clamp<qsizetype>((liste + Tuereinstellung::Laenge - 1) / Tuereinstellung::Laenge, 1, 8));
    return Fuzz::Schlosstabellenlauf::laufen(data, size, n);
}
