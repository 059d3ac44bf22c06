#pragma once

// The lock table window F12 as the tests drive it: its surroundings (fresh radio-job state, the
// real channel file) in a temporary program folder, and its controls by their names.

#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Zeitgruppen.h"
#include "link/frames/Funkauftrag.h"
#include "link/port/Funkbelegung.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/port/PortZustand.h"
#include "link/frames/Rahmenzustand.h"
#include "link/stations/RfxDatei.h"
#include "link/stations/Stationszustand.h"
#include "locks/F12.h"
#include "locks/Schlossumgebung.h"
#include "locks/Schlosszustand.h"
#include "support/Fakes.h"

#include "Schlosstestdaten.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

struct Schlossfenster {
    explicit Schlossfenster(TestUmgebung& u) : u(u), kanal(*u.k) { schlossTexte(*u.k); }

    Schlossumgebung umgebung()
    {
        return Schlossumgebung{*u.k,   gruppen,  stationen, ports, kanal, auftrag, rahmen,
                               zustand, einheiten, belegung, f11,  f20,   f17,     nullptr};
    }
    void oeffnen()
    {
        f.reset();
        u_ = std::make_unique<Schlossumgebung>(umgebung());
        f = std::make_unique<F12>(*u_);
        f->F12_FormLaden();
        f->show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }

    GridView& grid() { return f->grid(); }
    GridModel& g() { return f->grid().gridModel(); }
    QLineEdit* text(int n) { return f->findChild<QLineEdit*>(QStringLiteral("Text%1").arg(n)); }
    QListWidget* liste(int n) { return f->findChild<QListWidget*>(QStringLiteral("List%1").arg(n)); }
    QAction* aktion(const QString& name) { return f->findChild<QAction*>(name); }
    void taste(const QString& name) { f->findChild<QToolBar*>("Toolbar1")->findChild<QAction*>(name)->trigger(); }
    void tippen(QWidget* w, const QString& zeichen)
    {
        for (QChar c : zeichen)
            QTest::keyClick(w, c.toLatin1());
    }
    // The grid scrolled so that the cell is in view. The first scroll freezes the name column,
    // which takes room: the cell is brought into view again once the grid is laid out anew.
    void zeigen(int row, int col)
    {
        for (int i = 0; i < 2; ++i) {
            grid().showCell(row, col);
            QCoreApplication::processEvents();
        }
    }
    // A key typed on the grid with the current cell at (row, col).
    void tasteAufZelle(int row, int col, char c)
    {
        g().setCurrent(row, col);
        QTest::keyClick(&grid(), c);
    }

    TestUmgebung& u;
    Zeitgruppen gruppen;
    Stationszustand stationen;
    PortZustand ports;
    RfxDatei kanal;
    Funkauftrag auftrag;
    Rahmenzustand rahmen;
    Schlosszustand zustand;
    EinheitTabelle einheiten;
    Funkbelegung belegung;
    std::function<void(std::function<void()>)> f11;
    std::function<void()> f20;
    Schlossumgebung::EinheitCodewechsel f17;
    std::unique_ptr<Schlossumgebung> u_;
    std::unique_ptr<F12> f;
};
