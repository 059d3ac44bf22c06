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
