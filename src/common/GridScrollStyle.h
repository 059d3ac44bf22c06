#pragma once

#include <QProxyStyle>

// The style of a grid's scroll bars: the desktop's own, with the thumb drawn darker than its
// groove. The desktop style draws a light thumb on a grey groove, which over the grid's white
// cells reads the wrong way round (the grey part looks like the thumb). Part of GridView.
class GridScrollStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit GridScrollStyle(QObject* parent);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
