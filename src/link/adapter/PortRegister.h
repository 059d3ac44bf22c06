#pragma once

#include <QString>
#include <QStringList>

// What the port detection reads of the system's device register, and the list of serial port
// devices that the arrival and removal watcher compares. Key paths are those of the Windows
// registry below HKEY_LOCAL_MACHINE; on Linux the register is filled from the serial ports the
// system reports, in tests it is a fake.
class PortRegister {
public:
    virtual ~PortRegister() = default;

    // The string value `name` of the key, up to its first NUL; `vorgabe` when the key or the
    // value is missing or the value is no string.
    virtual QString Registry_Wert_Lesen(const QString& schluessel, const QString& name, const QString& vorgabe) const = 0;
    // The names of the key's subkeys in the register's order; empty when the key is missing.
    virtual QStringList Registry_Unterschluessel(const QString& schluessel) const = 0;

    // The device paths of the serial ports present now.
    virtual QStringList geraete() const = 0;
};
