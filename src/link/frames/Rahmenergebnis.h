#pragma once

#include <QtGlobal>

// What a command-frame builder did. Only Gesendet means the frame went out; with PortFehlt it did
// not go out (whole), with every other value the builder refused it and wrote nothing to the port.
// The caller decides how the job goes on and what the operator is told; the builders themselves
// never stop or retry a job.
enum class Rahmenergebnis : quint8 {
    Gesendet,
    PortFehlt,            // the port could not be opened, or the write failed
    KanalUngueltig,       // the system radio channel is not 1..12
    DauerUngueltig,       // the opening duration is no number of seconds 0..65535
    BlockUngueltig,       // the block counter names no block (all blocks sent)
    KeinBenutzer,         // Benutzer_Index is past the last user entry
    SlotUngueltig,        // the lock answered a user slot outside 1..2999 (text 72 was shown)
    SchluesselUnlesbar,   // the user's key texts cannot be read as a key of their kind
    TemplateUnlesbar,     // the user's fingerprint template text cannot be read
    TemplateTabelleVoll,  // Template_Index is past the end of the template table
    AdresseUngueltig,     // an attached unit's serial in the unit settings is no four hexadecimal bytes
    KryptoFehlt,          // no random job key could be drawn, or a block could not be enciphered
    FunkBelegt,           // another radio job has the radio (Funkbelegung): the job did not start
};
