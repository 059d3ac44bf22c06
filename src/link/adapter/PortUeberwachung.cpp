/*
 * Looks at the register's device list once a second and signals each path that vanished or
 * appeared since the previous look.
 */
#include "link/adapter/PortUeberwachung.h"

#include "common/Wait.h"
#include "link/adapter/PortRegister.h"

PortUeberwachung::PortUeberwachung(const PortRegister& reg, QObject* parent) : QObject(parent), m_reg(reg)
{
    connect(&m_timer, &QTimer::timeout, this, &PortUeberwachung::pruefen);
}

void PortUeberwachung::starten()
{
    // The snapshot keeps devices present at the start from being reported as arrivals.
    m_bekannt = m_reg.geraete();
    m_timer.start(Wait::ms(1000));
}

void PortUeberwachung::stoppen()
{
    m_timer.stop();
}

void PortUeberwachung::pruefen()
{
    const QStringList jetzt = m_reg.geraete();
    const QStringList vorher = std::exchange(m_bekannt, jetzt);
    // Removals first: a device that was replaced within one second is first gone, then back.
    for (const QString& p : vorher)
        if (!jetzt.contains(p))
            emit entfernt(p);
    for (const QString& p : jetzt)
        if (!vorher.contains(p))
            emit angekommen(p);
}
