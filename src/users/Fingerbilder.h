#pragma once

#include <QPixmap>

// The pictures of the user window's finger column (by the values of Benutzerspalten::Bild) and of
// the enrolment window, drawn in code.
namespace Fingerbilder {

QPixmap bild(int wert, int kante = 16);
// The enrolment window's success, error and finger-prompt pictures.
QPixmap erfolg(int kante);
QPixmap fehler(int kante);
QPixmap finger(int kante);

} // namespace Fingerbilder
