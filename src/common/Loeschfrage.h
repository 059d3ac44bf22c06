#pragma once

#include <QList>
#include <QString>

struct Kontext;

// The question before whole rows of a table go (users, locks, attached units), where a Yes loses
// everything the rows hold. Every key and menu item that removes such rows asks it, so that no
// slip of a key takes a row unasked. Title "ZEV 8173 SOFTWARE SYSTEM", Yes and No, and No the
// answer of Enter: the rows stay unless the operator chooses Yes.
//
// The question is the text `frage`, a blank line, then the rows, one a line, as "<number>: <name>" (a row
// without a name shows its number alone); past ten rows "..." and text 315 with the number of
// rows follow.
namespace Loeschfrage {

// One row as the grid shows it: its number (the slot, the lock number) and its name.
struct Zeile {
    QString nummer;
    QString name;
};

// The question's text, for `frage` (a line of the language file) and the rows.
QString text(const Kontext& k, int frage, const QList<Zeile>& zeilen);
// Asks; true when the operator answered Yes.
bool bestaetigt(const Kontext& k, int frage, const QList<Zeile>& zeilen);

} // namespace Loeschfrage
