#pragma once

#include <QString>

// Captions of the controls that read an '&' as a keyboard mnemonic - buttons, check boxes, option
// buttons, group titles, tabs, menu entries and the keys of message boxes. A text from a file (the
// language file, a lock or unit name, an address) goes in through beschriftung, so that each of
// its characters shows as it is and none becomes a mnemonic (or takes the key that presses the
// control). Labels and grids need nothing: they show an '&' as it is.
namespace Woertlich {

// `text` with every '&' doubled.
inline QString beschriftung(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace Woertlich
