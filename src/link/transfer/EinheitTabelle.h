#pragma once

#include <QtGlobal>

#include <array>

// What a radio scan for units heard, one row per scan step (channel index 0..12, row i for radio
// channel i + 1), for the unit selection window to list: rows 0 to 11 are channels 1 to 12.
// Start values as at program start; the application owns one and resets it.
struct EinheitTabelle {
    static constexpr int Zeilen = 13;
    static constexpr int Spalten = 11;

    // Columns of a row.
    static constexpr int Adresse = 0;  // 0..3: the unit's four address bytes, as the dotted text reads
    static constexpr int Pegel = 5;    // signal level, a signed byte
    static constexpr int Byte6 = 6;    // answer position 6
    static constexpr int Typ = 7;      // unit type; 6 for a keypad found by the search broadcast
    static constexpr int Byte3 = 8;    // answer position 3
    static constexpr int Kanal = 9;    // the row's channel index
    static constexpr int Zustand = 10; // see below

    // States of a row.
    static constexpr quint8 NichtsGehoert = 0;
    static constexpr quint8 OhneAdresse = 1; // a unit answered, but refused the login (result 1, 2 or 3)
    static constexpr quint8 MitAdresse = 2;  // a unit answered with its address

    std::array<std::array<quint8, Spalten>, Zeilen> Einheit_Tabelle{};
    quint8 Einheiten_Gefunden = 0; // rows filled by this scan

    // Before a new scan or transfer: in rows 0 to 11 the address, level, column 6, type, channel
    // and state set to 0, and no unit found. Row 12 and columns 4 and 8 keep their values.
    void UnitFlags_Reset();
};
