#pragma once

#include <QString>
#include <QStringList>

struct Kontext;

// Tells the operator that a file was not written (the old one is still there): text 283, the
// file's path and the reason (in the screen language, Speichergrund), as a warning titled "ZEV 8173 SOFTWARE SYSTEM", and the same lines on
// standard error.
void Speicherfehler_Melden(Kontext& k, const QString& pfad, const QString& grund);

// The same for files saved only together (`alle`): then text 378 and every one of them, as none
// changed; or, where some hold their new bytes as their old ones could not be put back
// (`geaendert`), text 388 and those, then after a blank line text 389 and the others.
void Speicherfehler_Melden(Kontext& k, const QString& pfad, const QString& grund, const QStringList& alle,
                           const QStringList& geaendert);
