/*
 * Hands each frame that the stuffing reader completes to SimRahmen: stuffing faults become broken
 * frames, and the rest are decoded by ausRoh.
 */
#include "support/funksim/SimEntstopfer.h"

QList<SimRahmen> SimEntstopfer::eingeben(const QByteArray& bytes)
{
    QList<SimRahmen> fertig;
    for (const SimStopfleser::Rahmen& r : m_leser.eingeben(bytes))
        fertig.append(r.fehler.isEmpty() ? SimRahmen::ausRoh(r.roh) : SimRahmen::kaputt(r.roh, r.fehler));
    return fertig;
}
