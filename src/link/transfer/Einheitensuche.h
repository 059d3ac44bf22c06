#pragma once

#include "link/transfer/Funkscan.h"
#include "link/frames/Rahmenergebnis.h"

#include <QObject>
#include <QTimer>

struct EinheitTabelle;
struct Transferkontext;
class EinheitenauswahlView;
class EinheitenfensterView;
class Rahmensender;
class SchlosstabelleView;

// The two radio scans that learn a unit's radio address over the channels and fill the unit table
// for the unit selection window:
//
// - the serial-number read: the login (command 4, with the admin code) to the address 0.0.0.0 on
//   channels 1 to 12 in turn; a unit that hears it answers with its address and the login's
//   result. Each answer, or the station's status report that nothing answered, moves the read on
//   to the next channel; the wait box shows the channel tried. Its cancel sets Kanal_Index to 12,
//   so the read ends at its next step.
// - the keypad search: on channels 1 to 12 the station is told the channel (107), and 100 ms later
//   the search broadcast (75) goes out; a keypad answers with its address. The first answer on a
//   channel moves the search on, once the event that brought it is over; a second keypad on the
//   same channel is not listed (the table holds one unit per channel, and its row is the channel).
//
// Row i of the unit table is channel i + 1. After channel 12 the unit selection window is shown.
// A frame that cannot go out, or the adapter unplugged, ends the scan with a message; the
// selection window is not shown, and the window that started a serial-number read is given back.
// So does a station that says nothing at all to a search broadcast - neither a keypad's answer
// nor its report - for Funkauftrag::Antwortfrist_Ms (the keypad search has no cancel key; the
// serial-number read has the wait box's).
// A scan has the radio from its start to its end; it does not start while another job has it.
class Einheitensuche : public QObject, public Funkscan {
    Q_OBJECT
public:
    static constexpr int Kanaele = 12;
    static constexpr quint8 Tastaturtyp = 6;     // type of every keypad found by the search
    static constexpr quint8 Tastaturscan = 173;  // Scan_Modus while the keypad search runs

    Einheitensuche(Transferkontext& t, Rahmensender& sender, EinheitTabelle& tabelle, QObject* parent = nullptr);

    // The windows the scans report to; nullptr while there is none.
    SchlosstabelleView* F12 = nullptr;     // lock table
    EinheitenauswahlView* F19 = nullptr;   // unit selection
    EinheitenfensterView* F20 = nullptr;   // attached units (progress of the keypad search)

    // --- Serial-number read.
    // The starter's part (lock table, attached-unit window): the read is set up with the target
    // 0.0.0.0 on the system channel; the admin-code window asks for the code next.
    void Seriennummer_Lesen_Vorbereiten();
    // The admin-code window's start (the admin code packed, the port chosen): the unit table
    // emptied, the wait box shown and the first login sent on channel 1. False when it could not
    // go out (the read has then ended with a message).
    bool Seriennummer_Lesen_Starten();
    // The login on the next channel, or after channel 12 the end: wait box hidden, the lock table
    // hidden, the unit selection shown.
    void Scan_Naechster_Kanal();
    // The wait box's cancel: the read ends now, as after channel 12, with the units heard so far.
    // (Waiting for the next answer would wait for ever on a station that has fallen silent.) A
    // late answer is then taken for none.
    void Seriennummer_Abbrechen();

    // --- Keypad search, on the programming station's port `progPort` (Stationszustand::ProgPort;
    // when it names no station the warning text 195 is shown and nothing is sent). False when it
    // did not start.
    bool Tastaturen_Suchen(quint8 progPort);
    // One step: the station on channel `kanal`, a pause of one 100 ms tick, the search broadcast.
    void Kanal_Scannen(quint8 kanal);
    // The search broadcast 75 to 0.0.0.0 (address mode 1, which stays set until the attached-unit
    // window sets it back).
    [[nodiscard]] Rahmenergebnis Frame_Suche_Senden();
    // The attached-unit window closes while its search runs: the search ends here, without the
    // unit selection, and the radio is free again.
    void Tastaturen_Beenden();

    // The adapter's port was lost: a running scan ends (warning text 290), as when a frame cannot
    // go out.
    void Adapter_Verloren();

    // --- The answers, from the received-frame dispatcher.
    void Seriennummer_Antwort(const Puffer& antwort) override;
    // Taken only while the keypad search runs, and only the first one per channel.
    void Suchantwort(const Puffer& antwort) override;
    void Statusmeldung() override;

private:
    void zeileFuellen(int k, const Puffer& antwort, quint8 typ, bool mitAdresse);
    void naechsterTastaturkanal();
    void tastaturSchritt();
    void seriennummerEnde();
    void tastaturEnde();
    void nichtGesendet();
    void scanBeenden(const QString& meldung);
    void radioFrei();

    Transferkontext& m_t;
    Rahmensender& m_sender;
    EinheitTabelle& m_tabelle;
    bool m_kanalBeantwortet = false; // the keypad search took an answer since its last broadcast
    QTimer m_frist;                  // the keypad search's time-out on a broadcast
};
