#include "common/GridDelegate.h"

#include "common/GridModel.h"
#include "common/Woertlich.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QPalette>
#include <QWidget>

namespace {
constexpr int TextMargin = 2; // pixels between a cell's edge and its text
}

GridDelegate::GridDelegate(const GridModel& model, const QWidget& fontSource, QObject* parent)
    : QAbstractItemDelegate(parent), m_model(model), m_fontSource(fontSource)
{
}

const QFont& GridDelegate::fontFor(int points, bool bold, bool underline) const
{
    if (m_fontsFor != m_fontSource.font()) {
        m_fonts.clear();
        m_fontsFor = m_fontSource.font();
    }
    const quint32 key = quint32(points) | (bold ? 0x100u : 0u) | (underline ? 0x200u : 0u);
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        QFont f = m_fontsFor;
        if (points > 0)
            f.setPointSize(points);
        f.setBold(bold);
        f.setUnderline(underline);
        it = m_fonts.insert(key, f);
    }
    return *it;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int r = index.row();
    const int c = index.column();
    const GridCell& cell = m_model.cell(r, c);
    const QRect rect = option.rect;
    const bool fixed = m_model.isFixed(r, c);
    const bool current = !fixed && r == m_model.currentRow() && c == m_model.currentCol();
    const bool highlighted = !fixed && !current && m_model.isSelected(r, c);
    const QPalette& pal = m_fontSource.palette();

    QColor back;
    QColor fore;
    if (highlighted) {
        back = pal.color(QPalette::Active, QPalette::Highlight);
        fore = pal.color(QPalette::Active, QPalette::HighlightedText);
    } else {
        back = m_model.effectiveBackColor(r, c);
        fore = m_model.effectiveForeColor(r, c);
    }
    painter->fillRect(rect, back);

    if (cell.picture) {
        const QPixmap pm = m_model.pictureImage(cell.picture);
        if (!pm.isNull()) {
            const QSize size = pm.deviceIndependentSize().toSize();
            const QPoint at(rect.left() + (rect.width() - size.width()) / 2, rect.top());
            const bool clip = size.width() > rect.width() || size.height() > rect.height();
            if (clip) {
                painter->save();
                painter->setClipRect(rect);
            }
            painter->drawPixmap(at, pm);
            if (clip)
                painter->restore();
        }
    }

    if (!cell.text.isEmpty()) {
        const QFont& font = fontFor(cell.fontSize, cell.bold, cell.underline);
        painter->setFont(font);
        painter->setPen(fore);
        const Text t = text(r, c, rect, font);
        painter->drawText(t.rect, t.flags, t.shown);
    }

    if (current) {
        QPen pen(fore, 1, Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {}; // sizes come from the model's twips, never from the contents
}

GridDelegate::Text GridDelegate::text(int r, int c, const QRect& cellRect, const QFont& font) const
{
    Text t;
    t.rect = cellRect.adjusted(TextMargin, 0, -TextMargin, 0);
    t.flags = int(m_model.effectiveAlignment(r, c));
    QString s = m_model.cell(r, c).text;
    // Blanks at the end are never seen; drawn, they would push a centred text off its centre, and
    // so would blanks before a centred text (the lock numbers " 1" to " 200").
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    if (t.flags & Qt::AlignHCenter)
        while (s.startsWith(QLatin1Char(' ')))
            s.remove(0, 1);
    const bool zeilen = s.contains(QLatin1Char('\r'));
    if (zeilen)
        s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (m_model.wordWrap())
        t.flags |= Qt::TextWordWrap;
    t.shown = s;
    if (zeilen)
        return t;
    const QFontMetrics fm(font);
    if (fm.height() <= t.rect.height() && fm.horizontalAdvance(s) <= t.rect.width())
        return t; // one line that fits: the common case, measured cheaply

    // The rest is measured once per text, font and cell size: a grid repaints the same cells
    // many times (the pointer cross), and a wrapped text is slow to measure.
    const Kuerzung::Schluessel schluessel{s, font.key(), t.rect.size(), t.flags};
    auto it = m_kuerzungen.find(schluessel);
    if (it == m_kuerzungen.end()) {
        if (m_kuerzungen.size() > 4096)
            m_kuerzungen.clear();
        Kuerzung k;
        const QRect noetig = fm.boundingRect(t.rect, t.flags, s);
        if (noetig.width() > t.rect.width() || noetig.height() > t.rect.height()) {
            // A text the cell cannot hold is shown on one line, shortened with an ellipsis, never
            // cut off at the cell's edge; its tooltip shows it whole.
            k.einzeilig = true;
            k.shown = fm.elidedText(s, Qt::ElideRight, t.rect.width());
        } else {
            k.shown = s;
        }
        it = m_kuerzungen.insert(schluessel, k);
    }
    if (it->einzeilig)
        t.flags &= ~Qt::TextWordWrap;
    t.shown = it->shown;
    t.cut = t.shown != s;
    return t;
}

bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QAbstractItemDelegate::helpEvent(event, view, option, index);
    const GridCell& cell = m_model.cell(index.row(), index.column());
    if (!cell.text.isEmpty() && text(index.row(), index.column(), option.rect, fontFor(cell.fontSize, cell.bold, cell.underline)).cut) {
        QToolTip::showText(event->globalPos(), Woertlich::tooltip(cell.text.trimmed()), view);
        return true;
    }
    if (const QString spalte = m_model.colToolTip(index.column()); !spalte.isEmpty()) {
        QToolTip::showText(event->globalPos(), Woertlich::tooltip(spalte), view);
        return true;
    }
    QToolTip::hideText();
    return true;
}
