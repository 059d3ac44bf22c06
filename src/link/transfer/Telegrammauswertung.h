#pragma once

#include "link/frames/Rahmenergebnis.h"
#include "link/frames/Rahmenzustand.h"
#include "link/transfer/Statusmeldung.h"
#include "link/transfer/Transferende.h"

struct Transferkontext;

// The received-frame dispatcher: every short frame the receiver accepts comes here and decides
// what the PC sends next. It carries a door transfer - programming a lock or reading it - from
// the login to the end command, one answer at a time, and hands the answers of the other radio
// jobs to their parts.
//
// A programming transfer sends, one command per answer: the login 4; when the lock is not on the
// system channel the channel change 40, 102 to the station, 41 10 ms later; the date 7 and time 9
// when the lock's clock is set; the history reading 23 when asked for; priority 47; the data
// start 39 (locks of the poll range are polled with 8 before 37 follows); the summer-time option
// 37; the device parameters 51 or 59; the time tables 25 and 27 (blocks or single frames, by the
// lock's table layout); the holidays 31 and 33 in three blocks each; for every user 10, then 11,
// 13, 14, the transponder key 67 in two parts and the time mask 55 (a fingerprint user: 64, 55);
// then 35, the EMI value 50, the closing command 21 and the end command 5.
//
// There is no step variable: the step follows from the awaited answer's code, the job selectors
// and the counters of the job state (Funkauftrag). Waits inside use the shared wait primitive;
// frames that arrive meanwhile are dispatched at once.
//
// An answer counts only when it answers what the job asked: every command sent records the answer
// it waits for (Rahmenzustand::Antwort_Erwartet, the command's own code, 4 for the key
// confirmation 254) and the device it comes from (Antwort_Von, the command's target), and the
// dispatcher takes that answer once and nothing in its place (an answer of another code, a second
// copy, one after the end command), whatever job runs. A lock's or unit's answer names the device
// that answers (positions 7..10): a job that addresses one device takes no other device's answer,
// the searches sent to 0.0.0.0 (serial read, keypad search) take any. Always heard: the station's
// status reports and its own answers, and - from the job's device - the poll report 6 and code 0
// (the door job ends) until the end command is out. A cancel asked for takes effect at any frame
// of a door job or of an admin-code change that waits for its unit.
// A handler takes a slot, count or value only from an answer long enough to hold it.
//
// The answers of a door transfer are taken only while it runs (Funkauftrag::Transfer_Laeuft, from
// Transfer_Starten to its end display, its given-up row or its lost adapter): once it has ended,
// a late answer - to a poll sent before, or a lock's answer after the station gave up on it -
// sends nothing. The answers of the other jobs (serial read, keypad search, admin-code change,
// the stations' own answers) are taken whatever runs, each as the answer awaited.
//
// A door job (a transfer with its history reading and its attached units, a keypad's move after
// its code change) that hears nothing for it from the station for Funkauftrag::Antwortfrist_Ms -
// no answer it takes, no status report, from its start or from the last such frame - ends
// there (Antwortfrist_Abgelaufen): neither a silent station nor answers that fit nothing the job
// asked for, nor bytes that cannot be read as a frame, may hold the radio for ever, nor a batch
// that waits for its lock under way.
//
// What the dispatcher and its timers have to tell the operator is told once the frame the
// handling writes is out (Meldungsweiche::Aufschub): the lock never waits for the operator's OK.
class Telegrammauswertung {
public:
    explicit Telegrammauswertung(Transferkontext& t);

    void Telegramm_Auswerten(const Puffer& frame);

    // Starts a door transfer that the starter has set up (selectors, data set, Sende_Kanal,
    // Zieladresse, Schloss_Nr, Kanal_Info): the door job begins (Tuerauftrag_Beginnen) and the
    // login goes out on Sende_Kanal.
    // A channel outside 1..12 or a port that cannot be opened ends the job with a message. The
    // transfer takes the radio (under a batch that has it, too); while another radio job has it
    // the operator is told, nothing of the job state changes and FunkBelegt is returned.
    Rahmenergebnis Transfer_Starten();
    // A door job begins (the transfer's start, and a keypad's move after its code change): it
    // runs (Transfer_Laeuft), no batch waits, the port counts as there, and nothing of an earlier
    // job goes on: no channel search or channel change recorded, no cancel, no end resent, no unit
    // job or key exchange, no template position, no frame count, no poll or channel-change timer,
    // a history reading starts a new file; the target is kept in Schlossadresse_Kopie and the
    // frames go out without a key header. The radio, the selectors and the channel are the
    // starter's.
    void Tuerauftrag_Beginnen();

    // The door job's time-out (MainTimers::Antwortfrist) ran out: nothing the job takes came. A
    // keypad's move ends as when its keypad is reported silent. When frames did come but the job
    // took none of them (another command's answer, another device's), the operator is told so (text
    // AntwortPasstNicht; in a batch, in the row's status); when bytes came that could not be read
    // as a frame (Rahmenzustand::Antwort_Unlesbar, or a frame begun and not ended, which is
    // dropped), that the answer could not be read (AntwortUnlesbar); a history reading that ends so
    // names the file that keeps the records read before. Either way a lock or unit that is logged
    // in gets the end command first, whose answer ends the job failed; so does one whose login
    // answer could not be read (it may have taken the login). Any other job ends failed at once (as
    // cancelled when a cancel waited for the lock's next frame) with its batch row given up, its
    // timers stopped and the radio given back, and the operator is told that the station does not
    // answer (text StationSchweigt) - or what did come.
    void Antwortfrist_Abgelaufen();

    // The running job is cancelled, as the transfer window's Cancel cancels it: a lock (or unit)
    // whose answer is awaited takes the cancel up with its next frame (Abbruch_Anforderung), and
    // the end command goes out; one from which no answer is awaited (a pause of the job: a poll,
    // a channel step or a unit step to come) gets the end command now; one whose end command is
    // out already ends as cancelled at its answer, whatever would have followed (a second pass,
    // the door's units, the next batch row's mark as done). Nothing when no job runs that takes a
    // cancel (a door job, or an admin-code change that waits for its unit).
    void Abbruch_Anfordern();
    // A cancel asked for (Abbruch_Anforderung) that no frame has taken up: carried out now, as
    // the next frame would carry it out (the end command to the lock or unit, whose answer ends
    // the job as cancelled). Nothing when no cancel is asked for, or no job runs that takes one.
    void Abbruch_Senden();

    // The poll step (Timer7) and the end of the channel change (Timer8).
    void Timer7_Timer();
    void Timer8_Timer();
    // Command 39 went out to a lock of the poll range: the first poll step 2 s later.
    void Abfrage_Starten();

    Transferende& ende() { return m_ende; }
    Statusmeldung& status() { return m_status; }

private:
    // True when an answer with this code belongs to a door transfer (with the jobs of its units),
    // whose answers are taken only while it runs.
    bool tuerantwort(quint8 code) const;
    // True when the job takes this answer: the answer to the command last sent from the device it
    // addressed (taken once), or one that is always heard - a status report, a station's own
    // answer, and from that device the poll report 6 and code 0 until the end command is out. Any
    // other is logged, marked (Antwort_Unpassend) and changes nothing.
    bool erwartet(const Puffer& frame);
    // Whether the frame is taken at all: no late answer of a door transfer that is over, and the
    // answer awaited (erwartet); a cancel asked for takes any frame as code 0.
    bool annehmen(const Puffer& frame, quint8& code, bool& abgebrochen);
    void auswerten(const Puffer& frame, quint8 code, bool abgebrochen);
    // The time-out started afresh while a door job runs, stopped otherwise.
    void fristErneuern();
    // An admin-code change waits for its unit while no door transfer runs.
    bool codewechselWartet() const;
    void codeNull(bool abgebrochen);
    void anmeldeantwort(const Puffer& frame);
    int anmeldungBewerten(const Puffer& frame);
    void kanalwechselAntwort();
    void kanalwechselEnde();
    void historieAntwort(const Puffer& frame);
    void codewechselAntwort(const Puffer& frame);
    void uebergang(quint8 code, const Puffer& frame);
    void zeittabellenBeginnen();
    void feiertageBeginnen();
    void benutzerSchritt();
    void nachSchluessel();
    void wartebildAus();
    bool gesendet(Rahmenergebnis r) { return m_ende.gesendet(r); }
    QString text(int n) const;

    Transferkontext& m_t;
    Transferende m_ende;
    Statusmeldung m_status;
};
