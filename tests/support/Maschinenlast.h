#pragma once

#include <QObject>
#include <QRandomGenerator>
#include <QSet>

// A busy machine, made on purpose, so that a test whose shrunk wait runs against the machine fails
// at once rather than one run in fifty beside a build. Set in the environment of a test run:
//   ZEV_TEST_ERSTES_MALEN_MS=ms   the first paint of each window takes that many milliseconds more,
//                                 as it does on a loaded machine;
//   ZEV_TEST_STOCKEN=ms/n         about one timer event in n finds the program stalled for ms (the
//                                 machine runs other work meanwhile);
//   ZEV_TEST_LAST_ZEIGEN          names each stall on standard error.
// Watches the application's events from its making when either is set (an()).
class Maschinenlast : public QObject {
public:
    Maschinenlast();
    bool an() const { return m_malenMs > 0 || (m_stockenMs > 0 && m_stockenJe > 0); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void stocken(unsigned ms, const char* wo, QObject* o);

    unsigned m_malenMs = 0;
    unsigned m_stockenMs = 0;
    unsigned m_stockenJe = 0;
    bool m_zeigen = false;
    QSet<QObject*> m_gemalt;
    QRandomGenerator m_zufall;
};
