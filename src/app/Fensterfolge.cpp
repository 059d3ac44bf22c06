#include "app/Fensterfolge.h"

#include <QWidget>

namespace {

// How often, and how far apart, a window is asked to become the active one. Qt learns late that
// another program took the focus: under X it waits 100 ms after losing it for a focus of its own
// before it calls its window inactive. The requests lie further apart than that, so that from the
// second on the window's state is the display's.
constexpr int AktivierenVersuche = 5;
constexpr int AktivierenAbstandMs = 150;

void hervorholen(QWidget* w)
{
    if (w->isMinimized())
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->raise();
}

} // namespace

Fensterfolge::Fensterfolge(QObject* parent) : QObject(parent)
{
    m_nochmal.setSingleShot(true);
    connect(&m_nochmal, &QTimer::timeout, this, &Fensterfolge::aktivieren);
}

void Fensterfolge::nachVorn()
{
    QWidget* w = vorderstes();
    if (!w)
        return;
    if (w->isModal() && w->parentWidget())
        hervorholen(w->parentWidget()->window());
    hervorholen(w);
    m_ziel = w;
    m_versuche = 0;
    aktivieren();
}

void Fensterfolge::aktivieren()
{
    if (!m_ziel || !m_ziel->isVisible())
        return;
    // The first request goes out whatever Qt believes: a window it still calls active may have
    // lost the focus a moment ago.
    if (m_versuche > 0 && m_ziel->isActiveWindow())
        return;
    // Under X a request is refused when its time is older than the focus the desktop gave another
    // program meanwhile; the program learns the current time from the answer to its request, so
    // the next request is granted.
    m_ziel->activateWindow();
    if (++m_versuche < AktivierenVersuche)
        m_nochmal.start(AktivierenAbstandMs);
}
