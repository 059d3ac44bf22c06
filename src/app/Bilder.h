#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's pictures, drawn in code: the toolbar pictures of the main window and of the
// history viewer (by the names of their image lists), the main window's picture and the about
// box's picture.
namespace Bilder {

// "Fkan1", "x1504", "x619", "x620", "x1587", "xPR19", "RfidCard", "xHST1", "xStop"; "Open",
// "Find", "S89QJT35"; the editor windows' keys (Werkzeugleiste::bild) by their names; an unknown
// name gives an empty icon.
QIcon toolbarBild(const QString& name);

// The port window's pictures: a station present (a green lamp) or absent (a grey cross) in the
// station grid, and the radio station beside the grid's heading.
QPixmap stationBild(bool anwesend, int kante);
QPixmap funkstationBild(int kante);

QPixmap hauptbild(int breite, int hoehe);
QPixmap infobild(int kante);

} // namespace Bilder
