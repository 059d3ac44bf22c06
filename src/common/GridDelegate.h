#pragma once

#include <QAbstractItemDelegate>
#include <QFont>
#include <QHash>
#include <QRect>
#include <QSize>
#include <QString>

class GridModel;
class QWidget;

// Paints the cells of a GridView and of its fixed overlays straight from the GridModel: own or
// default background, the picture centred at the top, the text in the cell's font, colour and
// alignment, the highlighted selection and the focus frame of the current cell. A text the cell
// cannot hold (one line of it too wide, or wrapped lines too many) is drawn on one line ending in
// an ellipsis, and its tooltip shows it whole (any other cell shows its column's tooltip, if the
// column has one); trailing blanks are not drawn, nor leading ones of a centred text. Part of
// GridView.
class GridDelegate : public QAbstractItemDelegate {
public:
    GridDelegate(const GridModel& model, const QWidget& fontSource, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // What a cell's text looks like in `cellRect`: the text as drawn, where and how, and whether
    // it had to be shortened.
    struct Text {
        QRect rect;
        int flags = 0;
        QString shown;
        bool cut = false;
    };
    Text text(int r, int c, const QRect& cellRect, const QFont& font) const;

private:
    const QFont& fontFor(int points, bool bold, bool underline) const;

    // How a text that needed measuring is shown, by text, font, room and flags.
    struct Kuerzung {
        struct Schluessel {
            QString text;
            QString font;
            QSize groesse;
            int flags;
            bool operator==(const Schluessel&) const = default;
            friend size_t qHash(const Schluessel& k, size_t seed)
            {
                return qHashMulti(seed, k.text, k.font, k.groesse.width(), k.groesse.height(), k.flags);
            }
        };
        QString shown;
        bool einzeilig = false;
    };

    const GridModel& m_model;
    const QWidget& m_fontSource;
    mutable QHash<quint32, QFont> m_fonts;
    mutable QFont m_fontsFor; // the grid font the cache was built from
    mutable QHash<Kuerzung::Schluessel, Kuerzung> m_kuerzungen;
};
