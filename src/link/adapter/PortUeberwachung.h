#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class PortRegister;

// Learns of serial port devices that appear or disappear: once a second it compares the device
// list of the register with the one it saw before.
class PortUeberwachung : public QObject {
    Q_OBJECT
public:
    explicit PortUeberwachung(const PortRegister& reg, QObject* parent = nullptr);

    // Takes the current list as the known one and starts comparing.
    void starten();
    void stoppen();
    // One comparison (the timer's tick).
    void pruefen();

signals:
    void angekommen(const QString& pfad);
    void entfernt(const QString& pfad);

private:
    const PortRegister& m_reg;
    QTimer m_timer;
    QStringList m_bekannt;
};
