#pragma once

#include <QString>

struct Kontext;

// Tells the operator that a file was not written (the old one is still there): text 283, the
// file's path and the reason (in the screen language, Speichergrund), as a warning titled "ZEV 8173 SOFTWARE SYSTEM", and the same lines on
// standard error.
void Speicherfehler_Melden(Kontext& k, const QString& pfad, const QString& grund);
