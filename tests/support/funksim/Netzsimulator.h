#pragma once

#include "support/funksim/SimGateway.h"
#include "support/funksim/SimNetzRahmen.h"
#include "support/funksim/SimStopfleser.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

// A simulated network gateway behind a port: the peer of the network transfer's tests. It reads
// the PC's long network frames with its own codec (SimStopfleser with the network frames' rule, SimNetzRahmen) and its own
// key, never with the program's builders, and answers as a gateway does.
//
// Attaching: anschliessen(netz, fakePort) (support/SimAnschluss.h), or by hand through vomPc()
// and zumPc().
//
// How it answers (a frame with a fault - stuffing, length, a block or final checksum, byte 26 - is
// logged and gets no answer). Every answer is a long reply: the PC's header with the frame number
// at 1 and the status at 27, the length field L at 4..5, the checksum over 0..L-2 at L-1; a
// status reply has L = 32.
//   20  user data: 20 for every user-data frame before the last (the first frame's user count
//       tells how many there are), then `nachBenutzern` (21, or 20, or 23)
//   22  fingerprints: 22
//   30  date and time: `ergebnis` (32 programmed, 255 failed)
//   10  history start: block 1, or with `liestErst` 11 and block 1 `lesenMs` later
//   12  next history block: the block after the number the request carries (so a lost block is
//       sent again); 12 for a block with more to come, 13 for the last one. A history reply
//       carries its record bytes from 32 in blocks of 128 with a checksum after each full block,
//       L is the position after them, and no checksum at L-1.
//
// Faults on demand (SimNetzEingriff): silence, a wrong checksum, busy (31 first, the answer later),
// a second copy of its last answer, an answer for the frame before, or a late copy of an earlier
// answer (of this lock or one before), sent ahead of the answer; a lost frame whose place a copy
// of the last answer takes; another status in place of the answer (23: the date and time asked
// for before the data set is whole).
//
// The order of the frames, as a gateway expects them, is checked (verstoesse()): a frame comes
// only once the one before is answered (a second copy of that frame aside); user-data frames are
// numbered from 1 on, one after the other, and the fingerprint frames go on with the numbers
// after the last of them once all users are in; the date-and-time frame comes once every user
// and the whole record stream are in (a whole record for every fingerprint user, nothing after
// them), unless the gateway asked for it itself (23). The gateway answers such a frame all the
// same, as it comes.
//
// Timing: answers at once, or each `setAntwortMs(ms)` later (through Wait::ms, so the tests' time
// scale shortens it).
//
// The log: protokoll() every frame taken from the PC, deciphered and checked; antworten() the
// status and number of every answer sent.
class Netzsimulator : public QObject {
    Q_OBJECT
public:
    struct Antwort {
        int status = 0;
        int nummer = 0;
    };

    explicit Netzsimulator(QObject* parent = nullptr);

    SimGateway& gateway() { return m_gateway; }
    void eingreifen(const SimNetzEingriff& e) { m_eingriffe.append(e); }
    void setAntwortMs(int ms) { m_antwortMs = ms; }

    const QList<SimNetzRahmen>& protokoll() const { return m_protokoll; }
    QList<int> typen() const;
    QList<SimNetzRahmen> fehlerhafte() const;
    const QList<Antwort>& antworten() const { return m_antworten; }
    QList<int> stati() const;
    // Frames that came out of order, each with what was wrong.
    const QStringList& verstoesse() const { return m_verstoesse; }
    // Answers still waiting for their time.
    bool wartet() const { return m_ausstehend > 0; }
    int fremdeBytes() const { return m_entstopfer.fremdeBytes(); }

    // The PC's bytes as they come off the wire.
    void vomPc(const QByteArray& bytes);
    // An answer now, unasked: the last frame's header with `status` and `nummer`.
    void melden(quint8 status, int nummer);
    // The last frame's header (positions 0..32) with `status` at 27 and `nummer` at 1.
    QByteArray statusRahmen(quint8 status, int nummer) const;
    // History block `block` of the gateway's history (12, or 13 for the last) on the header
    // `kopf` (positions 0..31 of the request it answers), as built, not sent.
    QByteArray historienantwort(int block, const QByteArray& kopf) const;
    // A reply built by hand (positions 0..L) now: with a checksum at L-1, history replies (12, 13)
    // as they stand.
    void senden(const QByteArray& rahmen) { ausgeben(rahmen, 0); }

    // A long reply of positions 0..L (L = rahmen.size() - 1) on the wire: STX, the length field,
    // the checksum over 0..L-2 at L-1 (off by one with `summeFalsch`), stuffed from position 1 on.
    static QByteArray antwortDraht(QByteArray rahmen, bool summeFalsch = false);

signals:
    void zumPc(const QByteArray& bytes);
    void empfangen(const SimNetzRahmen& rahmen);

private:
    void nehmen(const SimNetzRahmen& r);
    // The answers to a good frame: (frame, delay in ms) pairs.
    QList<QByteArray> beantworten(const SimNetzRahmen& r);
    QByteArray historienblock(int block);
    void ausgeben(const QByteArray& rahmen, int ms, bool summeFalsch = false);
    bool eingriff(int typ, SimNetzEingriff& wirkt);
    void folgePruefen(const SimNetzRahmen& r);
    // Every user in, and a whole record for every fingerprint user in the record stream.
    bool benutzerVollstaendig() const;
    bool fingerabdrueckeVollstaendig() const;

    SimGateway m_gateway;
    QList<SimNetzEingriff> m_eingriffe;
    // Where a network frame ends: its header (28 bytes) tells.
    SimStopfleser m_entstopfer{[](const QByteArray& bisher) {
        if (bisher.size() < 28)
            return SimStopfleser::Ende{};
        const int letzte = SimNetzRahmen::letztePosition(bisher);
        if (letzte < 0)
            return SimStopfleser::Ende{-1, QStringLiteral("no network frame header")};
        return SimStopfleser::Ende{letzte, {}};
    }};
    QList<SimNetzRahmen> m_protokoll;
    QList<Antwort> m_antworten;
    QByteArray m_letzteAntwort;  // the last answer sent, as built
    QList<QByteArray> m_alleAntworten; // every answer sent, as built, the last one last
    bool m_uhrzeitErbeten = false; // its answer to the frame before asked for the date and time
    QByteArray m_vorigerRahmen;  // the last good frame, as on the wire
    int m_vorigerTyp = -1;
    int m_vorigeNummer = 0;
    QStringList m_verstoesse;
    QByteArray m_kopf = QByteArray(32, '\0'); // header of the last good frame
    int m_antwortMs = 0;
    int m_ausstehend = 0;
};
