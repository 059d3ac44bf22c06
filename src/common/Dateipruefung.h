#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct Kontext;

// Whether a window's data files can be read and their lengths fit their formats, told to the
// operator once, with the files' names, when the window loads them.
//
// A file that exists but cannot be read (no permission, a read error, a folder in its place) is
// shown by its loader as missing, and no save overwrites it (Satzbereich, Benutzerdatei). A file
// whose length does not fit - not a whole number of its records, or, for a file its program
// always writes whole, fewer records than that - is still read as its loader reads it (a record
// past the end as an empty one), and nothing is written back unless the operator saves.
namespace Dateipruefung {

struct Format {
    QString pfad;
    int satzLaenge;
    int saetze = 0; // the records its program always writes; 0: any number
};

// True when the file is missing, or is a plain file that can be opened and read (only its first
// byte is read, whatever its size).
bool lesbar(const QString& pfad);
// True when the file is missing or empty, or its length fits the format (judged by its size).
bool passt(const Format& f);

// The files of `formate` that exist but cannot be read, told in one message (text 291 and the
// paths, one per line); then those of the others whose length does not fit, in one message (text
// 79 and the paths). The paths told, in this order; empty when all are fine (nothing is shown).
QStringList melden(Kontext& k, const QList<Format>& formate);

} // namespace Dateipruefung
