#pragma once

#include "link/frames/Datenbefehle.h"
#include "link/frames/Steuerbefehle.h"
#include "link/transfer/Telegrammauswertung.h"
#include "link/transfer/Transferkontext.h"

#include <QObject>

class Adapteranschluss;

// The door transfer assembled: the command frames, the received-frame dispatcher with its status
// reports and transfer end, and the timers it runs (the poll retry Timer7, the channel-change
// step Timer8, the activity animation Timer6, the time-out Antwortfrist). The application builds
// one over its shared state and the radio link; the windows and the other parts of the radio
// link are made known through kontext().
class Tuertransfer : public QObject {
    Q_OBJECT
public:
    Tuertransfer(Kontext& k, Rahmenzustand& z, Programmierdaten& d, Funkauftrag& a, SerialLink& port,
                 Rahmensender& sender, MainTimers& timers, QObject* parent = nullptr);

    // On the radio link: every good short frame its receiver takes goes to the dispatcher, a lost
    // port ends the running job (Transferende::Adapter_Verloren), and the link's Funkbelegung
    // says who has the radio.
    void verbinden(Adapteranschluss& funk);

    Transferkontext& kontext() { return m_kontext; }
    Steuerbefehle& steuer() { return m_steuer; }
    Datenbefehle& daten() { return m_daten; }
    Telegrammauswertung& auswertung() { return m_auswertung; }

    // See Telegrammauswertung.
    void Telegramm_Auswerten(const Puffer& frame) { m_auswertung.Telegramm_Auswerten(frame); }
    Rahmenergebnis Transfer_Starten() { return m_auswertung.Transfer_Starten(); }
    void Tuerauftrag_Beginnen() { m_auswertung.Tuerauftrag_Beginnen(); }

private:
    Steuerbefehle m_steuer;
    Datenbefehle m_daten;
    Transferkontext m_kontext;
    Telegrammauswertung m_auswertung;
};
