#include "common/Einstellungen.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/MainTimers.h"
#include "link/frames/Rahmensender.h"
#include "link/views/TransferView.h"
#include "support/FakeSerialLink.h"

#include <gtest/gtest.h>

namespace {

struct Zeitgeber {
    Zeitgeber()
    {
        e.PortNr = 4;
        lampe.einrichten(true);
        lampe.verfolgen(port);
        timers.setStationenSuchen([this] {
            ++suchen;
            if (waehrendSuche)
                waehrendSuche();
        });
    }
    Einstellungen e;
    AdapterLampe lampe;
    FakeSerialLink port;
    Rahmenzustand z;
    Rahmensender sender{z, port};
    MainTimers timers{port, e, lampe, sender};
    int suchen = 0;
    std::function<void()> waehrendSuche;
};

} // namespace

TEST(MainTimers, PollTickOpensThePortAndScans)
{
    Zeitgeber t;
    t.timers.Poll_Starten(200);
    t.timers.Timer2_Timer();
    EXPECT_TRUE(t.port.isOpen());
    EXPECT_EQ(t.port.portNumber(), 4);
    EXPECT_EQ(t.suchen, 1);
    EXPECT_TRUE(t.timers.pollLaeuft());
    EXPECT_EQ(t.timers.pollIntervall(), 40000);

    // An open port is used as it is.
    t.timers.Timer2_Timer();
    EXPECT_EQ(t.port.openCount, 1);
    EXPECT_EQ(t.suchen, 2);
}

TEST(MainTimers, PollTickWithRedLampStopsThePoll)
{
    Zeitgeber t;
    t.lampe.einrichten(false);
    t.timers.Poll_Starten(200);
    t.timers.Timer2_Timer();
    EXPECT_FALSE(t.timers.pollLaeuft());
    EXPECT_EQ(t.timers.pollIntervall(), 40000);
    EXPECT_EQ(t.suchen, 0);
    EXPECT_FALSE(t.port.isOpen());
    // A later restart keeps the 40 s and stops again at its tick.
    t.timers.Poll_Starten();
    EXPECT_EQ(t.timers.pollIntervall(), 40000);
    t.timers.Timer2_Timer();
    EXPECT_FALSE(t.timers.pollLaeuft());
}

TEST(MainTimers, PortThatCannotBeOpenedSkipsTheScanAndTriesAgain)
{
    Zeitgeber t;
    t.port.openFails = true;
    t.timers.Poll_Starten(200);
    t.timers.Timer2_Timer();
    EXPECT_EQ(t.suchen, 0);
    EXPECT_FALSE(t.lampe.gelb());
    EXPECT_TRUE(t.timers.pollLaeuft());
    EXPECT_EQ(t.timers.pollIntervall(), 40000);

    t.port.openFails = false; // the other program let go of it
    t.timers.Timer2_Timer();
    EXPECT_TRUE(t.port.isOpen());
    EXPECT_TRUE(t.lampe.gelb());
    EXPECT_EQ(t.suchen, 1);
}

TEST(MainTimers, PollStoppedDuringItsTickStaysStopped)
{
    Zeitgeber t;
    t.waehrendSuche = [&] { t.timers.Poll_Stoppen(); }; // a window opens while the scan waits
    t.timers.Poll_Starten(200);
    t.timers.Timer2_Timer();
    EXPECT_FALSE(t.timers.pollLaeuft());

    // Started again during the tick (the port was set up anew), it keeps that interval, and a
    // tick that comes while the first still scans does nothing.
    t.waehrendSuche = [&] {
        t.timers.Poll_Starten(200);
        t.waehrendSuche = {};
        t.timers.Timer2_Timer();
    };
    t.timers.Poll_Starten(200);
    t.timers.Timer2_Timer();
    EXPECT_EQ(t.suchen, 2);
    EXPECT_TRUE(t.timers.pollLaeuft());
    EXPECT_EQ(t.timers.pollIntervall(), 200);
}

TEST(MainTimers, LoadStepAndAnimation)
{
    Wait::setTimeScale(0.01);
    Zeitgeber t;
    t.timers.Poll_Starten(200);
    t.timers.Timer7.start(5);
    t.timers.Ladeschritt();
    EXPECT_FALSE(t.timers.pollLaeuft());
    EXPECT_EQ(t.timers.pollIntervall(), 1000);
    EXPECT_FALSE(t.timers.Timer7.isActive());
    EXPECT_EQ(t.timers.Timer7.interval(), Wait::ms(1000));
    EXPECT_EQ(t.timers.Timer8.interval(), Wait::ms(20));
    EXPECT_EQ(t.timers.Timer9.interval(), Wait::ms(900));
    EXPECT_EQ(t.timers.Timer11.interval(), Wait::ms(500));

    // The poll runs by itself once started: its first tick after 1000 ms (scaled).
    t.timers.Poll_Starten();
    Wait::until([&] { return t.suchen > 0; }, 5);
    EXPECT_EQ(t.suchen, 1);

    // The animation timer shows 4, 8, ..., 24, 0 in the transfer window.
    struct View : TransferView {
        int fortschrittMaximum() const override { return 100; }
        void setFortschritt(int) override {}
        void setAnimation(int w) override { werte.append(w); }
        QList<int> werte;
    } view;
    t.sender.setTransferView(&view);
    t.timers.Timer6.setInterval(Wait::ms(500));
    t.timers.Timer6.start();
    Wait::until([&] { return view.werte.size() >= 8; }, 5);
    t.timers.Timer6.stop();
    Wait::setTimeScale(1.0);
    EXPECT_EQ(view.werte.mid(0, 8), QList<int>({4, 8, 12, 16, 20, 24, 0, 4}));
}
