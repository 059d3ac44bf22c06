#pragma once

#include <functional>

struct Funkauftrag;
class KanalDatei;
struct Kontext;
struct PortZustand;
struct Rahmenzustand;
struct Schlosszustand;
struct Stationszustand;
struct Zeitgruppen;

// What the lock table window works with beyond its own files.
struct Schlossumgebung {
    Kontext& k;
    Zeitgruppen& zeitgruppen;          // SbGruppen, shared with the lock time switch
    const Stationszustand& stationen;  // the station table of the last scan
    const PortZustand& ports;          // PortKandidaten_Anzahl bounds the station lookup
    KanalDatei& kanaldatei;            // RFX_Markieren
    Funkauftrag& auftrag;              // the radio job a serial read sets up
    Rahmenzustand& rahmen;             // Zieladresse
    Schlosszustand& zustand;           // SNA_Zeile, AE_SatzNr

    // The admin-code window that starts a serial read (F11.Form.Load, then shown), and the
    // attached-unit window (F20.F20_FormLaden for AE_SatzNr, then shown). While one is not set
    // the popup item that opens it (SNA_save, SNA_Function) is disabled.
    std::function<void()> F11_Laden;
    std::function<void()> F20_Laden;
};
