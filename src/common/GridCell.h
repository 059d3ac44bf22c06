#pragma once

#include <QColor>
#include <QString>

// One cell of a GridModel. Colours are stored as QRgb; 0 (fully transparent) means "not set": the
// cell then shows the grid's default for its kind (fixed or scrollable). Zero font size and zero
// alignment likewise mean the grid's font size and the column's alignment.
struct GridCell {
    QString text;
    QRgb fore = 0;
    QRgb back = 0;
    int picture = 0;          // picture value, 0 = none (see GridModel::setPictureImage)
    quint16 alignment = 0;    // Qt::Alignment flags
    quint8 fontSize = 0;      // points
    bool bold = false;
    bool underline = false;
};
