#include "link/frames/Portwechsel.h"
#include "link/frames/Rahmenempfaenger.h"
#include "support/Draht.h"
#include "support/FakeSerialLink.h"

#include <gtest/gtest.h>

#include <optional>

using Draht::bytes;

// The port is left with a frame half received: the receiver starts afresh, so the next port's
// first frame arrives whole; a number the port refuses or a port that does not open is told and
// leaves the port closed.
TEST(Portwechsel, TheReceiverStartsAfreshOnTheNextPort)
{
    struct Fall {
        const char* name;
        std::optional<int> nummer;
        bool oeffnenScheitert;
        bool gewechselt;
        int portNr;
    };
    const Fall faelle[] = {
        {"another port", 5, false, true, 5},
        {"the same port again", std::nullopt, false, true, 3},
        {"a number the port refuses", 17, false, false, 3},
        {"a port that does not open", 5, true, false, 5},
    };
    const QByteArray kurz = Draht::kurzframe(bytes({8, 1, 2}));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Rahmenzustand z;
        Rahmenempfaenger empf(z);
        int frames = 0;
        empf.setTelegrammAuswerten([&](const Puffer&) { ++frames; });
        auto geben = [&](const QByteArray& draht) {
            for (char c : draht)
                empf.Byte_Empfangen(quint8(c));
        };
        FakeSerialLink port;
        ASSERT_TRUE(port.setPortNumber(3));
        ASSERT_TRUE(port.open());
        geben(kurz.left(3));

        port.openFails = f.oeffnenScheitert;
        EXPECT_EQ(Portwechsel::wechseln(port, z, f.nummer), f.gewechselt);
        EXPECT_EQ(port.isOpen(), f.gewechselt);
        EXPECT_EQ(port.portNumber(), f.portNr);
        geben(kurz);
        EXPECT_EQ(frames, 1);
    }
}
