#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct Kontext;
class QToolBar;
class QWidget;

// The toolbar along the top of an editor window: its keys by name ("Speichern", "Zurück", ...),
// each with its picture, found by the key's name as objectName.
namespace Werkzeugleiste {

// Placed at the window's top-left corner, `breite` pixels wide; a key's click calls `klick` with
// its name.
QToolBar* anlegen(QWidget& fenster, int breite, const QStringList& tasten, const std::function<void(const QString&)>& klick);

// The tooltips the editor windows share: "Speichern" text 120, "Zurück" text 119.
void beschriften(QToolBar& leiste, const Kontext& kontext);

} // namespace Werkzeugleiste
