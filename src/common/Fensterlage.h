#pragma once

class QWidget;

// Where a small window opens over the window it belongs to.
namespace Fensterlage {

// `fenster` centred over `ueber` (frames included), kept on the screen `ueber` stands on.
void zentrieren(QWidget& fenster, const QWidget& ueber);

} // namespace Fensterlage
