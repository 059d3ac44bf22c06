#pragma once

#include "support/funksim/SimCodec.h"
#include "support/funksim/SimEingriff.h"
#include "support/funksim/SimEinheit.h"
#include "support/funksim/SimEntstopfer.h"
#include "support/funksim/SimRahmen.h"
#include "support/funksim/SimStation.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>

#include <deque>
#include <optional>

class Clock;

// A simulated radio station with the locks, units and keypads it reaches: the peer of every
// protocol test. It reads the PC's frames with its own codec (SimCodec, SimEntstopfer), never
// with the program's frame layer, and answers as the hardware does, so that a fault in the
// program's frames, receivers or dispatcher shows up.
//
// Attaching
//   In process:  anschliessen(sim, fakePort) (support/SimAnschluss.h) - what the program writes
//                reaches vomPc(), the answers arrive through the fake port one byte per event.
//   Pseudo-terminal: SimPty, or the tool tools/funksim, which prints the device path; point the
//                program at it with ZEV_COM<n>=<path>.
//   By hand:     feed the PC's wire bytes to vomPc(); take the answers' wire bytes from zumPc().
//
// Scripting the world (before or during a run)
//   sim.station().kanal = 3;                     the station's radio channel
//   SimEinheit& s = sim.schloss({1, 0x50, 0x0A, 0xFF}, 3, "120345");
//   s.historie = {...};  s.batterie = 4;  s.anmeldung = 2;  s.antwortet = false;  ...
//   sim.einheit(adresse, kanal, code) / sim.tastatur(adresse, kanal)  attached units, keypads
//   sim.station().ekey = SimStation::EKey{...}          a radio key held to the station (103)
//   sim.station().transponder = ...; sim.station().finger = ...   (163, 161)
//
// How it answers (a frame with a fault in it - checksum, stuffing, LEN, header bytes, the header
// mark 195 anywhere but in part 2 of command 67 or that part without it, unknown code, a station
// or login channel outside 1..12, see SimRahmen::fehler - is logged and gets no answer)
//   Short station frames: 107 and 111 set the station's channel to position 3 and get no answer;
//   108 is answered with the station's serial (3..7), name (8..27) and scrambled key (30..45,
//   LEN 46); 109 renames the station to positions 3..22 (unless it is not `umbenennbar`) and
//   echoes serial and the name it holds (LEN 28).
//   Station commands (long header, any address): 102 sets the station's channel to position
//   14 + 1, no answer; 112 no answer; 103, 163, 161 answer with what is held to the station
//   (nothing held: no answer, as a station waiting for the key); 111 is a part of a guest card,
//   answered with 111 and a status at position 3 (station().karten, kartenStatus): 1 and 2 ask
//   for part 2 and 3. A part is faulty when its layout does not hold together (its part mark at
//   15, the slots at 16 from 4 to 27, the number of parts at 14, LEN 60 for part 1 and 4c + 16
//   for the c slots of part 2 or 3, 17 = n only with time slots at 18, 19 = 1, the card mode
//   128 or 129 after the slots of part 1, the byte after the slots of part 2 and 3 the first
//   byte of the next slot or 0) and when the station did not ask for it.
//   Lock commands: the login 4 first moves the station to the channel at position 18 (a channel
//   outside 1..12 makes the login faulty). A frame
//   reaches the unit whose address is the target and that listens on the station's channel;
//   the login 4 sent to 0.0.0.0 reaches the first unit on the channel, the search 75 every keypad
//   on it. When none is reached the station answers status report 105 with status 100.
//   Every lock answer carries: 2 code, 4 signal level, 5 type, 7..10 the unit's address,
//   payload from 14, LEN = 14 + payload length (so all of it lies under the checksum).
//     4 (and 254, answered with code 4)  result at 14: 4 accepted, 1 wrong admin code, or the
//        script's `anmeldung`; an accepted login restarts the slot count at 1
//     10  the next slot at 14..15 (1, 2, ... per login); 11, 13, 14, 55, 64, 67 fill `benutzer`
//     25, 27 fill the time tables, 31, 33 the holiday tables (block by block)
//     18  admin-code change: result 4 and the new code when positions 16..18 hold the old one,
//         1 when they do not, 2 when the new code (21..23) is no six digits; a frame without
//         0x33 0x33 at 14, 15 and 0xEE at 19, 20, 24, 25 (LEN 25) is not taken
//     23  position 14 = 0 the newest record, 2 the next; past the last: a record whose event
//         byte (35) is 255. The first record of a reading carries `batterie` as its extra code
//         (bits 4..7 of byte 35) when its own extra code is 0
//     40  answered on the old channel, then the unit moves to channel position 14 + 1
//     8   poll: answered after `abfragenOhneAntwort` unanswered polls (those get status 100)
//     72  keeps the job key; 74 answers `templateStatus` at 14 and deciphers the block
//     61, 73 keep the door lock's address; 75 (keypads only) answers with the keypad's address
//     3, 5, 7, 9, 21, 25, 27, 31, 33, 35, 37, 39, 41, 47, 50, 51, 59: answered with their code
//   The payload of the last frame of each code is kept in SimEinheit::zuletzt.
//   Like a real lock, a unit keeps a session: before an accepted login, and after a refused one
//   or the end command (5 for a lock; an attached unit takes its end command 3 after 5), it
//   takes nothing but a login (4, or the key confirmation 254). Exempt are the search broadcast
//   75, and the commands an attached unit's program job sends before its key confirmation (40,
//   41, 72, 73), which still get the checks below. It takes no command 41 whose channel (14 + 1) is not the one it is on, no code
//   change 18 without its fixed bytes, no command 40 to a channel outside 1..12, and no date (7)
//   or time (9) that is not the clock's (setUhr). A frame it does not take gets no answer from it: the station reports 105 with 100,
//   and the frame is logged with the reason (SimRahmen::abgewiesen, also in fehlerhafte()).
//   Not simulated: reading a card back (114, 115), which the program never asks for; such frames
//   are logged as faulty. The network frames of the gateways have a simulator of their own
//   (Netzsimulator).
//
// Faults on demand
//   sim.eingreifen({SimEingriff::Art::Status, 5, 103, SimEingriff::Immer});   103 for every 5
//   sim.eingreifen({SimEingriff::Art::Slot, 10, 3000});                       slot 3000 once
//   sim.eingreifen({SimEingriff::Art::PruefsummeFalsch, 4});                  a spoilt login answer
//   sim.eingreifen({SimEingriff::Art::Gekuerzt, 4, 3});                       a login answer of LEN 3
//   sim.eingreifen({SimEingriff::Art::Fremdadresse, 10, 0x01020304});         answer 10 names 01.02.03.04
//   sim.eingreifen({SimEingriff::Art::Unverlangt, 59, 23, 1, 0, 20});        an unasked 23 20 ms after
//                                                                             the answer to 59
//   Silence, status reports, code 0, checksum, stuffing, result, slot, a cut answer, another
//   device's address and an unasked answer behind the answer (see SimEingriff). With silence or a
//   status report the frame is lost on the way: no unit sees it.
//   The other faults wait for a frame that gets an answer and spoil that answer.
//   sim.melden(schloss, 6) / sim.senden(inhalt): an unsolicited frame, now; melden with a unit
//   the station does not reach (another channel, or antwortet false) gives another device's
//   answer, e.g. from inside empfangen, before the addressed unit's own.
//
// Timing
//   At once (the default): the answer is handed on while the PC's frame is taken.
//   Paced: setZeitmodell({true, 520, 20}) - each answer comes (PC frame bytes + answer bytes) x
//   520 us + the turnaround after the PC's frame, one after another; the delays go through
//   QTimers with Wait::ms, so the tests' time scale shortens them.
//   An unasked answer behind an answer (Unverlangt) comes its distance after it, in either mode;
//   at distance 0 it is written together with the answer, in one piece.
//
// The log
//   protokoll(): every frame received from the PC in order, decoded (code, target, payload,
//   the station's channel, the fault if any); befehle(): just the codes; fehlerhafte(): the
//   faulty and refused ones; antworten(): the contents (positions 2..LEN+1) of every answer sent.
class Funksimulator : public QObject {
    Q_OBJECT
public:
    struct Zeitmodell {
        bool getaktet = false;
        int mikrosekundenProByte = 520; // 10 bits at 19200 baud
        int wendezeitMs = 0;            // from the PC's frame to the answer, on top of the bytes
    };

    explicit Funksimulator(QObject* parent = nullptr);

    // --- the world
    SimStation& station() { return m_station; }
    SimEinheit& schloss(const SimAdresse& adresse, int kanal = 1, const QString& admincode = QStringLiteral("123456"));
    SimEinheit& einheit(const SimAdresse& adresse, int kanal = 1, const QString& admincode = QStringLiteral("123456"));
    SimEinheit& tastatur(const SimAdresse& adresse, int kanal = 1);
    // The unit with this address, or nullptr.
    SimEinheit* finden(const SimAdresse& adresse);

    // --- the clock the date and time frames are checked against (the test's; without one the
    // system clock, within a few seconds)
    void setUhr(const Clock* uhr) { m_uhr = uhr; }

    // --- faults
    void eingreifen(const SimEingriff& eingriff);
    // An unsolicited frame: `inhalt` is positions 2..LEN+1 (code first).
    void senden(const QByteArray& inhalt);
    // An unsolicited frame from a unit (its header, code, payload from 14), e.g. the poll report 6.
    void melden(const SimEinheit& von, quint8 code, const QByteArray& nutzdaten = {});

    // --- timing
    void setZeitmodell(const Zeitmodell& z) { m_zeit = z; }
    const Zeitmodell& zeitmodell() const { return m_zeit; }
    // Answers waiting for their time.
    bool wartet() const { return !m_ausgang.empty(); }

    // --- the log
    const QList<SimRahmen>& protokoll() const { return m_protokoll; }
    QList<int> befehle() const;
    QList<SimRahmen> fehlerhafte() const;
    const QList<QByteArray>& antworten() const { return m_antworten; }
    void protokollLeeren();
    // Bytes from the PC that arrived outside a frame; a frame begun and not complete.
    int fremdeBytes() const { return m_entstopfer.fremdeBytes(); }
    bool imRahmen() const { return m_entstopfer.imRahmen(); }

    // The PC's bytes as they come off the wire.
    void vomPc(const QByteArray& bytes);

signals:
    // Answer bytes as they go on the wire to the PC.
    void zumPc(const QByteArray& bytes);
    // Every frame taken from the PC, once it is logged.
    void empfangen(const SimRahmen& rahmen);

private:
    struct Antwort {
        QByteArray inhalt;            // positions 2..LEN+1
        SimCodec::Draht draht = SimCodec::Draht::Gut;
        // An unasked answer behind the one before it: that many ms after it, 0 in one write with
        // it; -1 an answer of its own.
        int abstandMs = -1;
    };
    struct Ausgang {
        QByteArray draht;
        int nennMikrosekunden = 0;
    };

    void nehmen(SimRahmen rahmen);
    QList<Antwort> beantworten(SimRahmen& r);
    QList<Antwort> kurzBeantworten(SimRahmen& r);
    QList<Antwort> stationsBefehl(SimRahmen& r, bool& erledigt);
    QList<Antwort> einheitBefehl(SimEinheit& e, const SimRahmen& r);
    // Why unit `e` does not take frame `r` (empty: it takes it); its session moves on with the
    // frame it takes (sitzungWeiter, after its answer).
    QString abweisung(const SimEinheit& e, const SimRahmen& r) const;
    void sitzungWeiter(SimEinheit& e, const SimRahmen& r, const QList<Antwort>& antworten);
    QDateTime jetzt() const;
    // A part of a guest card: what is wrong with it (empty: nothing), and the station's answer.
    QString karteFehler(const SimRahmen& r) const;
    QList<Antwort> karteNehmen(const SimRahmen& r);
    SimEinheit* erreicht(const SimRahmen& r);
    // The fault that acts on a frame of this code: first those that replace the answer (silence,
    // status report), then, once the answer is known, those that spoil it.
    std::optional<SimEingriff> eingriffFuer(int code, bool ersetzend);
    void verfaelschen(const SimEingriff& e, QList<Antwort>& antworten);
    void ausgeben(const QList<Antwort>& antworten, int pcBytes);
    void naechsteAusgabe();

    static QByteArray einheitsAntwort(const SimEinheit& e, quint8 code, const QByteArray& nutzdaten);
    static QByteArray status(quint8 status);

    SimEinheit& hinzufuegen(SimEinheit::Art art, const SimAdresse& adresse, int kanal, const QString& code);

    SimStation m_station;
    const Clock* m_uhr = nullptr;
    std::deque<SimEinheit> m_einheiten; // stable references
    QList<SimEingriff> m_eingriffe;
    Zeitmodell m_zeit;
    SimEntstopfer m_entstopfer;
    QList<SimRahmen> m_protokoll;
    QList<QByteArray> m_antworten;
    std::deque<Ausgang> m_ausgang;
    QTimer m_takt;
};
