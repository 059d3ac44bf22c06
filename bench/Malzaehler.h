#pragma once

// Counts the paints of a widget (install it as the event filter of a grid's viewport), so a
// benchmark can wait until what it changed has been drawn.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

class Malzaehler : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    // Runs the event loop until the next paint; false when none came.
    bool abwarten()
    {
        const int vorher = paints;
        for (int i = 0; i < 1000 && paints == vorher; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return paints > vorher;
    }
};
