#pragma once

#include "link/frames/TemplateEintrag.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The state of the running radio job: the selectors that the window starting a job sets, and the
// counters and values that the received-frame dispatcher and the command-frame builders carry
// from one frame to the next. Start values as at program start; the application owns one, and a
// test builds its own.
struct Funkauftrag {
    // --- Job selectors, set by the window that starts a job, read by the dispatcher.
    QByteArray AufrufFenster;        // "" transfer, "UNIT", "F20", "F22"
    quint8 Einheiten_Modus = 0;      // 0, 0xFA unit programming requested, 0xFD running
    quint8 SN_Lese_Modus = 0;        // 1 while a serial number is read by radio
    quint8 Scan_Modus = 0;           // 173 while a keypad scan runs
    quint8 Upload_Modus = 0;         // 1 reading job (information and history), 0 programming
    quint8 Historie_Zuerst = 0;      // 1 read the history before programming
    quint8 Kanalwechsel_Modus = 0;   // 1 the lock may be on another channel: change it first
    quint8 Abbruch_Anforderung = 0;  // 1 stop the job at the next received frame
    quint8 Sende_Kanal = 0;          // radio channel on which the station talks to the target
    // The channel the transfer's channel change moved the lock to (0: not moved). Sende_Kanal
    // keeps the channel the lock was found on: the door's attached units are still there.
    quint8 Schlosskanal_Neu = 0;

    // --- Values of the station commands (Frame_Kurzbefehl_Senden).
    quint8 KurzCmd_Kanal = 0;
    quint8 KurzCmd_Modus = 0;

    // --- Poll after the data start (command 39): polls sent, and whether one was answered.
    quint16 Timer7_Versuche = 0;
    quint8 Abfrage_Antwort = 0;
    // Stop mark of the history reading.
    quint8 Historie_Stop = 0;

    // --- The lock of the job, set by the transfer list and the batch: its name (the history
    // file's name and the network head line) and, in a batch, its serial text as the batch list
    // shows it (the network head line).
    QString Schlossname;
    QString Einheit_SNA;
    // The history file (its name in HIST) that the reading job wrote; empty while it has written
    // none. Cleared when a door job begins, set when its reading ends.
    QString Historiendatei;

    // --- Table blocks: the next block 0, 1, 2; Block_Fertig once a table is sent. The
    // dispatcher sets them to 0 before the first block of each table.
    static constexpr quint8 Block_Fertig = 255;
    quint8 Zeittabelle_Block = 0;
    quint8 Feiertag_Block = 0;

    // --- The user being sent: its entry (the dispatcher sets 0 before the first user; the
    // rights and fingerprint frames advance it), the lock's slot for it (high, low), its packed
    // PIN and its time-group mask bytes (bytes[0] slots 1..8).
    quint16 Benutzer_Index = 0;
    std::array<quint8, 2> Benutzer_Slot{};
    std::array<quint8, 5> PIN_Bytes{};
    std::array<quint8, 3> Zeitmaske_Bytes{};

    // --- The transponder key of the user whose rights frame went last (command 67).
    bool Schluessel_Offen = false;   // key data are pending for part 1
    quint8 Schluessel_Teil2 = 0;     // 1 while part 2 is pending
    bool Schluessel_Lesbar = true;   // false: the key texts could not be read; part 1 refuses
    quint8 Schluessel_Ziffer = 0;
    std::array<quint8, 2> Schluessel_Slot{};
    std::array<quint8, 10> Schluessel_ID_Werte{};
    std::array<quint8, 16> Schluessel_Daten_Werte{};

    // --- Channel search and resends after status reports.
    quint8 Kanal_Index = 0;              // channels tried by the search; the starter sets 0, the wait box's cancel 12
    quint8 Ende_Wiederholung = 0;        // resends of the end command 5 after status 103; 0 on answer 21
    quint8 Datenbeginn_Wiederholung = 0; // resends of command 39 to a unit; 0 on the unit's login answer

    // --- Admin-code change.
    quint8 CodeWechsel_Warten = 0;   // 255 while the change waits for the unit's login answer
    quint8 CodeWechsel_Herkunft = 0; // 1 started from the transfer list, 51 from the attached-unit window

    // --- Radio-key operation of the user window: 0 teach-in, 1 synchronise, 2 search.
    quint8 EKey_Modus = 0;

    // --- The door's attached units: how many have a job (Rest), the job of unit 0..4 (Modus: 0
    // none, 1 address job, 2 program job), the unit being handled (Nr), the login retries of an
    // address job (Versuche) and the unit whose check box the next unit step ticks (Haken; 255
    // none).
    struct Einheitenfolge {
        quint8 Rest = 0;
        std::array<quint8, 6> Modus{};
        quint8 Nr = 0;
        quint8 Versuche = 0;
        quint8 Haken = 255;
    };
    Einheitenfolge Einheiten_Folge;
    quint8 Einheit_Prog_Kennung = 0;  // 56 while a unit's program job is set up
    quint8 Einheit_Kanal_Zaehler = 0; // channel of the unit channel search; above 12 every channel was tried
    quint16 Template_Nr = 0;          // template being sent to a unit

    // --- The lock of the transfer: its number (row of the lock table, record of the channel
    // file), set by the starter of every transfer, also for every batch row.
    quint16 Schloss_Nr = 0;
    // The door lock's own radio address, copied by the starter of every transfer (Zieladresse
    // may name an attached unit later); the network frames take byte 0 from it.
    std::array<quint8, 4> Schlossadresse_Kopie{};
    // Its channel record when the transfer starts: the lock's channel, the standard channel stored
    // with it, and 1 when the lock's channel differs. The program job of an attached unit looks
    // for the unit on the lock's channel when the record says it differs.
    std::array<quint8, 3> Kanal_Info{};

    // --- Batch: the current row (1-based) and the number of rows, the next step of the batch
    // window, and the last fingerprint-transfer status (shown in the row's text).
    quint16 Prg_Zeile = 0;
    quint16 Prg_Zeilen = 0;
    QByteArray Prg_Schritt;
    // What the batch does with each lock: 0 program it, 255 read its history and then program
    // it, 128 read its history only.
    quint8 Hist_Modus = 0;
    QString FS_Status_Text;

    // --- Why the running job was stopped before its end: the text shown when the lock answers
    // the end command that was sent instead of the next frame (0: the job runs or ended normally).
    // The transfer window shows it in place of the finished text, a batch marks the row failed.
    quint16 Abbruch_Text = 0;

    // --- Where the door transfers stand: a transfer runs (from its start to its end display or
    // the end of its batch row; the dispatcher takes the answers of a door transfer only
    // meanwhile, and every starter of such a job sets it - Transfer_Starten does), or a batch
    // waits for its next row; and whether the lost port has ended the job, so that a frame the
    // job still tries to send fails quietly (until a frame goes out again or the next transfer
    // starts).
    bool Transfer_Laeuft = false;
    bool Stapel_Wartet = false;
    bool Port_Verloren = false;
    // The longest a radio job waits for a word of the station on the frames it sent - the
    // addressed unit's answer, or the station's report that it did not answer (105). A station
    // that says nothing at all for so long has fallen silent: the job ends failed instead of
    // holding the radio for ever.
    static constexpr int Antwortfrist_Ms = 36000;

    // --- Fingerprint templates of the lock being programmed, one entry per fingerprint user in
    // the order sent; Template_Index entries are filled (the windows set 0 when a transfer starts).
    static constexpr int TemplateEintraege = 801;
    quint16 Template_Index = 0;
    std::vector<TemplateEintrag> Template_Tabelle = std::vector<TemplateEintrag>(TemplateEintraege);
};
