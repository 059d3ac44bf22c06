#include "common/Vordergrund.h"

#include <QApplication>
#include <QWidget>

namespace Vordergrund {

void holen(QWidget& fenster)
{
    if (fenster.isMinimized())
        fenster.setWindowState(fenster.windowState() & ~Qt::WindowMinimized);
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
    // The desktop tells of the new focus only later; the box takes the active window as its own
    // at once.
    QApplication::setActiveWindow(&fenster);
}

} // namespace Vordergrund
