#pragma once

#include "common/AE_Einstellung.h"
#include "common/FeiertagBytes.h"
#include "common/PrgEintrag.h"
#include "common/TimerModus.h"
#include "common/ZeitfensterBytes.h"

#include <QtGlobal>

#include <array>

// The data set of the lock being programmed: what the data-set assembly takes from the data
// files before a transfer and the command frames send. Start values as at program start; the
// application owns one, and a test builds its own and fills it.
//
// The lock's radio address is Zieladresse of the frame layer's state (Rahmenzustand).
struct Programmierdaten {
    static constexpr int Eintraege = 301; // PrgEintraege 0..300

    // The users; the first entry whose name is empty ends the list.
    std::array<PrgEintrag, Eintraege> PrgEintraege{};
    // How many entries the data set holds, and how many of them are fingerprint users.
    quint16 Eintrag_Anzahl = 0;
    quint16 Eintrag_Zaehler = 0;
    // The fingerprint record bytes still to go to a gateway: at the start the sum over the
    // fingerprint users of template length + 3; the fingerprint frames count it down.
    qint32 Template_Bytes = 0;

    // Time tables (entries not filled are zero) and how the lock takes them.
    std::array<ZeitfensterBytes, 11> TimerTabA{};
    std::array<ZeitfensterBytes, 6> TimerTabB{};
    TimerModus Timer_Modus = TimerModus::Timer_ERROR;

    // Single and permanent holidays (entries not filled are zero).
    std::array<FeiertagBytes, 22> FeiertagTab_Einzel{};
    std::array<FeiertagBytes, 22> FeiertagTab_Perm{};

    // Options of the lock, sent as they are.
    quint8 Opt_Zeiteinstellung = 0;       // 1: the lock's clock is set (date and time frames)
    quint8 Opt_Zeitumstellung = 0;        // 0 or 1, command 37
    quint8 Opt_Benutzercodeaenderung = 0; // 0 or 1, command 35
    quint8 Prioritaet_Wert = 0;           // 0..4, command 47
    quint8 EMI_Wert = 0;                  // 10 or 20, command 50; 255: command 50 is left out
    quint8 Datenbeginn_Flag = 0;          // command 39

    // 1 during the first pass of a two-pass transfer: no key data go out.
    quint8 Zwei_Durchlaeufe = 0;

    // Admin codes, six digits packed two per byte (AdmCode_Packen): the current one for the
    // login, the old and the new one for an admin-code change.
    std::array<quint8, 3> AdmCode_Bytes{};
    std::array<quint8, 3> AdmCode_Alt{};
    std::array<quint8, 3> AdmCode_Neu{};

    // The lock's serial number; its range tells the lock generation.
    quint32 Einheit_SN = 0;

    // The lock's record of the unit-settings file.
    AE_Einstellung AE_Daten;
};
