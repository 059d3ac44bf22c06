/*
 * Wraps the application's style and changes only how scroll bars are drawn. The bar is drawn
 * twice: first without its thumb, then the thumb alone with a palette whose button colour is
 * darkened in each colour group.
 */
#include "common/GridScrollStyle.h"

#include <QStyleOptionSlider>

GridScrollStyle::GridScrollStyle(QObject* parent) : QProxyStyle()
{
    // Set separately, so the style is owned by, and deleted with, its parent.
    setParent(parent);
}

void GridScrollStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                         const QWidget* widget) const
{
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Groove and arrows as the desktop draws them, then the thumb over them in a darker colour.
    QStyleOptionSlider rest = *bar;
    rest.subControls &= ~SC_ScrollBarSlider;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
    if (!(bar->subControls & SC_ScrollBarSlider))
        return;
    QStyleOptionSlider daumen = *bar;
    daumen.subControls = SC_ScrollBarSlider;
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        daumen.palette.setColor(g, QPalette::Button, bar->palette.color(g, QPalette::Button).darker(135));
    QProxyStyle::drawComplexControl(control, &daumen, painter, widget);
}
