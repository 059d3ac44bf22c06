#pragma once

#include <QChar>

#include <functional>

class QLineEdit;

// What a one-line editor takes when its text goes into a fixed-width single-byte field: whatever
// the operator adds, typed, pasted or dropped, keeps only the characters the field may hold and
// is then cut so that the whole text fits the field. What was there before the edit stays as it
// is (a name read from a file is not filtered again when one character is added), and so does
// text that the program sets. The screen thus shows what will be stored.
namespace Eingabefilter {

using Zulassen = std::function<bool(QChar)>;

// `laenge`: the field's width in characters. The editor's own maximum length is lifted: the cut
// comes after the filter, so a paste keeps as much of its allowed text as fits.
void einrichten(QLineEdit& feld, int laenge, Zulassen zulassen);

// Printable characters that Windows-1252 holds (no control characters).
bool cp1252Zeichen(QChar c);
// The characters the name filter (Hilfsroutinen::Namen_Filter) lets pass, without its editing keys.
bool namenZeichen(QChar c);

} // namespace Eingabefilter
