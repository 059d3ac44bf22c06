#pragma once

#include "locks/Schlossumgebung.h"

#include <QObject>

#include <memory>

class F12;

// The lock table window as the main window opens it (toolbar key "lock4"): created (its set-up)
// and loaded at every opening, destroyed when the operator leaves it, so every opening shows the
// files as they are and the texts of the current language.
class Schlossverwaltung : public QObject {
    Q_OBJECT
public:
    explicit Schlossverwaltung(const Schlossumgebung& umgebung, QObject* parent = nullptr);
    ~Schlossverwaltung() override;

    // F12_FormLaden, then shown. True when open.
    bool oeffnen();
    // The language loader's part: the popup captions of the window when it is open (it takes
    // them at its set-up otherwise).
    void beschriften();

    // The window while it is open, else nullptr.
    F12* offen() const { return m_f12.get(); }
    Schlossumgebung& umgebung() { return m_umgebung; }

signals:
    // The window was left: the main window shows again at FensterLinks, FensterOben and the
    // adapter poll starts again.
    void zurueck();

private:
    Schlossumgebung m_umgebung;
    std::unique_ptr<F12> m_f12;
};
