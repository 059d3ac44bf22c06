/*
 * Opening fails when openFails is set or the port number is in absentPorts. Writes are recorded
 * only while the port is open, and incoming bytes arrive as queued events, one per byte.
 */
#include "support/FakeSerialLink.h"

bool FakeSerialLink::setPortNumber(int portNr)
{
    // The port number can be changed only while the port is closed, and only to a value from 1 to
    // 16.
    if (m_open || portNr < 1 || portNr > 16)
        return false;
    m_portNr = portNr;
    return true;
}

bool FakeSerialLink::oeffnen()
{
    if (m_open)
        return true;
    if (openFails || absentPorts.contains(m_portNr))
        return false;
    m_open = true;
    ++openCount;
    return true;
}

bool FakeSerialLink::write(const QByteArray& bytes)
{
    if (!m_open)
        return false;
    written += bytes;
    writes.append(bytes);
    emit wrote(bytes);
    return true;
}

void FakeSerialLink::receive(const QByteArray& bytes)
{
    // Each byte is queued separately, so nothing arrives before the event loop runs, and a byte
    // still queued when the port closes is dropped.
    for (char c : bytes) {
        const auto b = static_cast<quint8>(c);
        QMetaObject::invokeMethod(this, [this, b] {
            if (m_open)
                emit byteReceived(b);
        }, Qt::QueuedConnection);
    }
}

void FakeSerialLink::unplug()
{
    if (!m_open)
        return;
    m_open = false;
    emit portLost();
}
