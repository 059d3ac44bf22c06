#include "common/Fensterreihe.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

// A window of its own (no popup menu, tooltip or splash screen).
bool fenster(const QWidget* w)
{
    return w->isWindow() && (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog);
}

// The window the widget `w` belongs to: a popup (a menu, a list that drops down) belongs to the
// window of the widget that opened it.
QWidget* fensterVon(QWidget* w)
{
    QWidget* f = w->window();
    while (f && !fenster(f) && f->parentWidget())
        f = f->parentWidget()->window();
    return f && fenster(f) ? f : nullptr;
}

} // namespace

Fensterreihe::Fensterreihe(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
}

Fensterreihe::~Fensterreihe()
{
    qApp->removeEventFilter(this);
}

bool Fensterreihe::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (!objekt->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(objekt);
    QWidget* w = nullptr;
    switch (ereignis->type()) {
    case QEvent::Show:
    case QEvent::WindowActivate:
        if (fenster(widget))
            w = widget;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        w = fensterVon(widget);
        break;
    default: break;
    }
    if (w && (m_folge.empty() || m_folge.front() != w)) {
        std::erase_if(m_folge, [w](const QPointer<QWidget>& p) { return p.isNull() || p == w; });
        m_folge.insert(m_folge.begin(), w);
    }
    return false;
}

QWidget* Fensterreihe::vorderstes()
{
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    std::erase_if(m_folge, [](const QPointer<QWidget>& p) { return p.isNull(); });
    const auto gezeigt = std::find_if(m_folge.begin(), m_folge.end(), [](const QPointer<QWidget>& p) { return p->isVisible(); });
    return gezeigt == m_folge.end() ? nullptr : gezeigt->data();
}
