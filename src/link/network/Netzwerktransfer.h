#pragma once

#include "common/Frist.h"
#include "link/frames/BlockCipher.h"
#include "link/network/Netzwerkrahmen.h"
#include "link/frames/Rahmenzustand.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QTimer>

#include <array>
#include <deque>

class BatchView;
class Adapteranschluss;
class Historienlesung;
class NetzBatchView;
class Rahmenempfaenger;
class SerialLink;
struct Funkauftrag;
struct Historienzustand;
struct Kontext;
struct Netzwerkzustand;
struct Programmierdaten;

// The network transfer to a gateway: sends one network frame at a time with its pacing,
// encipherment and retries (NetzwFrame_Senden), and evaluates each reply of the gateway
// (NetzwAntwort_Auswerten) to send the next user-data, fingerprint or date-and-time frame, store
// history blocks, wait while the gateway is busy, and mark the lock's batch row and move the
// batch on when the gateway reports the lock programmed or failed.
//
// The road of one lock: the batch step sends the first user-data frame (NetzwDaten_Senden(0, n))
// or the history start (NetzwHistorie_Anfordern(10)); the sender waits for the reply, the
// long-frame receiver takes it, and Timer3 runs the dispatcher once per reply (it stops the
// timer first; the sender, the long wait or the receiver start it again).
//
//   programming: 20 next user-data frame ... 21 fingerprint frames (22 each) or the date-and-time
//                frame; 23 the date-and-time frame (users or fingerprints still unsent are named
//                in the row when the gateway confirms); 32 done (">>"), 255 failed ("#"); 31
//                busy: wait up to about an hour for the gateway's later reply.
//   history:     11 the gateway reads the lock: wait as for 31; 12 a block: stored, the next
//                one asked for; 13 the last block: stored, the row marked "<<" ("#" when the
//                history file could not be written), then the same lock programmed
//                (Hist_Modus 255) or the next row read.
//
// A reply is taken only when it answers the frame that waits for its reply (antwortNehmen, asked
// by the long-frame receiver before it takes a reply): the history statuses answer a history
// request, a block only when it is the block that comes next; the programming statuses the very
// frame of the data set that went out last, by its number, and only where that frame stands in
// the transfer (all users taken after the last user-data frame, programmed after the date-and-time
// frame); 11, 31 and 255 answer a history request whatever their number, a frame of the data set
// only by its number. A reply whose bytes 6..9 name another lock (neither zeros nor the gateway's
// own address) is not the lock's. Any other reply - a second copy, a reply to an earlier frame or to another lock - is
// logged and changes nothing: the frame keeps its time-out and every attempt it has left, and the
// receiver takes the next reply whenever it comes. A busy reply (11, 31) leaves its frame waiting:
// the receiver listens on from the moment it is taken, and a reply right behind it is taken too
// and evaluated after it, as a later one is.
//
// The road never holds the program: every pause, time-out and wait of it is a Frist, which ticks
// on whatever event loop runs. A message box that is open meanwhile (the program's end asking
// whether to stop the batch, say) holds up no frame, no retry and no next row.
//
// A lock is given up, its row marked "#" and the batch moved on (after the last row the batch
// shows its end) when its frame cannot be built (the operator is told why), when the port cannot
// be opened (text 286), when the gateway leaves a frame unanswered through all its attempts or
// stays busy or silent through the whole long wait (text GatewayAntwortetNicht in the row, or
// GatewayAntwortPasstNicht when every attempt of the frame drew replies that answered nothing and
// none passed in silence; a stray reply during some attempts is no cause). Stop in the batch
// window ends the long wait at once: the row is marked "#" with GatewayBelegtAngehalten and the
// batch stops. An adapter unplugged during a lock's job stops the batch (Adapter_Verloren).
class Netzwerktransfer : public QObject {
    Q_OBJECT
public:
    // How one frame went.
    enum class Sendeergebnis {
        Beantwortet,      // a reply was taken (Timer3 started)
        KeineAntwort,     // no good reply after the last attempt
        PortFehlt,        // the port could not be opened or written: nothing (more) went out
        NichtVerschluesselt, // the cipher failed: nothing went out
        Beendet,          // the program is ending
    };

    // `aktivKey`: the key of the station that serves the lock; read at every send, never kept.
    Netzwerktransfer(Kontext& k, Rahmenzustand& z, Netzwerkzustand& n, Programmierdaten& d, Funkauftrag& a,
                     Historienzustand& h, Historienlesung& historie, SerialLink& port, BlockCipher& cipher,
                     const BlockCipher::Key& aktivKey, QObject* parent = nullptr);

    // The receiver starts the dispatcher for the replies it hands on at once (12, 13, 255), and
    // tells of every reply taken, for which the sender or the long wait may wait.
    void empfangen(Rahmenempfaenger& empfaenger);
    // The same, and a lost adapter port ends the running job (Adapter_Verloren).
    void verbinden(Adapteranschluss& funk);

    // The adapter's port was lost while a lock's network job ran: the job ends at once (a frame
    // waiting for its reply is not sent again), its row is marked failed, the batch is stopped
    // and the operator is told (text AdapterGetrennt). Nothing happens while no job runs.
    void Adapter_Verloren();

    // The operator has stopped the batch: a busy gateway's long wait ends at once, and its lock is
    // given up (the batch calls this once it says that it stops).
    void stapelAngehalten();

    // The batch window's views; nullptr while there is none.
    void setBatchView(BatchView* view) { m_F91 = view; }
    void setNetzBatchView(NetzBatchView* view) { m_F91netz = view; }

    Netzwerkrahmen& rahmen() { return m_rahmen; }

    // Builds and sends the first user-data frame of a lock with `n` user entries (modus 0) or the
    // next one (modus 1); any other mode does nothing.
    void NetzwDaten_Senden(quint8 modus, int n = 0);
    void NetzwFingerprint_Senden();
    void NetzwUhrzeit_Senden();
    // Type 10 (start) or 12 (next block).
    void NetzwHistorie_Anfordern(quint8 typ);

    // Sends the frame in TxBuf, bytes 0..L (0..48 for a history start), after enciphering its
    // payload once: the port (re)opened, byte 0, a pause of two 1 ms ticks, then the rest with
    // byte stuffing (a 0x00 after every 0x02 from position 2 on) and a short pause before every
    // 128th byte from position 160 on. The receive mode and the reply flag are set before the
    // first byte. Then it waits up to `timeoutMs` (at least 4000) for a good reply, and sends the
    // same bytes again up to `wiederholungen` times. It returns when the first attempt is on its
    // way (or could not start); how the frame went is taken up once that is known (gesendet).
    void NetzwFrame_Senden(int L, bool antwortErwartet, int timeoutMs, int wiederholungen);
    // Waits for a later reply: up to periods + 1 periods. When one is taken Timer3 starts at
    // 100 ms; otherwise the lock is given up (belegtBeendet).
    void NetzwAntwort_Warten(int periodeMs, int perioden);
    // Evaluates the reply taken last (once); run by Timer3.
    void NetzwAntwort_Auswerten();

    // Whether the long reply `antwort` is taken: true when it answers the frame that waits for its
    // reply, which is then answered (no second reply is taken for it) and the dispatcher evaluates
    // this reply. Any other reply is logged and changes nothing. The receiver asks it (empfangen).
    bool antwortNehmen(const Puffer& antwort);

    // Runs the dispatcher, started at 10 ms by the sender and the receiver, at 100 ms after the
    // long wait.
    QTimer Timer3;

    // The nominal waits (the tests' time scale shortens them).
    static constexpr int AntwortZeitMs = 3000;  // user-data, fingerprint, date-and-time frames
    static constexpr int HistorieZeitMs = 8000; // history requests
    static constexpr int MindestZeitMs = 4000;
    static constexpr int Wiederholungen = 4;
    static constexpr int BelegtPeriodeMs = 2000;
    static constexpr int BelegtPerioden = 1800;

private:
    void bauenUndSenden(const Netzwerkrahmen::Bau& bau, int timeoutMs);
    // How the frame went: the reply is evaluated (Timer3), or the lock is given up.
    void gesendet(Sendeergebnis ergebnis);
    // The frame went out no further or got no reply: none is awaited any more.
    void aufgegeben(Sendeergebnis ergebnis);
    // One attempt of the frame: the flags set and byte 0 out, then the rest after its pause.
    void versuchen();
    // The attempt's next part, then the pause before the one after it, or the wait for the reply.
    void teilSenden();
    // The attempt's wait is over: the reply taken, the next attempt, or none left.
    void versuchBeendet();
    // The long wait is over: the reply taken, or the lock given up.
    void belegtBeendet();
    bool schreiben(const QByteArray& bytes);
    void fortschritt();
    void timer3Starten(int ms);
    // The lock of this row is over: row mark, phase line off, next row or the end display.
    void zeileBeenden(const QString& marke, const QString& text);
    void aufgeben(int text);
    void endeAnzeigen();
    // True when the reply answers the frame sent last. Busy (11, 31) and failed (255) answer any
    // frame; history blocks (12, 13) a history request, and only the block that comes next. The
    // others answer a frame of the lock's data set and carry its number at byte 1: 20 a user-data
    // frame, 21 the last one, 22 a fingerprint frame, 23 a user-data or fingerprint frame (the
    // gateway asks for the date and time), 32 the date-and-time frame.
    bool beantwortet(const Puffer& antwort) const;
    // True when the reply's bytes 6..9 name another lock than the one whose frame waits.
    bool anderesSchloss(const Puffer& antwort) const;
    // A reply that says the gateway is busy with the frame (11, 31): the frame still waits for
    // its reply.
    static bool belegt(const Puffer& antwort);
    // The gateway is busy with the frame: its reply is waited for up to about an hour. The lock is
    // given up when none comes, or at once when the operator stops the batch.
    void belegtWarten();
    // The operator has stopped the batch.
    bool angehalten() const;
    // The row's text when the gateway confirms the lock: programmed, or what it never took.
    QString programmiertText() const;
    // The lock given up because its frame got no reply it could take.
    void unbeantwortetAufgeben();
    void phase(const QString& text, bool blinkend);
    // False when the reading's file could not be written.
    bool historieSpeichern(const Puffer& antwort);
    void alleBenutzerGenommen();
    bool stapelLaeuft() const;
    // The job ended outside the dispatcher's control: the program ends, or the adapter was lost.
    bool unterbrochen() const;
    QString text(int n) const;

    Kontext& m_k;
    Rahmenzustand& m_z;
    Netzwerkzustand& m_n;
    Programmierdaten& m_d;
    Funkauftrag& m_a;
    Historienzustand& m_h;
    Historienlesung& m_historie;
    SerialLink& m_port;
    BlockCipher& m_cipher;
    const BlockCipher::Key& m_key;
    Netzwerkrahmen m_rahmen;
    BatchView* m_F91 = nullptr;
    NetzBatchView* m_F91netz = nullptr;
    bool m_imAuswerten = false;
    quint8 m_gesendetTyp = 0;            // the type (byte 27) of the last frame sent
    quint8 m_gesendetNr = 0;             // and its number (byte 1)
    std::array<quint8, 4> m_gesendetSchloss{}; // and its lock's address (bytes 6..9)
    bool m_wartet = false;    // that frame waits for its reply
    bool m_unpassend = false;   // the attempt under way drew a reply that answered nothing
    bool m_nurUnpassend = true; // every attempt of that frame that timed out drew such a reply
    // The replies taken, in order, until the dispatcher evaluates them: the reply to the frame,
    // or a busy reply (11, 31) and, once taken, the reply right behind it.
    std::deque<Puffer> m_antworten;
    bool m_laeuft = false;   // a lock's network job runs: from its first frame to its row's end
    bool m_verloren = false; // the adapter was lost during that job
    // What the gateway's own request for the date and time (23) left unsent of the lock's data set.
    struct Offen {
        int benutzer = 0;
        int fingerabdruecke = 0;
    };
    Offen m_offen;
    // The frame under way: its parts on the wire, and its attempts.
    struct Sendung {
        bool antwortErwartet = true;
        int timeoutMs = 0;
        int wiederholungen = 0;
        int versuch = 0;
        QList<QByteArray> teile; // bytes 1..L, cut before every 128th byte from 160 on
        qsizetype teil = 0;      // the next part to go out
    };
    Sendung m_sendung;
    // The pauses of an attempt, the wait for its reply, the long wait of a busy gateway, and the
    // pause before a lock whose history was read is programmed.
    Frist m_frist;
};
