#pragma once

#include "link/frames/Rahmenergebnis.h"

#include <QString>

struct Kontext;
struct PrgEintrag;
class SerialLink;

// What the operator is told when a frame cannot go out: the reason as a message text, with the
// user's name on a line of its own after it when `benutzer` names the user whose key or template
// could not be read. Empty for Gesendet and for SlotUngueltig (the builder has shown its text).
// For PortFehlt, `port` tells whether another program holds the port (Port_Meldung).
QString Verweigerung_Meldung(const Kontext& k, const SerialLink& port, Rahmenergebnis r,
                             const PrgEintrag* benutzer = nullptr);
