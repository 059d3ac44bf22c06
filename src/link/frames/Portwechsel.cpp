/*
 * Closes the serial link and resets the receive state, then optionally sets a new port number
 * before reopening; a failed number change leaves the port closed.
 */
#include "link/frames/Portwechsel.h"

#include "link/frames/Rahmenzustand.h"
#include "link/port/SerialLink.h"

namespace Portwechsel {

void verlassen(SerialLink& port, Rahmenzustand& r)
{
    if (port.isOpen())
        port.close();
    r.Empfang_Status = 0;
    r.Empfang_Zaehler = 0;
}

bool wechseln(SerialLink& port, Rahmenzustand& r, std::optional<int> portNr)
{
    verlassen(port, r);
    if (portNr && !port.setPortNumber(*portNr))
        return false;
    return port.open();
}

} // namespace Portwechsel
