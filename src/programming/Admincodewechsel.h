#pragma once

#include "link/frames/Rahmenergebnis.h"
#include "link/transfer/Codewechselantworten.h"
#include "programming/Programmierumgebung.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <optional>

class Codeeingabe;
class WarteBoxView;

// The admin-code change of a lock (from the transfer list) or of a keypad unit (from the
// attached-unit window), without widgets: the opener has set the target (Zieladresse), the radio
// channel (Sende_Kanal) and, for a keypad, the job "F20". The change runs on the radio link's
// events, one step per answer:
//
//   starten: the entries checked; the login (4) with the old code   -> waits for the login answer
//   login accepted: the code change (18) with the old and new code  -> waits for answer 18
//   answer 18: the dispatcher tells the operator the result; the change is over
//   cancelled while it waits (Abbruch_Anforderung, the program's end): the unit's end command (5)
//   at its next frame, run as a door job (Abgebrochen); the change ends as not done
//
// Each wait (for every login of a channel search its own) ends after Wartezeit at the latest. A unit that the station cannot reach (status 100)
// is searched on channels 1 to 12 when its channel record asks for it (or for a keypad), the wait
// box showing the channel; otherwise its channel record is marked and the next try searches.
// The change holds the radio from the login to its end; a keypad's move to the system channel
// after its change (40, 102, 41, 5) runs as a door job under the radio link's own end, with the
// door job's time-out (Funkauftrag::Antwortfrist_Ms) on each of its waits. Once the
// keypad confirms the move (41), its unit records get the system channel (einheitUmgezogen), so
// that its next code change and its door's programming find it there.
//
// What differs from the window's first form, so that nothing goes to a lock on wrong input and no
// later job is taken for a code change:
// - the entries are checked (six digits each, the repetition equal) before anything is sent;
// - a refused login is said, and no code change follows it;
// - every end clears the wait flag and where the change came from, so that the next job's login
//   answer is its own and the transfer list sends its channel selection (107) again;
// - a code change the lock does not answer is said (text 203); the wait box closes at every end;
// - a keypad's job "F22" ends with its change unless its move follows, and its move starts with
//   no channel search of a lock left set, so that nothing of it is taken for a later job.
class Admincodewechsel : public QObject, public Codewechselantworten {
    Q_OBJECT
public:
    static constexpr int Wartezeit = 36000; // ms for the login answer, and again for answer 18

    enum class Folge {
        Bleibt, // nothing went out: an entry is wrong, the radio is taken or the frame failed (said)
        Wartet, // the login went out: the change waits for the unit
    };

    explicit Admincodewechsel(Programmierumgebung& u, QObject* parent = nullptr);

    // The wait box of the channel search (nullptr: none).
    void setWarteBox(WarteBoxView* f18) { m_f18 = f18; }

    // OK of the window: checks the three entries (old code six digits: text 70; new code six
    // digits: text 141; repetition equal: text 140), takes the radio and sends the login.
    Folge starten(const Codeeingabe& alt, const Codeeingabe& neu, const Codeeingabe& wiederholung);
    // The operator gives up while the login waits: the change ends without a message; a late
    // answer of the unit is taken for nothing.
    void abbrechen();

    // True from the login until the change's end.
    bool laeuft() const { return m_zustand != Zustand::Ruht; }

    // --- Codewechselantworten
    bool wartet() const override { return laeuft(); }
    void Anmeldeantwort(const Puffer& antwort) override;
    void Codewechselantwort(const Puffer& antwort) override;
    void Statusmeldung(const Puffer& meldung) override;
    void Abgebrochen() override;
    void Einheit_Umgezogen(int kanal) override;

signals:
    // The login was accepted and the code change went out: the window closes, its opener is given
    // back; the change's end follows with answer 18.
    void angemeldet();
    // The change is over (not after abbrechen()): true when the unit took the new code.
    void beendet(bool geaendert);
    // The keypad whose code was changed has confirmed its move to the system channel `kanal`:
    // its unit records are to say so.
    void einheitUmgezogen(const std::array<quint8, 4>& adresse, int kanal);

private:
    enum class Zustand { Ruht, Anmeldung, Aenderung };

    void fristStarten();
    bool anmelden();
    void kanalSuchen();
    void fristAbgelaufen();
    void radioVerloren();
    // Everything of the change stopped and reset, the radio given back.
    void ende();
    // ende(), beendet(false), then the message `text` under the lock's title.
    void fehlschlag(int text, bool warnung = false);
    bool gesendet(Rahmenergebnis r);

    Programmierumgebung& m_u;
    WarteBoxView* m_f18 = nullptr;
    Zustand m_zustand = Zustand::Ruht;
    QTimer m_frist;
    // The keypad on its way to the system channel after its change (set while its move runs).
    std::optional<std::array<quint8, 4>> m_umzug;
};
