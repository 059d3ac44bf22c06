#pragma once

#include <QString>

// Where COM port n lies on this system: /dev/ttyUSB<n-1>, unless the environment variable
// ZEV_COM<n> names another device path (a pseudo-terminal in tests).
namespace PortPfad {

QString geraet(int portNr);

// The COM number whose device is `pfad` (links followed): the ZEV_COM<n> (n = 1..16) that names
// it, else n for /dev/ttyUSB<n-1> (also above 16); 0 for any other device.
int nummer(const QString& pfad);

// True when both paths name the same device (links followed).
bool gleich(const QString& a, const QString& b);

} // namespace PortPfad
