#include "link/port/QtSerialLink.h"

#include "link/port/PortPfad.h"

#include <QFile>

#include <unistd.h>

QtSerialLink::QtSerialLink(QObject* parent) : SerialLink(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialLink::onReadyRead);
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
    m_pending.clear();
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

void QtSerialLink::onReadyRead()
{
    const QByteArray data = m_port.readAll();
    if (data.isEmpty())
        return;
    if (m_pendingPos >= m_pending.size()) {
        m_pending.clear();
        m_pendingPos = 0;
    }
    m_pending.append(data);
    for (qsizetype i = 0; i < data.size(); ++i)
        QMetaObject::invokeMethod(this, &QtSerialLink::deliverOne, Qt::QueuedConnection);
}

void QtSerialLink::deliverOne()
{
    if (m_pendingPos >= m_pending.size())
        return;
    const auto b = static_cast<quint8>(m_pending[m_pendingPos++]);
    emit byteReceived(b);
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
