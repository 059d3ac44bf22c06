#pragma once

#include <QObject>

#include <memory>

struct Kontext;
class F60;
class Kartenschreiber;

// The guest card window as the main window opens it (toolbar key "GastCard"): created (its
// set-up) and loaded at every opening, destroyed when the operator leaves it, so every opening
// reads the files afresh and takes the texts of the current language. While it is open the card
// writing shows its progress there.
class Gastkarten : public QObject {
    Q_OBJECT
public:
    Gastkarten(Kontext& kontext, Kartenschreiber& schreiber, QObject* parent = nullptr);
    ~Gastkarten() override;

    // F60_FormLaden, then shown. True when open.
    bool oeffnen();

    // The window while it is open, else nullptr.
    F60* offen() const { return m_f60.get(); }

signals:
    // The window was left: the main window shows again and the adapter poll starts again.
    void zurueck();

private:
    Kontext& m_k;
    Kartenschreiber& m_schreiber;
    std::unique_ptr<F60> m_f60;
};
