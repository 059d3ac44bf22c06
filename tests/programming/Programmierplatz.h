#pragma once

// The program as the lock-programming tests drive it: started from its main window over an
// in-process port with the simulated station and locks behind it (the test's clock, screen texts
// "T<n>", system channel 1, the port chosen by hand), and the transfer list, the admin-code window
// and the transfer window reached by their controls.

#include "app/Anwendung.h"
#include "app/F2.h"
#include "common/AE_Einstellung.h"
#include "common/GridHighlight.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Wait.h"
#include "link/frames/Codepacken.h"
#include "link/port/Funkbelegung.h"
#include "link/adapter/Adapteranschluss.h"
#include "programming/Codefeld.h"
#include "programming/F11.h"
#include "programming/F13.h"
#include "programming/F9.h"
#include "programming/F91.h"
#include "programming/F92.h"
#include "programming/Programmierung.h"
#include "programming/TransferGitter.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/Gitterbedienung.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

// A lock of the lock list: number, name, address ("01.50.0A.FF"; empty: none; a part "  " blank),
// options 1 to 5 ("X" or blank each).
struct Listenschloss {
    int nr;
    QByteArray name;
    QByteArray adresse;
    QByteArray optionen = "     ";
};

// The lock list "C64UX12H3D.EZG" holding `schloesser`, every other record blank.
inline QByteArray schlossliste(std::initializer_list<Listenschloss> schloesser)
{
    int letzter = 0;
    for (const Listenschloss& s : schloesser)
        letzter = qMax(letzter, s.nr);
    QByteArray datei(letzter * 45, ' ');
    for (const Listenschloss& s : schloesser) {
        QByteArray satz = s.name.left(20);
        satz += QByteArray(20 - satz.size(), s.name.isEmpty() ? ' ' : '\0');
        satz += QByteArray(8, ' ');
        const QList<QByteArray> teile = s.adresse.split('.');
        for (int i = 0; i < 4; ++i)
            satz += (s.adresse.isEmpty() ? QByteArray() : teile.value(i)).leftJustified(3, ' ', true);
        satz += s.optionen.leftJustified(5, ' ', true);
        datei.replace((s.nr - 1) * 45, 45, satz);
    }
    return datei;
}

// A record of the channel file: lock channel, E-Key channel, standard channel, differs, E-Key change.
inline QByteArray kanalsatz(const QByteArray& schloss, const QByteArray& system, const QByteArray& diff)
{
    auto f = [](const QByteArray& t) { return t.leftJustified(3, ' ', true); };
    return f(schloss) + f("1") + f(system) + f(diff) + f("0");
}

// The attached-unit record of a lock whose first unit is the keypad 01.60.00.05 "Eingang" on
// channel `kanal`.
inline QByteArray tastatursatz(const char* kanal)
{
    AE_Einstellung satz;
    satz.setWert(AE_Einstellung::Art, "2");
    satz.setEinheitWert(0, AE_Einstellung::E_Name, "Eingang");
    for (const auto& [feld, teil] : {std::pair{AE_Einstellung::SN1, "01"}, {AE_Einstellung::SN2, "60"},
                                     {AE_Einstellung::SN3, "00"}, {AE_Einstellung::SN4, "05"}})
        satz.setEinheitWert(0, feld, teil);
    satz.setEinheitWert(0, AE_Einstellung::Typ, "1");
    satz.setEinheitWert(0, AE_Einstellung::Kanal, kanal);
    return satz.satz();
}

struct Programmierplatz {
    // `simPort`: the simulated station answers only on that COM port (0: on every port).
    explicit Programmierplatz(int simPort = 0)
    {
        Wait::setTimeScale(Funkzeitmass);
        u.schreiben("ZEV_Deutsch.DAT", testSprachdatei(400, "T"));
        u.schreiben("DAT/EST7CSB29A.I_1", "Deutsch\r\n 1 \r\nUSB-Port1\r\n 1 \r\n");
        app = std::make_unique<Anwendung>(*u.k, port, portRegister);
        sim.setUhr(&u.clock);
        port.open();
        anschliessen(sim, port, simPort);
    }
    ~Programmierplatz()
    {
        app.reset();
        Wait::setTimeScale(1.0);
        Wait::resetAbort();
    }

    void starten() { ASSERT_EQ(app->Main(), -1); }
    // The main window's key "PROG": the transfer list, shown.
    void liste()
    {
        app->hauptfenster()->Toolbar1_ButtonClick(QStringLiteral("PROG"));
        ASSERT_NE(f13(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f13()));
    }

    F13* f13() { return app->programmierung().f13(); }
    GridModel& g() { return f13()->grid().gridModel(); }
    F11& f11() { return app->programmierung().f11(); }
    F9& f9() { return app->programmierung().f9(); }
    Funkauftrag& a() { return app->auftrag(); }
    Funkbelegung& belegung() { return app->funk().belegung(); }

    // The operator's click on a cell of the list.
    void klicken(int zeile, int spalte) { zelleKlicken(f13()->grid(), zeile, spalte); }
    // The code typed into the admin-code window, then Enter.
    void code(const QString& ziffern, bool enter = true)
    {
        QTest::keyClicks(&f11().codefeld(), ziffern);
        if (enter) {
            fensterGemalt();
            QTest::keyClick(&f11().codefeld(), Qt::Key_Return);
        }
    }
    static QPushButton* knopf(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
    static QLabel* label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name); }
    // Until the job has given the radio back and its end is shown.
    bool abwarten(int ms = 60000)
    {
        const bool ende = warten([&] { return belegung().frei() && !a().Transfer_Laeuft; }, ms);
        warten([] { return false; }, 1000); // whatever follows the end shows up meanwhile
        return ende;
    }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister portRegister;
    Funksimulator sim;
    std::unique_ptr<Anwendung> app;
};
