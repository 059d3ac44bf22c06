#include "link/port/QtSerialLink.h"

#include "link/port/PortPfad.h"

#include <QFile>

#include <unistd.h>

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent)
{
    m_port.setReadBufferSize(Lesepuffer);
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::nachlesen);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialLink::onError);
}

QtSerialLink::~QtSerialLink()
{
    if (m_port.isOpen())
        m_port.close();
}

bool QtSerialLink::setPortNumber(int portNr)
{
    if (m_port.isOpen() || portNr < 1 || portNr > 16)
        return false;
    m_portNr = portNr;
    return true;
}

bool QtSerialLink::setLineSettings(const QString& settings)
{
    // The adapter always runs at 19200 baud, no parity, 8 data bits, 1 stop bit.
    return settings == QLatin1String("19200,N,8,1");
}

bool QtSerialLink::setInputLength(int bytes)
{
    return bytes == 1;
}

bool QtSerialLink::setReceiveBufferSize(int bytes)
{
    return !m_port.isOpen() && bytes > 0;
}

bool QtSerialLink::setTransmitBufferSize(int bytes)
{
    return !m_port.isOpen() && bytes > 0;
}

bool QtSerialLink::oeffnen()
{
    if (m_port.isOpen())
        return true;
    m_port.setPortName(PortPfad::geraet(m_portNr));
    m_port.setBaudRate(QSerialPort::Baud19200);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    m_belegt = false;
    if (!m_port.open(QIODevice::ReadWrite)) {
        // QSerialPort reports a device locked by another program (its lock file in /var/lock, or
        // an exclusive opening) as a permission error; a device this user may open at all is then
        // held by another program.
        const QByteArray geraet = QFile::encodeName(PortPfad::geraet(m_portNr));
        m_belegt = m_port.error() == QSerialPort::PermissionError && ::access(geraet.constData(), R_OK | W_OK) == 0;
        return false;
    }
    m_lost = false;
    m_port.clear();
    m_port.setRequestToSend(true); // refused by pseudo-terminals; that is harmless
    return true;
}

void QtSerialLink::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_pending = QByteArray(); // its storage given back
    m_pendingPos = 0;
}

bool QtSerialLink::isOpen() const
{
    return m_port.isOpen();
}

bool QtSerialLink::write(const QByteArray& bytes)
{
    if (!m_port.isOpen())
        return false;
    if (m_port.write(bytes) != bytes.size()) {
        verloren();
        return false;
    }
    return true;
}

qint64 QtSerialLink::gehalten() const
{
    return m_pending.capacity() + m_port.bytesAvailable();
}

void QtSerialLink::nachlesen()
{
    if (m_pendingPos >= m_pending.size()) {
        m_pending = QByteArray(); // all handed on: the storage is given back
        m_pendingPos = 0;
    } else if (m_pendingPos > 0) {
        m_pending.remove(0, m_pendingPos);
        m_pendingPos = 0;
    }
    const qint64 platz = Warteschlange - m_pending.size();
    if (platz > 0 && m_port.isOpen() && m_port.bytesAvailable() > 0)
        m_pending.append(m_port.read(platz));
    planen();
}

void QtSerialLink::planen()
{
    if (m_geplant)
        return;
    const bool wartend = m_pendingPos < m_pending.size() || (m_port.isOpen() && m_port.bytesAvailable() > 0);
    if (!wartend)
        return;
    m_geplant = true;
    QMetaObject::invokeMethod(this, &QtSerialLink::weitergeben, Qt::QueuedConnection);
}

void QtSerialLink::weitergeben()
{
    m_geplant = false;
    for (int n = 0; n < JeAufruf; ++n) {
        if (m_pendingPos >= m_pending.size()) {
            nachlesen();
            if (m_pendingPos >= m_pending.size())
                return;
        }
        const auto b = static_cast<quint8>(m_pending[m_pendingPos++]);
        // A receiver that waits inside its handler (a nested event loop) gets the bytes after
        // this one meanwhile, from the next queued call; this loop then goes on after them.
        planen();
        emit byteReceived(b);
    }
    nachlesen();
}

void QtSerialLink::onError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::TimeoutError:
    case QSerialPort::NotOpenError:
    case QSerialPort::UnsupportedOperationError: // RTS and line settings that a pseudo-terminal refuses
        return;
    default:
        // A removed device shows as a resource error, a stream of read errors or a failed write:
        // any other error while the port is open counts as a removal.
        verloren();
    }
}

void QtSerialLink::verloren()
{
    if (!m_port.isOpen() || m_lost)
        return;
    m_lost = true; // closing may report further errors
    close();
    emit portLost();
}
