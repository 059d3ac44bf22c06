/*
 * Keeps the lamp colour and the set-up flag. verfolgen ties the colour to the port's open and lost
 * signals. setFarbe emits geaendert only on a real change, so repeated reds signal once.
 */
#include "link/adapter/AdapterLampe.h"

#include "link/port/SerialLink.h"

void AdapterLampe::einrichten(bool eingerichtet)
{
    m_eingerichtet = eingerichtet;
    setFarbe(eingerichtet ? Farbe::Gelb : Farbe::Rot);
}

void AdapterLampe::wiederherstellen(const Stand& stand)
{
    m_eingerichtet = stand.eingerichtet;
    setFarbe(stand.farbe);
}

void AdapterLampe::verfolgen(const SerialLink& port)
{
    connect(&port, &SerialLink::geoeffnet, this, [this](bool offen) {
        if (offen)
            einrichten(true);
        else
            setFarbe(Farbe::Rot);
    });
    connect(&port, &SerialLink::portLost, this, [this] { setFarbe(Farbe::Rot); });
}

void AdapterLampe::setFarbe(Farbe f)
{
    if (f == m_farbe)
        return;
    m_farbe = f;
    emit geaendert(f);
}
