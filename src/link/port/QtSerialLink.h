#pragma once

#include "link/port/SerialLink.h"

#include <QSerialPort>

// The serial port through QSerialPort. COM n is /dev/ttyUSB<n-1> unless the environment
// variable ZEV_COM<n> names another device path.
class QtSerialLink : public SerialLink {
    Q_OBJECT
public:
    explicit QtSerialLink(QObject* parent = nullptr);
    ~QtSerialLink() override;

    bool setPortNumber(int portNr) override;
    int portNumber() const override { return m_portNr; }
    bool setLineSettings(const QString& settings) override;
    bool setInputLength(int bytes) override;
    bool setReceiveBufferSize(int bytes) override;
    bool setTransmitBufferSize(int bytes) override;

    bool belegt() const override { return m_belegt; }
    void close() override;
    bool isOpen() const override;
    bool write(const QByteArray& bytes) override;

protected:
    bool oeffnen() override;

private:
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void deliverOne();
    // The open port failed: closed once and reported once.
    void verloren();

    QSerialPort m_port;
    int m_portNr = 1;
    QByteArray m_pending; // received bytes not yet handed on
    qsizetype m_pendingPos = 0;
    bool m_lost = false;
    bool m_belegt = false;
};
