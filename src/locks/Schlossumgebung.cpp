/*
 * Sets up the shared radio job and frame target for a serial-number read, refusing it through the
 * radio holder while another job has the radio.
 */
#include "locks/Schlossumgebung.h"

#include "common/Kontext.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmenzustand.h"
#include "link/port/Funkbelegung.h"

bool Schlossumgebung::seriennummerLesenVorbereiten()
{
    if (!belegung.frei()) {
        belegung.verweigern(k);
        return false;
    }
    Funkauftrag& a = auftrag;
    a.Kanal_Index = 0;
    a.SN_Lese_Modus = 1;
    a.Upload_Modus = 0;
    a.Kanalwechsel_Modus = 0;
    const int kanal = k.einstellungen.funkkanalZahl();
    // A stored channel outside 1 to 12, such as 0 or 13, is sent on channel 1.
    a.Sende_Kanal = quint8(kanal >= 1 && kanal <= 12 ? kanal : 1);
    rahmen.Zieladresse = {0, 0, 0, 0};
    return true;
}
