#pragma once

#include <QObject>

#include <memory>

struct Kontext;
class F42;

// The guest timer window as the main window opens it (popup item "Gasttimer"): created (its
// set-up) and loaded at every opening, destroyed when the operator leaves it, so every opening
// reads the files afresh and takes the texts of the current language.
class Gasttimer : public QObject {
    Q_OBJECT
public:
    explicit Gasttimer(Kontext& kontext, QObject* parent = nullptr);
    ~Gasttimer() override;

    // F42_FormLaden, then shown. True when open.
    bool oeffnen();
    // The language loader's part, at every start and change of language: a missing offset file
    // is written with its four default records (and an existing one is left alone), so the lock
    // table and the guest card find the offsets before the window was ever opened. A file that
    // cannot be written is told (text 283, its path and the reason).
    void beschriften();

    // The window while it is open, else nullptr.
    F42* offen() const { return m_f42.get(); }

signals:
    // The window was left: the main window shows again and the adapter poll starts again.
    void zurueck();

private:
    Kontext& m_k;
    std::unique_ptr<F42> m_f42;
};
