/*
 * Connects a simulated station or gateway to the in-process port in both directions, through one
 * template used for both simulator types.
 */
#include "support/SimAnschluss.h"

#include "support/FakeSerialLink.h"
#include "support/funksim/Funksimulator.h"
#include "support/funksim/Netzsimulator.h"

namespace {

template <typename Peer>
void verbinden(Peer& sim, FakeSerialLink& port, int portNr)
{
    // Port number 0 matches any port. Otherwise the port's number is read again at each write and
    // answer, so changing the COM number reroutes at once.
    auto meinPort = [&port, portNr] { return portNr == 0 || port.portNumber() == portNr; };
    QObject::connect(&port, &FakeSerialLink::wrote, &sim, [&sim, meinPort](const QByteArray& b) {
        if (meinPort())
            sim.vomPc(b);
    });
    QObject::connect(&sim, &Peer::zumPc, &port, [&port, meinPort](const QByteArray& b) {
        if (meinPort())
            port.receive(b);
    });
}

} // namespace

void anschliessen(Funksimulator& sim, FakeSerialLink& port, int portNr)
{
    verbinden(sim, port, portNr);
}

void anschliessen(Netzsimulator& netz, FakeSerialLink& port, int portNr)
{
    verbinden(netz, port, portNr);
}
