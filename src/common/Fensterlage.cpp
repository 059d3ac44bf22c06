/*
 * Centres a window's frame over another's, then moves it into the free area of that screen,
 * aligned to its top left edge when the window is larger than that area.
 */
#include "common/Fensterlage.h"

#include <QScreen>
#include <QWidget>

namespace Fensterlage {

void zentrieren(QWidget& fenster, const QWidget& ueber)
{
    QRect r = fenster.frameGeometry();
    r.moveCenter(ueber.frameGeometry().center());
    if (const QScreen* s = ueber.screen()) {
        const QRect frei = s->availableGeometry();
        r.moveLeft(qBound(frei.left(), r.left(), std::max(frei.left(), frei.right() - r.width() + 1)));
        r.moveTop(qBound(frei.top(), r.top(), std::max(frei.top(), frei.bottom() - r.height() + 1)));
    }
    fenster.move(r.topLeft());
}

} // namespace Fensterlage
