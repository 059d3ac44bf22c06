#pragma once

#include <QtGlobal>

#include <array>

// The state of a network transfer to a gateway, from one frame to the next: the header values
// every network frame carries, the users and fingerprint records still to send, and which kind
// of adapter serves the lock. Plain values with their start values; the application owns one
// and resets it at start-up, and a test builds its own.
struct Netzwerkzustand {
    // Adapterart: the lock's station is a network gateway, or a direct programming adapter.
    static constexpr quint8 Gateway = 173;
    static constexpr quint8 Direktadapter = 221;
    quint8 Adapterart = 0; // 0 until a station's identity was read
    // The serving gateway's own radio address (its identity's first four values); zeros until a
    // gateway's identity was read.
    std::array<quint8, 4> Netzw_Gatewayadresse{};

    // --- Header values (positions 1, 3, 6..25, 28..29 of every network frame).
    quint8 Netzw_RahmenNr = 0;     // current user-data or fingerprint frame, 1 for the first
    quint8 Netzw_RahmenAnzahl = 0; // frames of the transfer as the first frame announces them
    std::array<quint8, 2> Netzw_Kopfmarke{};
    std::array<quint8, 4> Netzw_Zieladresse{}; // the lock's radio address
    // Unit slots 0..4 (slot 4 is never sent), SN1..SN4 of the unit each.
    std::array<std::array<quint8, 4>, 5> Netzw_Einheitadressen{};

    // --- User entries still to go in later user-data frames, and the first of them.
    quint16 Netzw_RestBenutzer = 0;
    quint16 Netzw_NaechsterBenutzer = 0;

    // --- The stream of fingerprint records that runs through the fingerprint frames: the record
    // in transfer and its length, its next byte (0: no record open), records begun, the template
    // table entry of the next record, and where the last frame filled up inside a record (0: it
    // ended between records).
    std::array<quint8, 601> Fs_Satz{};
    quint16 Fs_Satzlaenge = 0;
    quint16 Fs_Lesepos = 0;
    quint16 Fs_Begonnen = 0;
    quint16 Fs_TabIndex = 0;
    quint16 Fs_Fortsetzung = 0;

    // --- The batch window's network progress bar (maximum 38).
    quint8 F91_Fortschritt = 0;
};
