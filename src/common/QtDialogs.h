#pragma once

#include "common/Dialogs.h"

struct Sprachtexte;

// Dialogs shown as QMessageBox over the active window, their texts as plain text. With the text table set, the keys speak
// the screen language (texts 52 "Yes", 53 "No", 279 "OK", 280 "Cancel"); a key whose text is
// empty keeps Qt's own caption. Esc and the box's close box answer as Dialogs::ohneWahl says, never
// with a key the operator did not choose.
class QtDialogs : public Dialogs {
public:
    void setTexte(const Sprachtexte* texte) { m_texte = texte; }

    Answer show(const QString& title, const QString& text, Icon icon, Buttons buttons,
                Answer defaultAnswer) override;

private:
    const Sprachtexte* m_texte = nullptr;
};
