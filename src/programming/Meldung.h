#pragma once

#include "common/Dialogs.h"

#include <QList>
#include <QString>

// A message the data-set assembly has for the operator. The assembly shows nothing itself: the
// window that started it shows its messages in order (Meldungen_Zeigen), and a batch keeps them
// with the lock's row, so that an unattended batch never waits at a message box.
struct Meldung {
    QString titel;
    QString text;
    Dialogs::Icon icon = Dialogs::Icon::None;

    bool operator==(const Meldung&) const = default;
};

// Each message as a box with the OK button alone, one after the other.
inline void Meldungen_Zeigen(const QList<Meldung>& meldungen, Dialogs& dialogs)
{
    for (const Meldung& m : meldungen)
        dialogs.show(m.titel, m.text, m.icon, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
}
