#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class AppPaths;
struct Sprachtexte;

// The language file ZEV_<Sprachname>.DAT in the program folder or beside the executable: line n is
// text n.
namespace SprachDatei {

// The language of a first start, and the one shown when the named file is missing.
inline constexpr char Standard[] = "Deutsch";
// The program's languages are Sprachen (common/Sprachgebiet.h); the chooser offers those installed.

// A language name names a file beside the program only: no folder separators, no "..",
// no control characters.
bool gueltigerName(const QByteArray& sprachname);

// "ZEV_<Sprachname>.DAT".
QString dateiname(const QByteArray& sprachname);

// The file of the language (in the program folder, else beside the executable), when it exists;
// else the empty text.
QString datei(const AppPaths& paths, const QByteArray& sprachname);

// The languages of Sprachen whose file exists, in that order: the ones the chooser offers.
QStringList installiert(const AppPaths& paths);

// Reads the file of the language into the table: lines 1 to 400 become texts 1 to 400; a line
// past the end of a shorter file leaves its text as it was. Then the day-code and holiday-kind
// names are taken from the texts. A missing file (or an unusable name) keeps every text.
// Returns true when the file was read.
bool laden(const AppPaths& paths, const QByteArray& sprachname, Sprachtexte& texte);

} // namespace SprachDatei
