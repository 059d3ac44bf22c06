/*
 * Runs one wait at a time on a precise timer: starten() drops any running wait, stores its
 * condition and continuation, and tests the condition at once. Timer ticks go through tick(),
 * pruefen() and beenden(), and beenden() clears the wait before it runs the continuation. A list
 * of every live instance lets alleBeenden() test all running waits. The counter m_lauf changes at
 * each stop, which lets a loop notice that the wait it serves was stopped or replaced.
 */
#include "common/Frist.h"

#include "common/Wait.h"

#include <QList>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

// Every wait that exists, for abortAll.
QList<Frist*>& alle()
{
    static QList<Frist*> liste;
    return liste;
}

} // namespace

Frist::Frist(QObject* parent) : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Frist::tick);
    alle().append(this);
}

Frist::~Frist()
{
    alle().removeOne(this);
}

void Frist::starten(int intervalMs, Bedingung fertig, Folge dann)
{
    anhalten();
    // The generation after anhalten()'s increment; if a tick's work stops or restarts this wait,
    // m_lauf moves on and the loop returns without the continuation.
    const quint64 lauf = m_lauf;
    // An interval of zero or less becomes 1 ms, so msTicks still grows and the loop can end.
    m_schritt = intervalMs > 0 ? intervalMs : 1;
    m_msTicks = 0;
    m_fertig = std::move(fertig);
    m_dann = std::move(dann);
    if (Wait::aborted() || m_fertig(m_msTicks)) {
        beenden();
        return;
    }
    if (Wait::virtuelleZeit()) {
        // As a wait of Wait runs there: tick after tick at once, the continuation before we
        // return; unless what a tick delivered stopped or replaced this wait.
        const Bedingung bedingung = m_fertig;
        for (;;) {
            Wait::virtuellerTick();
            if (m_lauf != lauf)
                return;
            if (Wait::aborted() || bedingung(m_msTicks))
                break;
            m_msTicks += m_schritt;
        }
        beenden();
        return;
    }
    m_laeuft = true;
    m_timer.setInterval(Wait::ms(m_schritt));
    m_timer.start();
}

void Frist::ticks(int intervalMs, int limit, Folge dann)
{
    const int schritt = intervalMs > 0 ? intervalMs : 1;
    // Example: ticks(10, 30) tests msTicks 0, 10, 20 and 30 (all false), ends at 40, and passes 40
    // / 10 = 4 to `dann`.
    starten(schritt, [limit](int msTicks) { return msTicks > limit; },
            [schritt, dann = std::move(dann)](int msTicks) { dann(msTicks / schritt); });
}

void Frist::tick()
{
    if (!m_laeuft)
        return;
    m_msTicks += m_schritt;
    pruefen();
}

void Frist::pruefen()
{
    if (m_laeuft && (Wait::aborted() || m_fertig(m_msTicks)))
        beenden();
}

void Frist::anhalten()
{
    ++m_lauf;
    m_timer.stop();
    m_laeuft = false;
    m_fertig = nullptr;
    m_dann = nullptr;
}

void Frist::beenden()
{
    // The continuation is taken out first, so it can start a new wait without anhalten() wiping
    // that wait.
    Folge dann = std::exchange(m_dann, nullptr);
    const int msTicks = m_msTicks;
    anhalten();
    if (dann)
        dann(msTicks);
}

void Frist::alleBeenden()
{
    // A snapshot with guarded pointers, because a continuation may create or delete waits while
    // the loop runs.
    QList<QPointer<Frist>> laufend;
    for (Frist* f : alle())
        if (f->m_laeuft)
            laufend << f;
    for (const QPointer<Frist>& f : laufend)
        if (f)
            f->pruefen();
}
