#pragma once

#include <QByteArray>
#include <QStringList>

struct Kontext;

// The CSV exports of the table windows.
namespace CsvAusgabe {

// One line: every field followed by ";", then the line end (a carriage return alone unless the
// export says otherwise). Single-byte text in Windows-1252.
QByteArray zeile(const QStringList& felder, const QByteArray& ende = "\r");

// The operator chooses the file (save dialog in DAT, file type text `dateityp` (167 unless the
// export names another) followed by "(*.CSV)"); a name without an extension gets ".CSV". When it
// exists, text 338 asks whether to replace
// it (default No): Yes replaces it with `inhalt`, No appends `inhalt` to it, Esc or the question's
// close box writes nothing. The file is written whole, so an export that fails leaves the file as
// it was. Then "CSV Print OK!", or "CSV Print ERROR!" when the dialog or the question was
// cancelled or the file could not be read or written (texts 355 and
// 356 in the screen language); both titled "INFO". True when the lines were written.
bool anhaengen(Kontext& k, const QByteArray& inhalt, int dateityp = 167);

} // namespace CsvAusgabe
