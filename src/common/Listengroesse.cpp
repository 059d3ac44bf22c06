/*
 * Widens and heightens a list to fit all items, check box included, then caps its size and place
 * at its parent's inner rect.
 */
#include "common/Listengroesse.h"

#include <QListWidget>
#include <QStyle>

namespace Listengroesse {

void anpassen(QListWidget& liste)
{
    const int rahmen = 2 * liste.frameWidth();
    int breite = liste.sizeHintForColumn(0) + rahmen + 4;
    // A check list's box stands before the text.
    for (int i = 0; i < liste.count(); ++i) {
        if (liste.item(i)->flags() & Qt::ItemIsUserCheckable) {
            breite += liste.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
            break;
        }
    }
    QRect r = liste.geometry();
    r.setWidth(std::max(r.width(), breite));
    // The height assumes every row is as high as row 0: 5 rows of 20 with frame width 2 give 104.
    r.setHeight(std::max(r.height(), liste.count() * liste.sizeHintForRow(0) + rahmen));
    if (const QWidget* fenster = liste.parentWidget()) {
        const QRect innen = fenster->rect();
        r.setHeight(std::min(r.height(), innen.height()));
        r.setWidth(std::min(r.width(), innen.width()));
        // The size is capped first, so pulling the right and bottom edges back inside keeps the
        // capped size.
        r.moveRight(std::min(r.right(), innen.right()));
        r.moveBottom(std::min(r.bottom(), innen.bottom()));
    }
    liste.setGeometry(r);
    liste.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace Listengroesse
