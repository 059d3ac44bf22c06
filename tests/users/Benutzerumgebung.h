#pragma once

// What the user-window tests share: the program's objects over an in-process port with the
// simulated station behind it (ProgPort and AktivPort both on that port), screen texts "T<n>",
// and the user window opened from them.

#include "app/Anwendung.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Wait.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"
#include "users/Benutzerverwaltung.h"
#include "users/F5.h"

#include "Benutzertexte.h"

#include <QAction>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

struct Benutzerumgebung {
    Benutzerumgebung()
    {
        Wait::setTimeScale(Funkzeitmass);
        benutzerTexte(*u.k);
        app = std::make_unique<Anwendung>(*u.k, port, portRegister);
        sim.setUhr(&u.clock);
        anschliessen(sim, port);
        app->stationsZustand().ProgPort = 3;
        app->stationsZustand().AktivPort = 4;
    }
    ~Benutzerumgebung()
    {
        app.reset();
        Wait::setTimeScale(1.0);
        Wait::resetAbort();
    }

    F5* oeffnen()
    {
        app->benutzer().oeffnen();
        F5* f = app->benutzer().f5();
        if (f) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        }
        return f;
    }
    F5& f5() { return *app->benutzer().f5(); }
    GridModel& m() { return f5().raster(); }
    GridView& grid() { return f5().grid(); }
    void taste(const QString& name) { f5().findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger(); }
    void eintrag(const QString& name) { f5().findChild<QAction*>(name)->trigger(); }
    QByteArray benutzerdatei() const { return u.lesen("DAT/BX10X52WUJ9.UZG"); }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister portRegister;
    Funksimulator sim;
    std::unique_ptr<Anwendung> app;
};

// A user record of the file: name, key ID, FsId (with marker "FS" when given), marks of locks 1..
inline QByteArray benutzer(const QByteArray& name, const QByteArray& id = {}, const QByteArray& fsId = {},
                           const QByteArray& zutritt = {}, const QByteArray& code = {}, const QByteArray& bezeichnung = {})
{
    auto nul = [](const QByteArray& t, int b) { return t.isEmpty() ? QByteArray(b, ' ') : feld(t, b, '\0'); };
    return nul(name, 16) + feld("-", 15) + feld(name.isEmpty() ? "" : "1", 4) + feld(code, 10) + nul(bezeichnung, 16) +
           nul(id, 41) + QByteArray(93, ' ') + (fsId.isEmpty() ? "--" : "FS") +
           (fsId.isEmpty() ? QByteArray(21, ' ') : feld(fsId, 20, '\0') + ' ') + feld(zutritt, 200, '-') + ' ';
}

// A whole user file as the program writes it: the records given, then empty slots up to 250.
inline QByteArray alleSlots(const QByteArray& saetze)
{
    QByteArray d = saetze;
    while (d.size() < 250 * 419)
        d += benutzer("");
    return d;
}

// A whole person time-group file as the time switch writes it: the records given, then records
// never filled (NUL bytes) up to 8.
inline QByteArray pbDatei(const QByteArray& saetze)
{
    return saetze + QByteArray(8 * 71 - saetze.size(), '\0');
}
