#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Kontext;

// Whether a data file's length fits its format: a whole number of its records and, for a file
// its program always writes whole, not fewer records than that. A file that does not fit is
// still read as its loader reads it (a record past the end as an empty one); the operator is told
// once, with the file's name, when a window loads it, and nothing is written back unless the
// operator saves.
namespace Dateipruefung {

struct Format {
    QString pfad;
    int satzLaenge;
    int saetze = 0; // the records its program always writes; 0: any number
};

// True when the file is missing or empty, or its length fits the format.
bool passt(const Format& f);

// The files of `formate` that do not fit, told to the operator in one message (text 298 and the
// paths, one per line). The paths told; empty when all fit (nothing is shown then).
QStringList melden(Kontext& k, const QList<Format>& formate);

} // namespace Dateipruefung
