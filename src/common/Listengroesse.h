#pragma once

class QListWidget;

// A choice list opened over a grid cell, made as wide as its widest item and as high as all its
// items need, so that no entry is cut and none hides behind a scroll bar; it stays inside its
// window (moved left or up where it would pass the window's edge). Its place and its size as
// the window's rules give them are the least it gets.
namespace Listengroesse {

void anpassen(QListWidget& liste);

} // namespace Listengroesse
