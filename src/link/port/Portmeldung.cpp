/*
 * Builds the port error text, adding the device-held text on its own line when the last opening
 * found the device held.
 */
#include "link/port/Portmeldung.h"

#include "common/Kontext.h"
#include "common/ZusatzTexte.h"
#include "link/port/SerialLink.h"

QString Port_Meldung(const Kontext& k, const SerialLink& port)
{
    QString text = k.text(ZusatzTexte::PortNichtOffen);
    if (port.belegt())
        text += QStringLiteral("\r\n") + k.text(ZusatzTexte::PortBelegt);
    return text;
}
