#pragma once

#include "common/TimerModus.h"

#include <QByteArray>
#include <QtGlobal>

// Values of a user that the lock frames and the network frames send alike.

// The access level from the user's status: "1" 12, "0" 0, "1/2" 6, "1/3" 4, "ADMI" 13, "FS+" 10,
// anything else 12. White space around the status does not count.
quint8 Zugangsstufe(const QByteArray& status);

// The time program: only for locks that take their tables as Timer_A_B, 1 for the group
// "PB_2008TimA" and 2 for "PB_2008TimB"; 0 for every other group and lock.
quint8 Zeitprogramm(TimerModus modus, const QByteArray& pbGruppeID);
