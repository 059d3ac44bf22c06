#pragma once

#include "link/Datenbefehle.h"
#include "link/Steuerbefehle.h"
#include "link/Telegrammauswertung.h"
#include "link/Transferkontext.h"

#include <QObject>

class Rahmenempfaenger;

// The door transfer assembled: the command frames, the received-frame dispatcher with its status
// reports and transfer end, and the timers it runs (the poll retry Timer7, the channel-change
// step Timer8, the activity animation Timer6). The application builds one over its shared state
// and the radio link; the windows and the other parts of the radio link are made known through
// kontext().
class Tuertransfer : public QObject {
    Q_OBJECT
public:
    Tuertransfer(Kontext& k, Rahmenzustand& z, Programmierdaten& d, Funkauftrag& a, SerialLink& port,
                 Rahmensender& sender, MainTimers& timers, QObject* parent = nullptr);

    // Every good short frame the receiver takes goes to the dispatcher.
    void empfangen(Rahmenempfaenger& empfaenger);

    Transferkontext& kontext() { return m_kontext; }
    Steuerbefehle& steuer() { return m_steuer; }
    Datenbefehle& daten() { return m_daten; }
    Telegrammauswertung& auswertung() { return m_auswertung; }

    // See Telegrammauswertung.
    void Telegramm_Auswerten(const Puffer& frame) { m_auswertung.Telegramm_Auswerten(frame); }
    Rahmenergebnis Transfer_Starten() { return m_auswertung.Transfer_Starten(); }

private:
    Steuerbefehle m_steuer;
    Datenbefehle m_daten;
    Transferkontext m_kontext;
    Telegrammauswertung m_auswertung;
};
