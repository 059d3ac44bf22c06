#pragma once

class QWidget;

// A window brought in front of the program's others for a question that speaks of it.
namespace Vordergrund {

// `fenster` shown (also one hidden behind a window it opened), raised and made the active window
// at once, so that a message box shown next stands over it, centred on it, rather than over the
// window that was active before; the desktop follows with its focus.
void holen(QWidget& fenster);

} // namespace Vordergrund
