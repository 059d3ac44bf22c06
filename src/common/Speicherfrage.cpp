/*
 * Asks text 60 with Yes and No and turns the answer into whether the window may close, leaving the
 * save itself to the caller's function.
 */
#include "common/Speicherfrage.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"

namespace Speicherfrage {

bool verlassen(const Kontext& k, const QString& titel, const std::function<bool()>& speichern)
{
    switch (k.dialogs.show(titel, k.text(60), Dialogs::Icon::Question, Dialogs::Buttons::YesNo, Dialogs::Answer::Yes)) {
    // The save's own result decides, so a failed save keeps the window open.
    case Dialogs::Answer::Yes: return speichern();
    case Dialogs::Answer::No: return true;
    default: return false; // dismissed: nothing chosen, nothing lost
    }
}

} // namespace Speicherfrage
