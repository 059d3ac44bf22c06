/*
 * Checks the register view that QtPortRegister builds from a list of serial devices, as the port
 * detection reads it. Then it runs the detection over that view, and last it checks the watcher
 * that reports devices coming and going by comparing device lists. A device ttyUSB<n> gets port
 * number n+1 here, and an environment variable can give it another.
 */
#include "common/Einstellungen.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/MainTimers.h"
#include "link/adapter/PortErkennung.h"
#include "link/port/PortPfad.h"
#include "link/adapter/PortUeberwachung.h"
#include "link/port/PortZustand.h"
#include "link/adapter/QtPortRegister.h"
#include "link/frames/Rahmensender.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"

#include <gtest/gtest.h>

namespace {

using G = QtPortRegister::Geraet;
// Key of one device's parameters; %1 takes the device name, as in Parameter.arg("ttyUSB10").
const QString Parameter = PortErkennung::AdapterSchluessel + "\\%1\\Device Parameters";

// Given out of order, with one serial port that has no USB ids and one device with another id
// pair.
QList<G> geraete()
{
    return {
        {"/dev/ttyUSB10", "ttyUSB10", 0x067b, 0x2303},
        {"/dev/ttyS0", "ttyS0", std::nullopt, std::nullopt},
        {"/dev/ttyUSB2", "ttyUSB2", 0x0403, 0x6001},
        {"/dev/ttyUSB0", "ttyUSB0", 0x067b, 0x2303},
        {"/dev/ttyUSB20", "ttyUSB20", 0x067b, 0x2303},
    };
}

} // namespace

TEST(QtPortRegister, TheSerialPortsAsTheDetectionReadsThem)
{
    QtPortRegister reg(geraete);
    // Of the five devices, the three with ids 0x067b/0x2303 are the subkeys, in numeric order of
    // their names rather than the given order.
    EXPECT_EQ(reg.Registry_Unterschluessel(PortErkennung::AdapterSchluessel), QStringList({"ttyUSB0", "ttyUSB10", "ttyUSB20"}));
    EXPECT_TRUE(reg.Registry_Unterschluessel("SYSTEM\\Other").isEmpty());
    const QString s = PortErkennung::SerenumSchluessel;
    // The Serenum values 0 to 3 list each device that has USB ids, in numeric name order, with the
    // ids and the device name.
    EXPECT_EQ(reg.Registry_Wert_Lesen(s, "0", "F"), "USB\\VID_067B&PID_2303\\ttyUSB0");
    EXPECT_EQ(reg.Registry_Wert_Lesen(s, "1", "F"), "USB\\VID_0403&PID_6001\\ttyUSB2");
    EXPECT_EQ(reg.Registry_Wert_Lesen(s, "2", "F"), "USB\\VID_067B&PID_2303\\ttyUSB10");
    EXPECT_EQ(reg.Registry_Wert_Lesen(s, "3", "F"), "USB\\VID_067B&PID_2303\\ttyUSB20");
    // Index 4 is past the list and "01" is not read as 1, so both give the default.
    EXPECT_EQ(reg.Registry_Wert_Lesen(s, "4", "F"), "F");
    EXPECT_EQ(reg.Registry_Wert_Lesen(s, "01", "F"), "F");
    // ttyUSB10 gives COM11, its number plus one.
    EXPECT_EQ(reg.Registry_Wert_Lesen(Parameter.arg("ttyUSB10"), "PortName", "COM0"), "COM11");
    EXPECT_EQ(reg.Registry_Wert_Lesen(Parameter.arg("ttyUSB2"), "PortName", "COM0"), "COM0"); // no adapter
    EXPECT_EQ(reg.geraete(), QStringList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB2", "/dev/ttyUSB10", "/dev/ttyUSB20"}));

    // ZEV_COM<n> gives a device the number n; its own number is then no longer its.
    qputenv("ZEV_COM2", "/dev/ttyUSB10");
    // While the variable is set, ttyUSB10 reads COM2, and ttyUSB1, which would otherwise have 2,
    // reads 0.
    EXPECT_EQ(reg.Registry_Wert_Lesen(Parameter.arg("ttyUSB10"), "PortName", "COM0"), "COM2");
    EXPECT_EQ(PortPfad::nummer("/dev/ttyUSB1"), 0);
    qunsetenv("ZEV_COM2");
    EXPECT_EQ(PortPfad::nummer("/dev/ttyUSB1"), 2);

    // The detection over it: the candidates in the enumerator's order; the last adapter is on
    // COM21, so the stored port is used.
    Einstellungen e;
    e.setAutoPortFlag("SET");
    e.setPort(4);
    PortZustand ports;
    FakeSerialLink port;
    AdapterLampe lampe;
    Rahmenzustand z;
    Rahmensender sender(z, port);
    MainTimers timers(port, e, lampe, sender);
    PortErkennung erkennung(reg, ports, e, port, lampe, timers, [] { return true; });
    // The last adapter found is on COM21, so the result is PortUnbrauchbar, while all three stay
    // candidates.
    EXPECT_EQ(erkennung.USB_Ports_Suchen(), PortErkennung::PortUnbrauchbar);
    ASSERT_EQ(ports.PortKandidaten_Anzahl, 3);
    EXPECT_EQ(ports.PortKandidaten[0], 1);
    EXPECT_EQ(ports.PortKandidaten[1], 11);
    EXPECT_EQ(ports.PortKandidaten[2], 21);
    // With no usable adapter, the stored port 4 is opened.
    erkennung.USB_Port_Einrichten();
    EXPECT_EQ(port.portNumber(), 4);
    EXPECT_TRUE(port.isOpen());
}

TEST(PortUeberwachung, ReportsArrivalAndRemoval)
{
    FakePortRegister reg;
    reg.geraeteListe = {"/dev/ttyS0", "/dev/ttyUSB0"};
    PortUeberwachung w(reg);
    QStringList ereignisse;
    QObject::connect(&w, &PortUeberwachung::angekommen, [&](const QString& p) { ereignisse << "+" + p; });
    QObject::connect(&w, &PortUeberwachung::entfernt, [&](const QString& p) { ereignisse << "-" + p; });

    Wait::setTimeScale(0.01);
    w.starten(); // what is there at the start is no arrival
    reg.geraeteListe = {"/dev/ttyS0", "/dev/ttyUSB1"};
    // The time scale of 0.01 makes the one-second comparison come quickly; the removal is reported
    // before the arrival.
    Wait::until([&] { return ereignisse.size() >= 2; }, 5); // compared once a second by itself
    Wait::setTimeScale(1.0);
    EXPECT_EQ(ereignisse, QStringList({"-/dev/ttyUSB0", "+/dev/ttyUSB1"}));

    w.stoppen();
    ereignisse.clear();
    // The list has not changed since the last comparison, so a check after stoppen reports
    // nothing.
    w.pruefen();
    EXPECT_TRUE(ereignisse.isEmpty());
}
