#pragma once

#include <QByteArray>
#include <QLocale>

// The program's four languages, in the order the language chooser lists those installed (by their
// files, not by texts 121 to 124, which name them alike in every language file).
inline constexpr const char* Sprachen[] = {"Deutsch", "English", "Francais", "Nederlands"};

// The locale of the program's language (one of Sprachen; any other name is German, as the
// settings' default is): month and day names of the calendars follow the texts of the windows
// around them.
QLocale Sprachgebiet(const QByteArray& sprachname);

class QCalendarWidget;

// Sets a calendar of fixed width to the language's month and day names; when the widest short day
// name does not fit its column ("sam." in French; the week numbers, when shown, take a column too),
// the day-name row gets a smaller font, so no name ends cut.
void kalenderSprache(QCalendarWidget& kalender, const QByteArray& sprachname);
