#pragma once

#include <QtGlobal>

#include <algorithm>
#include <array>

// The buffers of the frame layer: 1401 bytes, positions 0 to 1400.
constexpr int PufferLaenge = 1401;
using Puffer = std::array<quint8, PufferLaenge>;

// EmpfangsModus while a network reply is awaited: received bytes go to the long-frame receiver.
constexpr quint8 Langframe_Erwartet = 0xA5;
// NetzAntwortFlag once a network reply was taken.
constexpr quint8 Antwort_Genommen = 'Z';

// True when the received short frame `frame` holds position `pos`: its data end at LEN+1. An
// answer too short for what its reader needs is taken as no answer of its kind (past the frame
// the receiver leaves zeros, which must not be read as data).
inline bool Antwort_Reicht_Bis(const Puffer& frame, int pos)
{
    return pos <= frame[1] + 1;
}

// The address of the device whose answer a frame asks for, all zeros when any device may answer
// (the login and the search sent to 0.0.0.0: the serial read, the unit and keypad searches).
using Geraeteadresse = std::array<quint8, 4>;

// True when the received answer `frame` comes from another device than `von`: a lock's or unit's
// answer carries the address of the device that answers at positions 7..10. Any device may answer
// when `von` is all zeros; an answer too short to hold an address names no other device.
inline bool Antwort_Von_Anderem(const Puffer& frame, const Geraeteadresse& von)
{
    if (von == Geraeteadresse{} || !Antwort_Reicht_Bis(frame, 10))
        return false;
    return !std::equal(von.begin(), von.end(), frame.begin() + 7);
}

// Antwort_Erwartet when no lock or unit answer is awaited.
constexpr int Keine_Antwort = -1;

// The code of the answer a lock or unit gives to command `befehl`: the command's own code, 4 for
// the key confirmation 254. The commands to the station itself (codes 100 and above) get no such
// answer: the station answers them with its own answers or not at all.
constexpr int Antwort_Auf(quint8 befehl)
{
    return befehl == 254 ? 4 : befehl < 100 ? befehl : Keine_Antwort;
}

// The state of the frame layer: the outbound and inbound buffers, the header values a sender
// puts into every long-header frame, the receive state shared by both receivers, and the
// progress counters. Plain values with their start values; the application owns one and resets
// it at start-up, and everything else gets it by reference.
struct Rahmenzustand {
    // The one outbound frame. A builder writes positions 0..LEN; the sender adds the checksum at
    // LEN+1. Nothing clears it between frames: positions a builder does not write keep the bytes
    // of earlier frames.
    Puffer TxBuf{};
    // The last complete frame the receivers handed on (a short answer or a long network reply).
    // Positions beyond it read 0.
    Puffer RxBuf{};
    // Where the receivers assemble the frame that is arriving; copied to RxBuf once it is whole.
    // Positions beyond the arriving frame keep the bytes of earlier, longer frames.
    Puffer Empfangspuffer{};

    // Header values written by Frame_Senden.
    Geraeteadresse Zieladresse{};        // radio address of the target, positions 3..6
    quint8 Kopf_Kennung = 17;            // position 7; 195 only while part 2 of a key transfer is sent
    quint8 Adressmodus = 0;              // position 8: 0, 1 or 2 (any other value is sent as 0)

    // The answer the radio job waits for: Antwort_Auf the last command sent (the sender sets it
    // with every frame it writes, the network sender sets Keine_Antwort), until the dispatcher
    // takes that answer. One command, one answer: a second answer of the same code is none.
    int Antwort_Erwartet = Keine_Antwort;
    // The device that answer comes from: the target of a long-header frame (all zeros for one
    // sent to 0.0.0.0, which any device answers), all zeros after a station's own frame.
    Geraeteadresse Antwort_Von{};
    // True once an answer came that the dispatcher did not take (another code, a second copy,
    // another device's), until it takes one again: the station was not silent.
    bool Antwort_Unpassend = false;
    // True once the short-frame receiver dropped bytes it could not read as a frame (a wrong
    // checksum, broken stuffing, LEN 0), until the dispatcher takes an answer again: the station
    // was not silent, but what it brought could not be read.
    bool Antwort_Unlesbar = false;
    // True while the addressed lock or unit is logged in: from an answer 4 that accepts (result 4)
    // to the next login (4, or the key confirmation 254) or end command (5, 3) sent.
    bool Ziel_Angemeldet = false;

    // Progress of a transfer: frames sent (the transfer windows reset it) and the position of
    // the activity bar (0, 4, ..., 24, 0, ...).
    qint16 Rahmen_Zaehler = 0;
    int Animation_Zaehler = 0;

    // Langframe_Erwartet while a network reply is awaited, any other value otherwise.
    quint8 EmpfangsModus = 0;
    // Antwort_Genommen when the long-frame receiver took a good reply; the network sender clears it.
    quint8 NetzAntwortFlag = 0;

    // Receive state: 0 wait for STX, 1 STX seen (short: LEN next; long: header bytes 1..5),
    // 2 data. Empfang_Zaehler is the next free position of Empfangspuffer.
    quint8 Empfang_Status = 0;
    qint16 Empfang_Zaehler = 0;
    quint8 Empfang_Vorbyte = 0;
    qint16 Empfang_Laenge = 0;
};
