#pragma once

#include "locks/GastOffset.h"

#include <QString>

class AppPaths;

// The guest-offset file "T4OFFSETGST.FST" in DAT as the guest timer keeps it and the guest card
// reads it: records 1 to 4 (GastOffset::Gast_Offset, 38 bytes) hold offsets 1 to 4. They are
// read by GastOffset::laden, the lock table's reader too.
namespace Gastoffsetdatei {

using Offsets = GastOffset::Offsets;

QString pfad(const AppPaths& paths);

// The four default records (GastOffset::vorgabe).
Offsets vorgaben();

// Writes the file with the four default records when it is missing, and only then. False when
// it was missing and could not be written (the reason in *fehler).
bool anlegen(const AppPaths& paths, QString* fehler = nullptr);

// Records 1 to 4 replaced, each field blank-padded or cut to its width; any further bytes of
// the file stay as they are. A failure leaves the old file intact: false, the reason in *fehler.
bool speichern(const AppPaths& paths, const Offsets& offsets, QString* fehler = nullptr);

} // namespace Gastoffsetdatei
