#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A wait on a time base of its own that does not hold its caller: starten() returns at once, and
// the wait's continuation runs once its condition holds. Its ticks come from a timer of whatever
// event loop runs, so a message box opened meanwhile (whose loop the box's caller waits in) holds
// nothing up; a wait of Wait, in contrast, cannot end before every loop nested in it has ended.
//
// As with Wait::onTimeBase, msTicks starts at 0 and grows by the nominal interval at every tick
// (the timer runs at the scaled interval), and the condition is tested at the start and at every
// tick; besides, pruefen() tests it at once when something it waits for may have changed (a reply
// taken, a stop). Wait::abortAll() ends every running one at once. Under Wait's virtual time it
// runs as a wait of Wait does there: its ticks follow one another at once, and the continuation
// runs before starten() returns.
//
// One wait at a time: starting it again drops the one that runs, without its continuation.
class Frist : public QObject {
    Q_OBJECT
public:
    using Bedingung = std::function<bool(int msTicks)>;
    using Folge = std::function<void(int msTicks)>;

    explicit Frist(QObject* parent = nullptr);
    ~Frist() override;

    // Waits until `fertig` holds (or every wait is aborted), then runs `dann` with the ticks'
    // msTicks.
    void starten(int intervalMs, Bedingung fertig, Folge dann);
    // The protocol's pause as Wait::ticks counts it: over at the first tick that makes msTicks
    // exceed `limit`.
    void ticks(int intervalMs, int limit, Folge dann);
    // Tests the condition now; the continuation runs when it holds.
    void pruefen();
    // Ends the wait without its continuation.
    void anhalten();
    bool laeuft() const { return m_laeuft; }

    // Every running wait ends at once, with its continuation (Wait::abortAll).
    static void alleBeenden();

private:
    void tick();
    // Over: the continuation runs, after the wait has been cleared (it may start the next one).
    void beenden();

    QTimer m_timer;
    int m_schritt = 1;
    int m_msTicks = 0;
    Bedingung m_fertig;
    Folge m_dann;
    bool m_laeuft = false;
    quint64 m_lauf = 0; // counts every end and start: a wait stopped or replaced meanwhile
};
