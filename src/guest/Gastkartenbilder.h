#pragma once

#include <QPixmap>

// The pictures of the guest card window, drawn in code (its search key has the toolbars' magnifier).
namespace Gastkartenbilder {

// The header of the mark column: a card with a mark on it.
QPixmap markenkopf();
// The new-group key: a plus.
QPixmap neueGruppe();
// The write key: a card with an arrow onto it.
QPixmap karteSchreiben();

} // namespace Gastkartenbilder
