/*
 * Builds the door transfer's parts over one shared Transferkontext and wires them together. The
 * constructor routes the poll-retry, channel-change and time-out timers to the dispatcher, and
 * verbinden later attaches a radio link's receiver, radio ownership and lost-port signal.
 */
#include "link/transfer/Tuertransfer.h"

#include "common/Wait.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/adapter/MainTimers.h"

// Members are initialised in declaration order, which this relies on: m_kontext holds references
// to m_steuer and m_daten, and m_auswertung is built over m_kontext.
Tuertransfer::Tuertransfer(Kontext& k, Rahmenzustand& z, Programmierdaten& d, Funkauftrag& a, SerialLink& port,
                           Rahmensender& sender, MainTimers& timers, QObject* parent)
    : QObject(parent),
      m_steuer(sender, z, k, d, a),
      m_daten(m_steuer, sender, z, k, d, a),
      m_kontext{k, z, d, a, port, timers, m_steuer, m_daten},
      m_auswertung(m_kontext)
{
    m_steuer.setAbfrageStarten([this] { m_auswertung.Abfrage_Starten(); });
    // Stopping first makes a running animation start its interval anew.
    m_steuer.setAnimationStarten([&timers] {
        timers.Timer6.stop();
        timers.Timer6.setInterval(Wait::ms(500));
        timers.Timer6.start();
    });
    connect(&timers.Timer7, &QTimer::timeout, this, [this] { m_auswertung.Timer7_Timer(); });
    connect(&timers.Timer8, &QTimer::timeout, this, [this] { m_auswertung.Timer8_Timer(); });
    connect(&timers.Antwortfrist, &QTimer::timeout, this, [this] { m_auswertung.Antwortfrist_Abgelaufen(); });
}

void Tuertransfer::verbinden(Adapteranschluss& funk)
{
    funk.empfaenger().setTelegrammAuswerten([this](const Puffer& frame) { m_auswertung.Telegramm_Auswerten(frame); });
    // Until verbinden runs, belegung stays nullptr.
    m_kontext.belegung = &funk.belegung();
    connect(&funk, &Adapteranschluss::portVerloren, this, [this] { m_auswertung.ende().Adapter_Verloren(); });
}
