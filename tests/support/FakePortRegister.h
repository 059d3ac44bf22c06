#pragma once

#include "link/adapter/PortRegister.h"

#include <QMap>
#include <QPair>

// A device register set up by the test: keys with their subkeys and string values, and the list
// of serial port devices present. Counts the reads.
class FakePortRegister : public PortRegister {
public:
    QString Registry_Wert_Lesen(const QString& schluessel, const QString& name, const QString& vorgabe) const override;
    QStringList Registry_Unterschluessel(const QString& schluessel) const override;
    QStringList geraete() const override { return geraeteListe; }

    // A PL2303 instance `id` registered (with PortName `com` unless empty) and, when `gesteckt`,
    // listed by the serial enumerator after the values there are.
    void adapter(const QString& id, const QString& com, bool gesteckt = true);
    // Another serial device listed by the serial enumerator.
    void fremdesGeraet(const QString& geraetepfad);

    QMap<QString, QStringList> unterschluessel;
    QMap<QPair<QString, QString>, QString> werte;
    QStringList geraeteListe;
    mutable int lesezugriffe = 0;
};
