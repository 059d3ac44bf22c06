/*
 * Builds the items of an opening-time list: values 0 to 17 for hours and 0 to 59 otherwise, each
 * followed by the unit text or its fixed fallback.
 */
#include "locks/Dauerliste.h"

#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"

namespace Dauerliste {

QStringList eintraege(const Sprachtexte& texte, Teil teil)
{
    const int bis = teil == Teil::Stunden ? 17 : 59;
    QString einheit;
    switch (teil) {
    case Teil::Stunden: einheit = texte.oder(ZusatzTexte::Stunden, QStringLiteral("Std.")); break;
    case Teil::Minuten: einheit = texte.oder(ZusatzTexte::Minuten, QStringLiteral("min.")); break;
    case Teil::Sekunden: einheit = texte.oder(ZusatzTexte::Sekunden, QStringLiteral("sec.")); break;
    }
    QStringList l;
    // Counting from 0 keeps each item's list index equal to its value.
    for (int i = 0; i <= bis; ++i)
        l << QString::number(i) + QLatin1Char(' ') + einheit;
    return l;
}

} // namespace Dauerliste
