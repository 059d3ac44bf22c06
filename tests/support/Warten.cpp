#include "support/Warten.h"

#include <QCoreApplication>
#include <QTimer>

void ereignisschleifeZuruecksetzen()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
