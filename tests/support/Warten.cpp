#include "support/Warten.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

void fensterGemalt()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            (void)QTest::qWaitForWindowExposed(w, 10000);
    QCoreApplication::processEvents();
}

void ereignisschleifeZuruecksetzen()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

int endstatus(const std::function<void()>& ende)
{
    QTimer frist;
    frist.setSingleShot(true);
    QObject::connect(&frist, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    frist.start(10000);
    QTimer::singleShot(0, ende);
    return QCoreApplication::exec();
}
