/*
 * Keeps the single holder of the radio: belegen takes it after checking erlaubt, freigeben and
 * zuruecksetzen clear it and emit freigegeben, and a refused job warns the operator and then emits
 * verweigert.
 */
#include "link/port/Funkbelegung.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"

bool Funkbelegung::erlaubt(Auftrag auftrag) const
{
    return m_inhaber == Auftrag::Keiner || (m_inhaber == Auftrag::Stapel && auftrag == Auftrag::Tuertransfer);
}

bool Funkbelegung::belegen(Auftrag auftrag)
{
    if (!erlaubt(auftrag))
        return false;
    // A door transfer that runs under a batch leaves the batch as holder, so a later
    // freigeben(Tuertransfer) changes nothing and the batch keeps the radio.
    if (m_inhaber == Auftrag::Keiner)
        m_inhaber = auftrag;
    return true;
}

bool Funkbelegung::belegenOderMelden(Auftrag auftrag, Kontext& k)
{
    if (belegen(auftrag))
        return true;
    verweigern(k);
    return false;
}

void Funkbelegung::verweigern(Kontext& k)
{
    k.dialogs.warning(Titel::Programm, k.text(ZusatzTexte::FunkBelegt));
    emit verweigert();
}

void Funkbelegung::freigeben(Auftrag auftrag)
{
    if (m_inhaber != auftrag || auftrag == Auftrag::Keiner)
        return;
    m_inhaber = Auftrag::Keiner;
    emit freigegeben();
}

void Funkbelegung::zuruecksetzen()
{
    if (m_inhaber == Auftrag::Keiner)
        return;
    m_inhaber = Auftrag::Keiner;
    emit freigegeben();
}
