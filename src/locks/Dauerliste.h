#pragma once

#include <QStringList>

struct Sprachtexte;

// The opening-time lists of the unit selection F19 and the attached-units window F20: hours 0 to
// 17, minutes and seconds 0 to 59; each item is its number, a blank and the unit in the screen
// language ("Std.", "min.", "sec."; texts 351 to 353), so item number = value.
namespace Dauerliste {

enum class Teil { Stunden, Minuten, Sekunden };

QStringList eintraege(const Sprachtexte& texte, Teil teil);

} // namespace Dauerliste
