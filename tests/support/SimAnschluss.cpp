#include "support/SimAnschluss.h"

#include "support/FakeSerialLink.h"
#include "support/funksim/Funksimulator.h"

void anschliessen(Funksimulator& sim, FakeSerialLink& port, int portNr)
{
    auto meinPort = [&port, portNr] { return portNr == 0 || port.portNumber() == portNr; };
    QObject::connect(&port, &FakeSerialLink::wrote, &sim, [&sim, meinPort](const QByteArray& b) {
        if (meinPort())
            sim.vomPc(b);
    });
    QObject::connect(&sim, &Funksimulator::zumPc, &port, [&port, meinPort](const QByteArray& b) {
        if (meinPort())
            port.receive(b);
    });
}
