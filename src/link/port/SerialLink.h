#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// The serial port to the radio adapter (COM1 to COM16, 19200 baud, 8N1).
// Settings that an open port refuses (the port number, the buffer sizes) return false and leave
// the port as it is; the caller skips them, as the program always has.
class SerialLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialLink() override = default;

    virtual bool setPortNumber(int portNr) = 0;
    virtual int portNumber() const = 0;
    virtual bool setLineSettings(const QString& settings) = 0; // "19200,N,8,1"
    virtual bool setInputLength(int bytes) = 0;
    virtual bool setReceiveBufferSize(int bytes) = 0;
    virtual bool setTransmitBufferSize(int bytes) = 0;

    // Opens the port (an open port stays as it is); true when it is open afterwards. Every
    // opening, whoever asks for it, is told through geoeffnet().
    bool open()
    {
        const bool offen = oeffnen();
        emit geoeffnet(offen);
        return offen;
    }
    // True when the last open() failed because another program holds the device (its lock file,
    // or an exclusive opening), so it may be free again once that program ends.
    virtual bool belegt() const { return false; }
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Writes the bytes in order; false when the port is not open or the write fails.
    virtual bool write(const QByteArray& bytes) = 0;

signals:
    // One received byte; the bytes arrive one at a time from queued calls, in order (a handler
    // that waits in a nested event loop gets the bytes after its own meanwhile).
    void byteReceived(quint8 byte);
    // The open port failed (adapter unplugged): it has been closed; told once per failure.
    void portLost();
    // An opening was asked for: `offen` true when the port is open afterwards, false when it
    // could not be opened.
    void geoeffnet(bool offen);

protected:
    // The opening itself.
    virtual bool oeffnen() = 0;
};
