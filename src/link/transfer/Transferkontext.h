#pragma once

struct Funkauftrag;
struct Kontext;
struct Programmierdaten;
struct Rahmenzustand;
class BatchView;
class Codewechselantworten;
class Funkbelegung;
class Datenbefehle;
class Einheitenbefehle;
class Funkscan;
class HauptfensterView;
class Historienleser;
class KanalDatei;
class MainTimers;
class SerialLink;
class Stationsantworten;
class Steuerbefehle;
class TransferFensterView;
class TransferListeView;
class WarteBoxView;

// What the parts of the door transfer share: the program's context, the frame layer's state, the
// data set, the job state, the port, the timers and the command frames; the windows it reports
// to; and the parts of the radio link it hands answers to that are not its own.
//
// A window pointer is nullptr while the program has no such window. A part pointer is nullptr
// while the program has no such part: the answers that belong to it are then ignored.
struct Transferkontext {
    Kontext& k;
    Rahmenzustand& z;
    Programmierdaten& d;
    Funkauftrag& a;
    SerialLink& port;
    MainTimers& timers;
    Steuerbefehle& steuer;
    Datenbefehle& daten;

    TransferFensterView* F9 = nullptr;  // transfer window
    BatchView* F91 = nullptr;           // batch window
    TransferListeView* F13 = nullptr;   // transfer lock list
    WarteBoxView* F18 = nullptr;        // wait box of the channel search
    HauptfensterView* F2 = nullptr;     // main window

    Historienleser* historie = nullptr;     // history reading and files
    Einheitenbefehle* einheiten = nullptr;  // jobs of the door's attached units, templates
    Funkscan* scan = nullptr;               // radio scans for units
    Stationsantworten* stationen = nullptr; // station answers (keys, cards, fingerprints)
    KanalDatei* kanaldatei = nullptr;       // channel file
    Codewechselantworten* codewechsel = nullptr; // the admin-code change

    // Who has the radio (set when the transfer is put on the radio link): a transfer takes it
    // when it starts and gives it back when it ends; so do the unit scans.
    Funkbelegung* belegung = nullptr;
};
