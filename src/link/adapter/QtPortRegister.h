#pragma once

#include "link/adapter/PortRegister.h"

#include <QByteArrayList>
#include <QList>

#include <functional>
#include <optional>

// The device register over the serial ports that QSerialPortInfo reports. It shows what the
// port detection reads:
// - "SYSTEM\CurrentControlSet\Enum\USB\Vid_067b&Pid_2303": one subkey per plugged-in PL2303
//   adapter (USB vendor 0x067b, product 0x2303), named by its device name ("ttyUSB0");
// - "SYSTEM\CurrentControlSet\Services\serenum\Enum": the values "0", "1", ... , one per USB
//   serial port, "USB\VID_vvvv&PID_pppp\" followed by its device name;
// - "...\Vid_067b&Pid_2303\<name>\Device Parameters", value "PortName": "COM<n>" by the port
//   rule (ZEV_COM<n>, else /dev/ttyUSB<n-1>); missing for a device that has no COM number.
// Pseudo-terminals never appear in it.
class QtPortRegister : public PortRegister {
public:
    struct Geraet {
        QString pfad;  // "/dev/ttyUSB0"
        QString name;  // "ttyUSB0"
        std::optional<quint16> hersteller;
        std::optional<quint16> produkt;
    };
    using Quelle = std::function<QList<Geraet>()>;

    // The devices come from `quelle`, by default from QSerialPortInfo::availablePorts().
    explicit QtPortRegister(Quelle quelle = {});

    // From QSerialPortInfo the device list is taken again only when the entries of
    // /sys/class/tty changed since the last call (a full enumeration costs some 20 ms).

    QString Registry_Wert_Lesen(const QString& schluessel, const QString& name, const QString& vorgabe) const override;
    QStringList Registry_Unterschluessel(const QString& schluessel) const override;
    QStringList geraete() const override;

private:
    // The devices ordered by name, ttyUSB2 before ttyUSB10.
    QList<Geraet> liste() const;

    bool m_system = false;
    Quelle m_quelle;
    mutable QByteArrayList m_stand;
    mutable QStringList m_geraete;
};
