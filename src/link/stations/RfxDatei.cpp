/*
 * Forwards the door transfer's two channel updates to KanalDiffDatei, skipping lock 0, and hands
 * each failed write to melden, which reports the file path and reason through
 * Speicherfehler_Melden.
 */
#include "link/stations/RfxDatei.h"

#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "link/stations/KanalDiffDatei.h"

void RfxDatei::RFX_Kanal_Setzen(quint16 schloss)
{
    if (schloss == KeinSchloss)
        return;
    QString fehler;
    melden(KanalDiffDatei::RFX_Kanal_Setzen(m_k.paths, schloss, m_k.einstellungen.funkkanalZahl(), &fehler), fehler);
}

void RfxDatei::RFX_Markieren(quint16 schloss)
{
    if (schloss == KeinSchloss)
        return;
    QString fehler;
    melden(KanalDiffDatei::RFX_Markieren(m_k.paths, schloss, &fehler), fehler);
}

void RfxDatei::melden(bool geschrieben, const QString& fehler)
{
    if (geschrieben)
        return;
    Speicherfehler_Melden(m_k, KanalDiffDatei::pfad(m_k.paths), fehler);
}
