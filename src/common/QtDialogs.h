#pragma once

#include "common/Dialogs.h"

// Dialogs shown as QMessageBox over the active window.
class QtDialogs : public Dialogs {
public:
    Answer show(const QString& title, const QString& text, Icon icon, Buttons buttons,
                Answer defaultAnswer) override;
};
