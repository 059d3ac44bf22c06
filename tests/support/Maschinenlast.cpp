/*
 * Slows the test program down on purpose, as the environment asks. The constructor reads the
 * settings and installs the filter on the application only when a setting is on. The filter then
 * sleeps once at each window's first paint, and at a random one of about n timer events.
 */
#include "support/Maschinenlast.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>
#include <QTimer>
#include <QWidget>

// Seeded with the process id, so each run stalls at different timer events.
Maschinenlast::Maschinenlast() : m_zufall(quint32(QCoreApplication::applicationPid()))
{
    bool zahl = false;
    const int malen = qEnvironmentVariableIntValue("ZEV_TEST_ERSTES_MALEN_MS", &zahl);
    m_malenMs = zahl && malen > 0 ? unsigned(malen) : 0;
    const QList<QByteArray> stocken = qgetenv("ZEV_TEST_STOCKEN").split('/');
    // Any other form, such as "200" or "200/5/1", leaves the timer events unstalled.
    if (stocken.size() == 2) {
        m_stockenMs = stocken[0].toUInt();
        m_stockenJe = stocken[1].toUInt();
    }
    m_zeigen = qEnvironmentVariableIsSet("ZEV_TEST_LAST_ZEIGEN");
    if (an())
        QCoreApplication::instance()->installEventFilter(this);
}

bool Maschinenlast::eventFilter(QObject* o, QEvent* e)
{
    if (m_malenMs > 0 && e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() &&
        !m_gemalt.contains(o)) {
        m_gemalt.insert(o);
        // A destroyed window is forgotten, so a new object at the same address gets its
        // first-paint stall again.
        connect(o, &QObject::destroyed, this, [this, o] { m_gemalt.remove(o); });
        stocken(m_malenMs, "the first paint", o);
    } else if (m_stockenJe > 0 && e->type() == QEvent::Timer && m_zufall.bounded(m_stockenJe) == 0) {
        stocken(m_stockenMs, "a tick", o);
    }
    // Events are only delayed, never swallowed.
    return false;
}

void Maschinenlast::stocken(unsigned ms, const char* wo, QObject* o)
{
    if (m_zeigen) {
        const auto* timer = qobject_cast<QTimer*>(o);
        qWarning("stalled %u ms at %s of %s %s (of %s, every %d ms)", ms, wo, o->metaObject()->className(),
                 qPrintable(o->objectName()), o->parent() ? o->parent()->metaObject()->className() : "nothing",
                 timer ? timer->interval() : -1);
    }
    QThread::msleep(ms);
}
