#pragma once

#include <QString>
#include <QtGlobal>

#include <array>

// A four-byte radio address (a lock's or unit's serial number), most significant byte first.
using SimAdresse = std::array<quint8, 4>;

// "01.50.0A.FF": four two-digit hex groups joined by ".".
QString simAdresseText(const SimAdresse& a);
