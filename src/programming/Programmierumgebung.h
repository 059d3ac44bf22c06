#pragma once

struct EinheitTabelle;
struct Funkauftrag;
struct Historienzustand;
struct Kontext;
struct Netzwerkzustand;
struct PortZustand;
struct Programmierdaten;
struct Programmierzustand;
struct Rahmenzustand;
struct Stationszustand;
class Einheitensuche;
class Funkbelegung;
class SerialLink;
class Tuertransfer;

// What the lock-programming windows work with: the program's shared state, the radio link they
// start jobs on, and their own job state. References the application owns.
struct Programmierumgebung {
    Kontext& k;
    Programmierzustand& zustand;   // between the windows
    Funkauftrag& auftrag;          // the radio job
    Programmierdaten& daten;       // the lock's data set
    Rahmenzustand& rahmen;         // Zieladresse, the frame counters
    Historienzustand& historie;    // history-from date, the battery shown, the history file
    Stationszustand& stationen;    // the station table; AktivKey of the chosen station
    const PortZustand& ports;
    Netzwerkzustand& netz;         // Adapterart of the chosen station
    EinheitTabelle& einheiten;     // UnitFlags_Reset
    SerialLink& port;
    Funkbelegung& belegung;
    Tuertransfer& transfer;
    Einheitensuche& suche;         // the serial-number read
};
