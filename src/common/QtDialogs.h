#pragma once

#include "common/Boxvorrang.h"
#include "common/Dialogs.h"
#include "common/Fensterreihe.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>

struct Sprachtexte;

// Dialogs shown as QMessageBox over the window they belong to, their texts as plain text: the
// window in front (Fensterreihe: the one the operator works in, or the one the program brought up
// or forward last), else the active one. A desktop that leaves its focus on another window (the
// main window under a window opened over it, after the language chooser has closed) does not move
// the box there. With the text table set, the keys speak the screen language (texts 52 "Yes", 53
// "No", 279 "OK", 280 "Cancel"); a key whose text is empty keeps Qt's own caption. Esc and the box's close box answer as Dialogs::ohneWahl says, never
// with a key the operator did not choose. A box that stands stays in front of the windows the
// program shows under it meanwhile, and keeps the keyboard (Boxvorrang).
class QtDialogs : public Dialogs {
public:
    void setTexte(const Sprachtexte* texte) { m_texte = texte; }

    Answer show(const QString& title, const QString& text, Icon icon, Buttons buttons,
                Answer defaultAnswer) override;
    bool zurueckziehen(const QString& text) override;

private:
    const Sprachtexte* m_texte = nullptr;
    Fensterreihe m_reihe;
    Boxvorrang m_vorrang;
    QList<QPointer<QMessageBox>> m_offen; // the boxes shown now, the innermost last
};
