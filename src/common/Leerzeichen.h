#pragma once

#include <QString>

// Blanks cut off a cell's or a field's text as the table windows' rules say: blanks only, never
// other white space (a name may not hold any, and a key text must not lose a character it holds).
namespace Leerzeichen {

QString rechts(const QString& text); // trailing blanks dropped
QString links(const QString& text);  // leading blanks dropped
inline QString beide(const QString& text) { return links(rechts(text)); }

} // namespace Leerzeichen
