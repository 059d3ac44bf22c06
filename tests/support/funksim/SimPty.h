#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class Funksimulator;
class QSocketNotifier;

// The simulated station behind a pseudo-terminal: the program opens the device path (through
// ZEV_COM<n>) as its serial port, and every byte it writes reaches the simulator; the answers
// go back the same way. The terminal stays usable while the program closes and reopens it.
class SimPty : public QObject {
    Q_OBJECT
public:
    explicit SimPty(Funksimulator& sim, QObject* parent = nullptr);
    ~SimPty() override;

    // Creates the pseudo-terminal; false with fehler() when the system refuses one.
    bool oeffnen();
    QString pfad() const { return m_pfad; }
    QString fehler() const { return m_fehler; }

private:
    void lesen();
    void schreiben(const QByteArray& bytes);
    void weiterSchreiben();

    Funksimulator& m_sim;
    int m_master = -1;
    int m_slave = -1; // held open, so the master side lives on while the program closes its end
    QString m_pfad;
    QString m_fehler;
    QByteArray m_ausstehend;
    QSocketNotifier* m_lesen = nullptr;
    QSocketNotifier* m_schreiben = nullptr;
};
