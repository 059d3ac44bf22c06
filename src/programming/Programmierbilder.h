#pragma once

#include <QPixmap>

class GridModel;

// The pictures of the lock-programming windows, drawn in code: the job cells of the transfer list
// (program: a key going into a lock; read: a page with lines; change the code: a key pad; a dead
// cell's empty picture), the marker and the five battery levels of the
// transfer window, and the keypad of the admin-code window.
namespace Programmierbilder {

// The job pictures registered with the transfer list's grid under their TransferGitter numbers.
void anmelden(GridModel& grid);

QPixmap zeiger();               // the marker beside the check box being worked on
QPixmap batterie(int stufe);    // level 1 (nearly empty) to 5 (full)
QPixmap tastenfeld();           // the admin-code window's picture

} // namespace Programmierbilder
