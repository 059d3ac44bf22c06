#pragma once

#include <QByteArray>
#include <QLocale>

// The locale of the program's language ("Deutsch", "English", "Francais", "Nederlands"; any
// other name is German, as the settings' default is): month and day names of the calendars
// follow the texts of the windows around them.
QLocale Sprachgebiet(const QByteArray& sprachname);
