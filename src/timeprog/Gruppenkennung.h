#pragma once

#include "common/Zeitgruppen.h"

#include <QByteArray>
#include <QDateTime>

struct GruppenLayout;

// The identifier of a named time group: "PB_" and the whole number of seconds from 01.01.2000
// 00:00:00 to the local date and time at which the group was first named, in decimal (wall-clock
// seconds: a summer-time hour is not counted apart). Users and locks store it; the group keeps it
// when renamed.
namespace Gruppenkennung {

inline constexpr char Vorsilbe[] = "PB_";

// True when the identifier field (as stored) already holds an identifier.
bool vergeben(const QByteArray& idFeld);

// A new identifier for entry `eintrag` of `tabelle`: the one of `jetzt`, or, when another entry
// holds that one already (two groups named within one second), the next second that none holds.
QByteArray neu(const QDateTime& jetzt, const Zeitgruppen::Tabelle& tabelle, const GruppenLayout& layout, int eintrag);

} // namespace Gruppenkennung
