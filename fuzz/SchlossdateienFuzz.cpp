// The lock list and the per-lock files as the lock table reads them when it opens and writes them
// on "Speichern" without a change, on the window's whole grid. Input: the files of
// Schlosstabellenlauf.h.
//
// Promised: the save writes every file it owns; records past lock 200 stay byte for byte, the
// files the table only reads are not touched; opening and saving again changes no byte.
#include "Schlosstabellenlauf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return Fuzz::Schlosstabellenlauf::laufen(data, size, 0);
}
