#pragma once

#include "link/views/EinheitenauswahlView.h"
#include "link/views/EinheitenfensterView.h"
#include "link/views/SchlosstabelleView.h"
#include "locks/Schlossumgebung.h"

#include <QObject>

#include <array>
#include <cstdint>
#include <memory>

class F12;
class F19;
class F20;

// The lock table window as the main window opens it (toolbar key "lock4"), with its unit windows:
// the attached-unit window F20 (from the serial popup) and the unit selection F19 (at the end of
// a radio scan). Each is created (its set-up) and loaded at every opening and destroyed when it
// ends, so every opening shows the files as they are and the texts of the current language.
//
// For the radio scans it is the lock table (SchlosstabelleView), the unit selection
// (EinheitenauswahlView) and the attached-unit window (EinheitenfensterView); a call while the
// window is not open does nothing. While F20 or F19 is open the window under it is disabled.
class Schlossverwaltung : public QObject,
                          public SchlosstabelleView,
                          public EinheitenauswahlView,
                          public EinheitenfensterView {
    Q_OBJECT
public:
    explicit Schlossverwaltung(const Schlossumgebung& umgebung, QObject* parent = nullptr);
    ~Schlossverwaltung() override;

    // F12_FormLaden, then shown. True when open.
    bool oeffnen();
    // The language loader's part: the popup captions of the window when it is open (it takes
    // them at its set-up otherwise).
    void beschriften();

    // The windows while they are open, else nullptr.
    F12* offen() const { return m_f12.get(); }
    F19* auswahl() const { return m_f19.get(); }
    F20* einheiten() const { return m_f20.get(); }
    Schlossumgebung& umgebung() { return m_umgebung; }

    // The attached unit at radio address `adresse` (a keypad after its code change) is on
    // channel `kanal` now: every unit record naming it says so (a record that cannot be written
    // is reported), and so does its row in the attached-unit window when that is open.
    void einheitUmgezogen(const std::array<uint8_t, 4>& adresse, int kanal);

    // --- SchlosstabelleView
    void verbergen() override;
    void ohneAuswahl() override;
    // --- EinheitenauswahlView
    void auswahlZeigen() override;
    // --- EinheitenfensterView
    void scanFortschritt(int wert) override;
    void scanFortschrittAus() override;

signals:
    // The window was left: the main window shows again at FensterLinks, FensterOben and the
    // adapter poll starts again.
    void zurueck();

private:
    void f20Oeffnen();
    void f20Geschlossen();
    void auswahlBeendet();
    // The window the unit selection or a read gives back: the attached units when open, else
    // the lock table.
    void oeffnerZeigen();

    Schlossumgebung m_umgebung;
    std::unique_ptr<F12> m_f12;
    std::unique_ptr<F20> m_f20;
    std::unique_ptr<F19> m_f19;
};
