#include "common/Boxvorrang.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

Boxvorrang::Boxvorrang(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

Boxvorrang::~Boxvorrang()
{
    qApp->removeEventFilter(this);
}

void Boxvorrang::setBox(QWidget* box)
{
    m_box = box;
}

bool Boxvorrang::eventFilter(QObject* objekt, QEvent* ereignis)
{
    const QEvent::Type art = ereignis->type();
    if ((art != QEvent::Show && art != QEvent::ZOrderChange && art != QEvent::WindowActivate) || !m_box ||
        !m_box->isVisible() || objekt == m_box || !objekt->isWidgetType())
        return false;
    const auto* w = static_cast<QWidget*>(objekt);
    if (!w->isWindow() || (w->windowType() != Qt::Window && w->windowType() != Qt::Dialog))
        return false; // a menu, a list that drops down, a tooltip: they belong to their window
    // Once the window is up: it is mapped, raised or activated after this event.
    if (!m_geplant) {
        m_geplant = true;
        QMetaObject::invokeMethod(this, [this] { nachVorn(); }, Qt::QueuedConnection);
    }
    return false;
}

void Boxvorrang::zurueckgeben(QWidget& fenster)
{
    if (!fenster.isVisible())
        return;
    fenster.raise();
    fenster.activateWindow();
}

void Boxvorrang::nachVorn()
{
    m_geplant = false;
    if (!m_box || !m_box->isVisible())
        return;
    m_box->raise();
    m_box->activateWindow();
}
