#pragma once

#include <QString>

#include <functional>

struct Kontext;

// The question before a window with changes is left: text 60, titled as the window says, with Yes
// and No, Yes the answer of Enter. Yes saves, No leaves without saving; Esc or the question's own
// close box chooses neither, and the window stays with its changes, as after a save that failed.
// Every window that asks to save on leaving asks through here, so they all answer alike.
namespace Speicherfrage {

// Asks and saves on Yes (`speichern` reports its own failure and gives false). True when the
// window may go: on No, or on Yes when the save worked.
bool verlassen(const Kontext& k, const QString& titel, const std::function<bool()>& speichern);

} // namespace Speicherfrage
