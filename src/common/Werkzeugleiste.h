#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

struct Kontext;
class QPainter;
class QToolBar;
class QWidget;

// The toolbar along the top of an editor window: its keys by name ("Neu", "Speichern",
// "Zurück", ...), each shown as its picture with the current language's tooltip, found by the
// key's name as objectName. The keys carry no caption: their names are the program's, not the
// operator's language.
namespace Werkzeugleiste {

// Placed at the window's top-left corner, `breite` pixels wide; a key's click calls `klick` with
// its name. With `trennen` a separator stands between two keys.
QToolBar* anlegen(QWidget& fenster, int breite, const QStringList& tasten, const std::function<void(const QString&)>& klick,
                  bool trennen = false);

// The tooltips of the keys from the text table: each key's text number; a key not listed keeps
// its tooltip. The editor windows' keys have their numbers in `Standard`.
void beschriften(QToolBar& leiste, const Kontext& kontext);
void beschriften(QToolBar& leiste, const Kontext& kontext, std::initializer_list<std::pair<const char*, int>> texte);

// The pictures of the editor windows' keys: "Neu" (a new sheet), "Öffnen" (an open folder),
// "Initial" (a door stamp),
// "CSV-Print" (a table going out to a file), "Speichern" (a disk), "Suchen" (a magnifier),
// "Aufsteigend sortieren" (A to Z), "Zurück" (an arrow back); an unknown name gives an empty icon.
QIcon bild(const QString& taste);

// A toolbar picture drawn by `f` on a 32 x 32 grid, rendered at twice the size so that it stays
// sharp when scaled (the main window's pictures are drawn the same way).
QIcon zeichnen(const std::function<void(QPainter&)>& f);

} // namespace Werkzeugleiste
