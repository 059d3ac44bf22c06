/*
 * Maps a user's status text to the lock's access level and, only for Timer_A_B locks, the
 * time-group name to time program 1 or 2; both compare whitespace-trimmed text exactly.
 */
#include "link/frames/Benutzerwerte.h"


quint8 Zugangsstufe(const QByteArray& status)
{
    const QByteArray s = status.trimmed();
    if (s == "0")
        return 0;
    if (s == "1/2")
        return 6;
    if (s == "1/3")
        return 4;
    if (s == "ADMI")
        return 13;
    if (s == "FS+")
        return 10;
    return 12;
}

quint8 Zeitprogramm(TimerModus modus, const QByteArray& pbGruppeID)
{
    if (modus != TimerModus::Timer_A_B)
        return 0;
    const QByteArray g = pbGruppeID.trimmed();
    if (g == "PB_2008TimA")
        return 1;
    if (g == "PB_2008TimB")
        return 2;
    return 0;
}
