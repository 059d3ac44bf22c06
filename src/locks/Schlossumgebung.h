#pragma once

#include <QString>

#include <functional>

struct EinheitTabelle;
struct Funkauftrag;
class Einheitensuche;
class Funkbelegung;
class KanalDatei;
struct Kontext;
struct PortZustand;
struct Rahmenzustand;
struct Schlosszustand;
struct Stationszustand;
struct Zeitgruppen;

// What the lock table window and its unit windows work with beyond their own files.
struct Schlossumgebung {
    Kontext& k;
    Zeitgruppen& zeitgruppen;          // SbGruppen, shared with the lock time switch
    const Stationszustand& stationen;  // the station table of the last scan; ProgPort
    const PortZustand& ports;          // PortKandidaten_Anzahl bounds the station lookup
    KanalDatei& kanaldatei;            // RFX_Markieren
    Funkauftrag& auftrag;              // the radio job a serial read or a keypad search sets up
    Rahmenzustand& rahmen;             // Zieladresse, Adressmodus
    Schlosszustand& zustand;           // SNA_Zeile, AE_SatzNr, AE_Zeile
    EinheitTabelle& einheiten;         // what the last scan for units heard
    Funkbelegung& belegung;            // who has the radio

    // The admin-code window opened for a serial read that the caller has set up (see
    // seriennummerLesenVorbereiten); `zurueck` gives the caller back when the operator cancels
    // or the read cannot start. While it is not set the items that start a read are disabled.
    std::function<void(std::function<void()> zurueck)> F11_Laden;
    // The attached-unit window for the lock AE_SatzNr (F20_FormLaden, then shown).
    std::function<void()> F20_Laden;
    // The admin-code change window for the keypad at Zieladresse on Sende_Kanal (the caller has
    // set the job "F20"), named in it by its kind `art`, `name` and `adresse`; `zurueck` gives the
    // caller back when the window closes. While it is not set a keypad's code cannot be changed
    // from the attached-unit window.
    using EinheitCodewechsel =
        std::function<void(const QString& art, const QString& name, const QString& adresse, std::function<void()> zurueck)>;
    EinheitCodewechsel F17_Laden;
    // The radio scans for units (the keypad search); nullptr: there is no radio link.
    Einheitensuche* suche = nullptr;

    // A serial-number read over the channels, set up for the admin-code window: the channel
    // index 0, the read mode, no upload and no channel change, the system channel ("1" stored
    // when there is none) as the channel, the target 0.0.0.0. False, with text 273 shown and
    // nothing set up, while another radio job has the radio.
    bool seriennummerLesenVorbereiten();
};
