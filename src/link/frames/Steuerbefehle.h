#pragma once

#include "link/frames/Rahmenergebnis.h"

#include <QtGlobal>

#include <functional>
#include <optional>

struct Funkauftrag;
struct Kontext;
struct Programmierdaten;
struct Rahmenzustand;
class Rahmensender;
class TransferPhasenView;

// The control frames of a radio exchange: they open, steer and close the exchange with a lock or
// an attached unit, set the lock's clock and options, start the history reading, change the
// radio channel, and give the station itself its short commands.
//
// Each builder writes exactly the positions of its frame into TxBuf (every other position keeps
// what the frame before left there), hands the frame to the sender and returns at once; no
// builder waits for an answer. The caller has chosen the port beforehand. The result tells
// whether the frame went out (see Rahmenergebnis); the builders check only what they cannot send
// faithfully, and a refused frame leaves TxBuf and the job state untouched.
class Steuerbefehle {
public:
    Steuerbefehle(Rahmensender& sender, Rahmenzustand& rahmen, Kontext& kontext, Programmierdaten& daten,
                  Funkauftrag& auftrag);

    // The transfer window's phases (closing, history start); nullptr while there is none.
    void setTransferPhasenView(TransferPhasenView* view) { m_view = view; }
    // Started after the data start went out to a lock of the poll range: the poll timer, 2000 ms.
    void setAbfrageStarten(std::function<void()> f) { m_abfrageStarten = std::move(f); }
    // Started after the closing command of a first pass: the activity animation, 500 ms.
    void setAnimationStarten(std::function<void()> f) { m_animationStarten = std::move(f); }

    // Serials of the locks that are polled after the data start (0x01000001..0x02000000).
    static bool imAbfrageBereich(quint32 einheitSN);

    // --- Commands to locks and attached units (code; answer = the same code).
    [[nodiscard]] Rahmenergebnis Frame_Einheit_Ende_Senden();          // 3
    [[nodiscard]] Rahmenergebnis Frame_Anmelden_Senden();              // 4: admin code, 0xEE, Sende_Kanal, 0xAA, 0x55
    [[nodiscard]] Rahmenergebnis Frame_Anmelden_Senden(quint8 kanal);  // the same on `kanal`
    [[nodiscard]] Rahmenergebnis Frame_Ende_Senden();                  // 5
    // 7 with the PC's date when the lock's clock is set; otherwise the history start (23) for a
    // reading job or a transfer that reads the history first, else the data start (39).
    [[nodiscard]] Rahmenergebnis Frame_Datum_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Abfrage_Senden();               // 8
    [[nodiscard]] Rahmenergebnis Frame_Uhrzeit_Senden();               // 9: hour, minute, second
    [[nodiscard]] Rahmenergebnis Frame_Admincode_Aendern_Senden();     // 18
    // 21; then the animation for a first pass, else the finished state in the transfer window.
    [[nodiscard]] Rahmenergebnis Frame_Abschluss_Senden();
    // 23 with 0 (first record), after the transfer window's history layout.
    [[nodiscard]] Rahmenergebnis Frame_HistorieStart_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Benutzercodeaenderung_Senden(); // 35
    [[nodiscard]] Rahmenergebnis Frame_Zeitumstellung_Senden();        // 37
    // 39 with Datenbeginn_Flag; clears the poll counters and, for a lock of the poll range,
    // starts the poll timer.
    [[nodiscard]] Rahmenergebnis Frame_Datenbeginn_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Datenbeginn_Null_Senden();      // 39 with 0, to a unit
    // 40 and 41 with the system radio channel - 1; KanalUngueltig when it is not 1..12.
    [[nodiscard]] Rahmenergebnis Frame_Kanalwechsel_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Kanalwechsel_Ende_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Prioritaet_Senden();            // 47
    [[nodiscard]] Rahmenergebnis Frame_EMI_Senden();                   // 50
    // 51: flags and the opening duration of AE_Daten; position 18 keeps what was there.
    // DauerUngueltig when the duration fields are no numbers or give more than 65535 s.
    [[nodiscard]] Rahmenergebnis Frame_Geraetepar1_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Geraetepar2_Senden();           // 59: level and option

    // --- Commands to the radio station itself.
    // 102 with the system radio channel - 1 (KurzCmd_Kanal and KurzCmd_Modus both set to it);
    // KanalUngueltig when it is not 1..12.
    [[nodiscard]] Rahmenergebnis Frame_Station_Funkkanal_Senden();
    // Positions 0..2, 11..13, 14 KurzCmd_Kanal, 15 KurzCmd_Modus; the checksum at LEN+1 covers
    // what LEN does not reach (LEN 13: neither value, 14: the channel, 15: both).
    [[nodiscard]] Rahmenergebnis Frame_Kurzbefehl_Senden(quint8 len, quint8 befehl);
    // Short station frames 107 (3 Sende_Kanal, 4..7 Zieladresse) and 111 (3 Sende_Kanal,
    // 4 parameter, 5..8 Zieladresse), LEN 14; the positions up to 14 beyond those keep what was
    // there.
    [[nodiscard]] Rahmenergebnis Frame_Kanal_Waehlen();
    [[nodiscard]] Rahmenergebnis Frame_Kanal_Waehlen2(quint8 parameter);

private:
    Rahmenergebnis senden();
    Rahmenergebnis sendenDirekt();
    Rahmenergebnis ohneNutzlast(quint8 befehl);
    Rahmenergebnis einByte(quint8 befehl, quint8 wert);
    // The system radio channel - 1, or nothing when the channel is not 1..12.
    std::optional<quint8> kanalByte() const;

    Rahmensender& m_sender;
    Rahmenzustand& m_z;
    Kontext& m_k;
    Programmierdaten& m_d;
    Funkauftrag& m_a;
    TransferPhasenView* m_view = nullptr;
    std::function<void()> m_abfrageStarten;
    std::function<void()> m_animationStarten;
};
