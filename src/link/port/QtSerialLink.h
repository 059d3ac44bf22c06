#pragma once

#include "link/port/SerialLink.h"

#include <QSerialPort>

// The serial port through QSerialPort. COM n is /dev/ttyUSB<n-1> unless the environment
// variable ZEV_COM<n> names another device path.
//
// Received bytes are handed on one at a time from queued calls, in order. The link takes them from
// QSerialPort in chunks into a queue it hands on from the front, and only while the queue has room;
// QSerialPort itself keeps a bounded buffer and leaves the rest to the device (a pseudo-terminal
// then holds its writer back). So bytes that arrive faster than the receivers take them (a flood
// on the line) wait outside the program, and what the link holds stays bounded; nothing is lost or
// reordered on the way.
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

    // The memory the received bytes take here: those not yet handed on, and the storage of those
    // handed on that has not been given back; with what QSerialPort keeps for the link.
    qint64 gehalten() const;

protected:
    bool oeffnen() override;

    // What QSerialPort keeps for the link, and what the link takes from it into its queue, at the
    // most; the bytes handed on in one queued call. A drained queue asks for more than QSerialPort
    // keeps: a read that finds its buffer short lets it read from the device again.
    static constexpr qint64 Lesepuffer = 4096;
    static constexpr qsizetype Warteschlange = 2 * Lesepuffer;
    static constexpr int JeAufruf = 256;

private:
    // Bytes handed on are dropped from the queue's front, and as many as it has room for taken
    // from QSerialPort; then the next hand-on is planned.
    void nachlesen();
    // One queued call of weitergeben is pending while there are bytes to hand on.
    void planen();
    void weitergeben();
    void onError(QSerialPort::SerialPortError error);
    // The open port failed: closed once and reported once.
    void verloren();

    QSerialPort m_port;
    int m_portNr = 1;
    QByteArray m_pending;       // received bytes; those before m_pendingPos are handed on
    qsizetype m_pendingPos = 0;
    bool m_geplant = false;     // a call of weitergeben is queued
    bool m_lost = false;
    bool m_belegt = false;
};
