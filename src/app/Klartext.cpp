#include "app/Klartext.h"

#include "common/Woertlich.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QTextDocument>
#include <QToolTip>

Klartext::Klartext(QObject* parent) : QObject(parent)
{
    qApp->installEventFilter(this);
    // Labels made before this object: the ones made later are set when they are first shown.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->inherits("QTipLabel") && l->textFormat() == Qt::AutoText)
            l->setTextFormat(Qt::PlainText);
}

Klartext::~Klartext()
{
    qApp->removeEventFilter(this);
}

bool Klartext::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // A label left at the automatic format (the tooltip's own label shows what
        // Woertlich::tooltip gave).
        if (auto* l = qobject_cast<QLabel*>(watched); l && !l->inherits("QTipLabel") && l->textFormat() == Qt::AutoText)
            l->setTextFormat(Qt::PlainText);
        break;
    case QEvent::ToolTip: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->toolTip().isEmpty() || !Qt::mightBeRichText(w->toolTip()))
            break; // no own tooltip (an item view's comes from its model), or plain anyway
        const auto* hilfe = static_cast<QHelpEvent*>(event);
        QToolTip::showText(hilfe->globalPos(), Woertlich::tooltip(w->toolTip()), w, QRect(), w->toolTipDuration());
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
