#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QHash>

class GridModel;
class QWidget;

// Paints the cells of a GridView and of its fixed overlays straight from the GridModel: own or
// default background, the picture centred at the top, the text in the cell's font, colour and
// alignment, the highlighted selection and the focus frame of the current cell. Part of GridView.
class GridDelegate : public QAbstractItemDelegate {
public:
    GridDelegate(const GridModel& model, const QWidget& fontSource, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QFont& fontFor(int points, bool bold, bool underline) const;

    const GridModel& m_model;
    const QWidget& m_fontSource;
    mutable QHash<quint32, QFont> m_fonts;
    mutable QFont m_fontsFor; // the grid font the cache was built from
};
