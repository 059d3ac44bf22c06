#pragma once

#include "link/port/SerialLink.h"

#include <QList>

// An in-memory serial port: records what the program writes, and delivers bytes to it one at a
// time as queued events, like the real port.
class FakeSerialLink : public SerialLink {
    Q_OBJECT
public:
    using SerialLink::SerialLink;

    bool setPortNumber(int portNr) override;
    int portNumber() const override { return m_portNr; }
    bool setLineSettings(const QString& s) override { lineSettings = s; return true; }
    bool setInputLength(int) override { return true; }
    bool setReceiveBufferSize(int) override { return !m_open; }
    bool setTransmitBufferSize(int) override { return !m_open; }

    bool belegt() const override { return openFails && heldElsewhere; }
    void close() override { m_open = false; ++closeCount; }
    bool isOpen() const override { return m_open; }
    bool write(const QByteArray& bytes) override;

    // Bytes from the far side, delivered one per queued event.
    void receive(const QByteArray& bytes);
    // The adapter is pulled out: the port closes and reports it once.
    void unplug();

    QByteArray written;
    QList<QByteArray> writes;
    QString lineSettings;
    bool openFails = false;
    bool heldElsewhere = false; // with openFails: another program holds the device
    QList<int> absentPorts;     // port numbers with no device behind them: opening them fails
    int openCount = 0;
    int closeCount = 0;

protected:
    bool oeffnen() override;

signals:
    void wrote(const QByteArray& bytes);

private:
    int m_portNr = 1;
    bool m_open = false;
};
