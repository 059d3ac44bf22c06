#pragma once

// What the guest card tests share: a hotel's files (200 locks with names, serials, door modes and
// guest offsets; the guest times, the time slots and the permanent doors), the program's objects
// over an in-process port with the simulated card station behind it (AktivPort 4), and the guest
// card window opened from them.

#include "app/Anwendung.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Wait.h"
#include "guest/F60.h"
#include "guest/Gastkarten.h"
#include "guest/Kartenschreiber.h"
#include "locks/Schlosstestdaten.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/Gitterbedienung.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"

#include "Gasttestdaten.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

// Lock k of the hotel: its name (Windows-1252) and its serial bytes 1A 02 00 k.
inline QByteArray hotelName(int k)
{
    static const char* tueren[] = {"Haupteingang", "Tiefgarage",  "Wellness",     "Fitnessraum",       "Seiteneingang",
                                   "Lift Nord",    "Lift S\xFC" "d", "Fr\xFChst\xFC" "cksraum", "Terrasse", "Personaleingang"};
    if (k <= 10)
        return tueren[k - 1];
    if (k > 192)
        return "Treppenhaus " + QByteArray(1, char('A' + k - 193));
    return "Zimmer " + QByteArray::number(((k - 11) / 20 + 1) * 100 + (k - 11) % 20 + 1);
}
inline QByteArray hotelSerie(int k) { return "1A 02 00 " + QByteArray::number(k, 16).rightJustified(2, '0').toUpper() + ' '; }
// The serial text the window shows for lock k.
inline QString hotelSerienText(int k) { return QString::fromLatin1(hotelSerie(k)).replace(QLatin1Char(' '), QStringLiteral(" .")).chopped(1); }

// The hotel's files: the rooms (locks 11 to 192, "Zimmer 101" ...) in door mode "AA" with the
// stamps 9479 + k; the main entrance (lock 1) with the offset 13:30 before the guest start and
// the breakfast room (lock 8) with the offset 12:00 after the guest end; the guest times 14:00 and
// 11:00; hotel mode with time slots 1 and 3; the main entrance a permanent door; group 3.
inline void hotelDateien(const TestUmgebung& u)
{
    QByteArray liste;
    QByteArray modi;
    for (int k = 1; k <= 200; ++k) {
        const QByteArray offset = k == 1 ? "OFST0x01" : k == 8 ? "OFST0x02" : "";
        liste += tuer(hotelName(k), offset, hotelSerie(k), "XXXXX");
        const bool zimmer = k >= 11 && k <= 192;
        modi += (zimmer ? QByteArray("AA") : QByteArray("  ")) + hotelSerie(k) +
                (zimmer ? QByteArray::number(9479 + k) : QByteArray()).leftJustified(16, ' ');
    }
    u.schreiben("DAT/C64UX12H3D.EZG", liste);
    u.schreiben("DAT/DOOR1MODEDT.DTA", modi);
    u.schreiben("DAT/T4OFFSETGST.FST", gastOffset("Fr\xFChst\xFC" "ck", "13:30", "14:00", "OFST0x01") +
                                           gastOffset("Sp\xE4t", "12:00", "11:00", "OFST0x02") +
                                           gastOffset("OFF", "00:00", "00:00", "OFST0x03") +
                                           gastOffset("OFF", "00:00", "00:00", "OFST0x04"));
    u.schreiben("DAT/OFSTSETUPDT.FST", zeilen({"01.03.2026", "14:00", "11:00", "00", "01"}));
    u.schreiben("DAT/ASWTIMZEVLCK.FSN", zeilen({"01.03.2026", "HOTEL", "X", "0", "X", "0", "0", "0", "0", "0", "ENDE"}));
    u.schreiben("DAT/PERMSELECT.RFS", zeilen({"01.03.2026", "1A .02 .00 .01", "ENDE"}));
    u.schreiben("DAT/ObJNR09DAT.OBN", zeilen({"01.03.2026", " 3 ", " 4 "}));
}

struct Gastkartenumgebung {
    Gastkartenumgebung()
    {
        Wait::setTimeScale(Funkzeitmass);
        gastTexte(*u.k);
        u.k->texte.text[218] = QStringLiteral("Modus AA");
        u.k->texte.text[219] = QStringLiteral("Modus BB");
        hotelDateien(u);
        app = std::make_unique<Anwendung>(*u.k, port, portRegister);
        anschliessen(sim, port);
        sim.station().name = QByteArrayLiteral("REVEZIRIVO1");
        app->stationsZustand().AktivPort = 4;
    }
    ~Gastkartenumgebung()
    {
        app.reset();
        Wait::setTimeScale(1.0);
        Wait::resetAbort();
    }

    F60* oeffnen()
    {
        app->gastkarten().oeffnen();
        F60* f = app->gastkarten().offen();
        if (f) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        }
        return f;
    }
    F60& f60() { return *app->gastkarten().offen(); }
    GridModel& m() { return f60().grid().gridModel(); }
    // A click on lock k's mark, scrolled into view first.
    void marke(int k)
    {
        f60().grid().showCell(k, Gastkartentabelle::Marke);
        zelleKlicken(f60().grid(), k, Gastkartentabelle::Marke);
    }
    void taste(const QString& name) { f60().findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger(); }
    template <typename T>
    T* kind(const char* name) { return f60().findChild<T*>(name); }
    QPushButton* schreibtaste() { return kind<QPushButton>("Command2"); }
    bool schreibt() { return kind<QLabel>("Label12")->isVisible(); }
    // The write key pressed.
    void schreiben() { QTest::mouseClick(schreibtaste(), Qt::LeftButton); }
    // The parts of guest cards the station took, in order.
    QList<SimRahmen> kartenteile() const
    {
        QList<SimRahmen> teile;
        for (const SimRahmen& r : sim.protokoll())
            if (r.code == 111 && !r.kurz)
                teile.append(r);
        return teile;
    }

    TestUmgebung u;
    FakeSerialLink port;
    FakePortRegister portRegister;
    Funksimulator sim;
    std::unique_ptr<Anwendung> app;
};
