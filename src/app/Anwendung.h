#pragma once

#include <QObject>

#include <memory>

struct Kontext;
class F2;
class SerialLink;
class SingleInstance;

// The program: its start sequence (Main) and its end (Ende).
class Anwendung : public QObject {
    Q_OBJECT
public:
    Anwendung(Kontext& kontext, SerialLink& port, QObject* parent = nullptr);
    ~Anwendung() override;

    // Runs the start steps. Returns -1 when the program goes on in its event loop, else the exit
    // status to end with at once (0 for a second start, non-zero when the folders cannot be made).
    int Main();

    // Sets the start values of the shared state.
    void Vorgaben_Setzen();

    // Ends the program as "Ende" does: the settings are saved (a failure is reported unless
    // `quiet`), the port is closed, every wait ends and the event loop quits.
    void Ende(bool quiet = false);

    F2* hauptfenster() const { return m_f2.get(); }

private:
    // The main window's first load: created hidden and set up (runs once).
    F2& hauptfensterErzeugen();
    void spracheLaden();

    Kontext& m_k;
    SerialLink& m_port;
    std::unique_ptr<SingleInstance> m_instanz;
    std::unique_ptr<F2> m_f2;
    bool m_F2_Geladen = false;
    bool m_beendet = false;
};
