#pragma once

#include "link/transfer/Historienleser.h"
#include "link/frames/Rahmenzustand.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class BatterieView;
class QDateTime;
struct Funkauftrag;
struct Historienzustand;
struct Kontext;

// Reads a lock's event history into history files: HIST/H_<yyyymmdd>_<hhmmss>_<lock name>.HST,
// Windows-1252 text lines ended by CR LF. The first line names the lock; then one line per event
// record (name, TAB, date, TAB, time, TAB, medium text), followed by an extra line (TAB, TAB,
// TAB, extra text) when the record carries an extra code (the battery level). Every line is
// appended as it is formed, so a reading that breaks off leaves the lines read so far.
//
// An event record is 22 bytes: day, month, year 0..99 (2000 + value), hour, minute, 16 name
// bytes (code page 850, blank-padded), event byte (bits 0..3 medium code, bits 4..7 extra code).
//
// Direct road: the received-frame dispatcher hands every answer to command 23 to
// Historie_Naechster and does what it answers (see Schritt). Network road: the network reply
// dispatcher hands every history reply (status 12 or 13) to NetHistory_Speichern. The lock is the
// job's Schlossname (and Einheit_SNA on the network road).
//
// A line that cannot be written is reported once per reading (text 283, the path and the
// reason); the reading writes nothing more, and the direct reading ends (Verloren). A reading job
// whose file could not be written has kept nothing whole: it ends failed, as a failed batch row.
// So does one whose lock answers too short to hold a record or its end mark (text 305, and the
// file's name when it wrote one): the records after it cannot be read, those before it stay in
// the file. A record whose date cannot be formed gets an empty date field; the message (text 170)
// comes once per reading.
class Historienlesung : public Historienleser {
public:
    // What the dispatcher sends after an answer 23 (Schritt): NaechsterSatz, KurzCmd_Kanal := 2
    // and Befehl_Historie (23) with LEN 14; Ende, the history part is over: a reading job
    // (Upload_Modus 1) shows the end display with the file written and sends the end command,
    // otherwise Upload_Modus := 0, Historie_Zuerst := 0 and the priority command (47) lets the
    // programming go on. Verloren: as Ende, but a reading job ends failed (the end command sent,
    // its answer shows the failed display and marks the batch row "#"): a record could not be
    // written, or the lock's answer was cut short.

    static constexpr int SatzLaenge = 22;

    // The direct reading's stop mark is `auftrag`.Historie_Stop, which the history start clears.
    Historienlesung(Kontext& kontext, Funkauftrag& auftrag, Historienzustand& zustand);

    // A transfer begins: its first history record opens a new file (HistDatei_Status := 0).
    void neueDatei() override;
    // The batch moves on: bytes of a cut record kept from a gateway's reply are dropped.
    void restVerwerfen() override;
    QString Datei() const override;

    // The transfer window's battery display; nullptr while there is none.
    void setBatterieView(BatterieView* view) { m_view = view; }

    // One answer to command 23 (the frame as received: record at 14..35, the lock's address at
    // 7..10). Ends the reading when the lock has no further record (event byte 255) or the last
    // record was older than HistorieAbDatum; otherwise writes the record (opening the file with
    // the first one), tests its date, shows the first battery level of the transfer, and asks for
    // the next record - unless the record could not be written or the answer is too short to
    // hold its event byte (Verloren).
    Schritt Historie_Naechster(const Puffer& antwort) override;

    // One history reply of a gateway: `laenge` is its length field. Its data (from position 32,
    // blocks of 128 bytes each followed by a checksum byte, nothing at `laenge` or beyond) go
    // after the bytes kept from the last reply and are cut into records; a record cut at the end
    // waits for the next reply. The first record of a reading (Hist_ErsterBlock 1) opens the
    // file with the head line "<Schlossname>  /  SNA : <Einheit_SNA>". False when a line of the
    // reading could not be written (with this reply or an earlier one of the same reading).
    bool NetHistory_Speichern(const Puffer& antwort, int laenge);

    // Hides the battery display.
    void BatterieAnzeige_Aus();

    // "H_<yyyymmdd>_<hhmmss>_<name>.HST" for a reading begun at `zeit`. The lock name keeps only
    // its letters, digits and blanks, so the file always lies in HIST whatever the name holds.
    static QString Dateiname(const QDateTime& zeit, const QString& schlossname);

private:
    bool Historie_Schreiben(const Puffer& antwort);
    // The lines of one record: its event line and, with an extra code, its extra line. `datum`
    // receives the record's date when it can be formed.
    QList<QByteArray> satzZeilen(const quint8* satz, std::optional<QDate>* datum);
    QByteArray mediumText(int code) const;
    QDate abDatum();
    void dateiOeffnen();
    bool anhaengen(const QList<QByteArray>& zeilen);
    void neueLesung();

    Kontext& m_k;
    Funkauftrag& m_a;
    Historienzustand& m_z;
    BatterieView* m_view = nullptr;
};
