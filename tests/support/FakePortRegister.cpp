/*
 * Register reads are answered from the public maps, and each one is counted in lesezugriffe, even
 * through const calls. adapter and fremdesGeraet fill those maps under the key names PortErkennung
 * uses.
 */
#include "support/FakePortRegister.h"

#include "link/adapter/PortErkennung.h"

QString FakePortRegister::Registry_Wert_Lesen(const QString& schluessel, const QString& name, const QString& vorgabe) const
{
    ++lesezugriffe;
    return werte.value({schluessel, name}, vorgabe);
}

QStringList FakePortRegister::Registry_Unterschluessel(const QString& schluessel) const
{
    ++lesezugriffe;
    return unterschluessel.value(schluessel);
}

void FakePortRegister::adapter(const QString& id, const QString& com, bool gesteckt)
{
    unterschluessel[PortErkennung::AdapterSchluessel].append(id);
    if (!com.isEmpty())
        werte[{PortErkennung::AdapterSchluessel + "\\" + id + "\\Device Parameters", "PortName"}] = com;
    if (gesteckt)
        fremdesGeraet("USB\\VID_067B&PID_2303\\" + id);
}

void FakePortRegister::fremdesGeraet(const QString& geraetepfad)
{
    // Enumerator values are numbered from 0, and the first free number is taken: with 0 and 1
    // present, the new device lands at 2.
    int n = 0;
    while (werte.contains({PortErkennung::SerenumSchluessel, QString::number(n)}))
        ++n;
    werte[{PortErkennung::SerenumSchluessel, QString::number(n)}] = geraetepfad;
}
