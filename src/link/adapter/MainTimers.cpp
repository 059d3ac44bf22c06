#include "link/adapter/MainTimers.h"

#include "common/Einstellungen.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/frames/Rahmensender.h"
#include "link/port/Funkbelegung.h"
#include "link/port/SerialLink.h"

MainTimers::MainTimers(SerialLink& port, const Einstellungen& e, const AdapterLampe& lampe, Rahmensender& sender,
                       QObject* parent)
    : QObject(parent), m_port(port), m_e(e), m_lampe(lampe), m_sender(sender)
{
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    Timer6.setObjectName(QStringLiteral("Timer6"));
    Timer7.setObjectName(QStringLiteral("Timer7"));
    Timer8.setObjectName(QStringLiteral("Timer8"));
    Timer9.setObjectName(QStringLiteral("Timer9"));
    Timer11.setObjectName(QStringLiteral("Timer11"));
    Antwortfrist.setObjectName(QStringLiteral("Antwortfrist"));
    Antwortfrist.setSingleShot(true);
    setPollIntervall(1000);
    Timer6.setInterval(Wait::ms(500));
    connect(&m_timer2, &QTimer::timeout, this, &MainTimers::Timer2_Timer);
    connect(&Timer6, &QTimer::timeout, this, &MainTimers::Timer6_Timer);
}

void MainTimers::Ladeschritt()
{
    Poll_Stoppen();
    setPollIntervall(1000);
    const std::pair<QTimer*, int> intervalle[] = {{&Timer7, 1000}, {&Timer8, 20}, {&Timer9, 900}, {&Timer11, 500}};
    for (auto [t, ms] : intervalle) {
        t->stop();
        t->setInterval(Wait::ms(ms));
    }
}

void MainTimers::setPollIntervall(int nominalMs)
{
    m_pollMs = nominalMs;
    m_timer2.setInterval(Wait::ms(nominalMs));
}

void MainTimers::Poll_Stoppen()
{
    m_timer2.stop();
    if (m_imTick)
        m_imTickGestoppt = true;
}

void MainTimers::Poll_Starten()
{
    m_imTickGestoppt = false;
    m_timer2.start();
}

void MainTimers::Poll_Starten(int nominalMs)
{
    m_timer2.stop();
    setPollIntervall(nominalMs);
    Poll_Starten();
}

void MainTimers::pollWiederherstellen(const PollStand& stand)
{
    if (stand.laeuft) {
        Poll_Starten(stand.intervall);
    } else {
        Poll_Stoppen();
        setPollIntervall(stand.intervall);
    }
}

void MainTimers::Timer2_Timer()
{
    if (m_imTick)
        return; // restarted during a tick that still scans: the next tick after it does the work
    m_timer2.stop();
    setPollIntervall(40000);
    if (!m_lampe.eingerichtet())
        return; // no adapter port set up: the poll stays stopped
    if (m_belegung && !m_belegung->frei()) {
        m_timer2.start(); // a radio job has the port: not now
        return;
    }

    if (!m_port.isOpen()) {
        m_port.setPortNumber(m_e.PortNr);
        if (!m_port.open()) {
            // Held by another program, or unplugged while the port is chosen by hand: no scan
            // this time, another try at the next tick.
            m_timer2.start();
            return;
        }
    }

    m_imTick = true;
    m_imTickGestoppt = false;
    if (m_stationenSuchen)
        m_stationenSuchen();
    m_imTick = false;
    if (!m_imTickGestoppt && !m_timer2.isActive())
        m_timer2.start();
}

void MainTimers::Timer6_Timer()
{
    m_sender.Animation_Weiter();
}
