/*
 * Builds the editor windows' toolbars and draws their key pictures. anlegen makes one icon-only
 * action per key name, stores the name as the action's objectName and forwards a click as that
 * name. beschriften later looks the actions up by that objectName to set their tooltips from the
 * Kontext's text table. bild picks a drawing function by key name, and zeichnen renders it onto a
 * transparent pixmap at double size. The picture table and the Standard tooltip table match names
 * exactly, so a name spelled differently gets no picture and no tooltip.
 */
#include "common/Werkzeugleiste.h"

#include "common/Kontext.h"
#include "common/ZusatzTexte.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

#include <cmath>

namespace Werkzeugleiste {

namespace {

// Colours the pictures share: Tinte for outlines and letters, Papier for a sheet's face, and Blau,
// Gruen and Rot for accents.
const QColor Tinte(40, 48, 64);
const QColor Blau(36, 99, 178);
const QColor Gruen(40, 150, 70);
const QColor Rot(200, 40, 40);
const QColor Papier(250, 251, 253);

// A sheet of paper with its top-right corner folded.
void blatt(QPainter& p, const QRectF& r)
{
    // The fold is 30% of the width. For neu's sheet at (5, 3), 18 wide, e = 5.4, so the corner is
    // cut from (17.6, 3) to (23, 8.4).
    const qreal e = r.width() * 0.3;
    QPainterPath b;
    b.moveTo(r.topLeft());
    b.lineTo(r.right() - e, r.top());
    b.lineTo(r.right(), r.top() + e);
    b.lineTo(r.bottomRight());
    b.lineTo(r.bottomLeft());
    b.closeSubpath();
    p.setPen(QPen(Tinte, 1.2));
    p.setBrush(Papier);
    p.drawPath(b);
    // The folded-over triangle is drawn after the sheet in a darker grey, keeping the outline pen,
    // so it lies on top of the cut corner.
    p.setBrush(QColor(210, 216, 226));
    p.drawPolygon(QPolygonF({QPointF(r.right() - e, r.top()), QPointF(r.right() - e, r.top() + e), QPointF(r.right(), r.top() + e)}));
}

void neu(QPainter& p)
{
    blatt(p, QRectF(5, 3, 18, 24));
    // A spark in the corner: something new.
    p.setPen(QPen(QColor(214, 160, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF m(24, 23);
    // Four lines through the centre, at 0, 45, 90 and 135 degrees and each 12 long, form an
    // eight-pointed spark from (18, 17) to (30, 29), overlapping the sheet's lower right corner.
    for (int i = 0; i < 4; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(m + QPointF(6 * std::cos(a), 6 * std::sin(a)), m - QPointF(6 * std::cos(a), 6 * std::sin(a)));
    }
}

void initial(QPainter& p)
{
    // A rubber stamp pressing a mark on a door.
    p.setPen(QPen(Tinte, 1.2));
    // Door, knob, stamp handle and stamp block are drawn in that order, so each part covers the
    // one before it.
    p.setBrush(QColor(196, 170, 130));
    p.drawRect(QRectF(4, 12, 13, 18));
    p.setBrush(Tinte);
    p.drawEllipse(QPointF(14.5, 22), 1.2, 1.2);
    p.setBrush(QColor(150, 60, 40));
    p.drawRoundedRect(QRectF(20, 2, 6, 9), 2.5, 2.5);
    p.setBrush(QColor(120, 120, 130));
    p.drawRect(QRectF(17, 11, 12, 4));
    p.setPen(QPen(Rot, 2));
    p.setBrush(Qt::NoBrush);
    // The red mark left on the door is an unfilled ellipse with a bar across it.
    p.drawEllipse(QPointF(23, 21), 5, 4);
    p.drawLine(QPointF(20.5, 21), QPointF(25.5, 21));
}

void oeffnen(QPainter& p)
{
    // An open folder.
    p.setPen(QPen(Tinte, 1));
    // The folder's back with its tab is drawn first, and the lighter slanted front over it, so the
    // front hides the back's lower part.
    p.setBrush(QColor(214, 160, 40).darker(115));
    p.drawPolygon(QPolygonF({QPointF(3, 8), QPointF(11, 8), QPointF(13, 11), QPointF(25, 11), QPointF(25, 27), QPointF(3, 27)}));
    p.setBrush(QColor(214, 160, 40).lighter(130));
    p.drawPolygon(QPolygonF({QPointF(7, 15), QPointF(30, 15), QPointF(25, 27), QPointF(3, 27)}));
}

void csv(QPainter& p)
{
    blatt(p, QRectF(3, 3, 19, 25));
    // The table's lines and columns.
    p.setPen(QPen(QColor(120, 130, 150), 1));
    // Four rows at y = 11, 15, 19 and 23, crossed by two column lines, fill the sheet's inner
    // area.
    for (int z = 0; z < 4; ++z)
        p.drawLine(QPointF(6, 11 + z * 4), QPointF(19, 11 + z * 4));
    p.drawLine(QPointF(10.5, 9), QPointF(10.5, 23));
    p.drawLine(QPointF(15, 9), QPointF(15, 23));
    // Going out to a file.
    p.setPen(QPen(Gruen, 3, Qt::SolidLine, Qt::RoundCap));
    // The arrow's shaft ends under the triangular head, whose tip at x = 30.5 stays inside the
    // 32-unit grid.
    p.drawLine(QPointF(17, 22), QPointF(25, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(Gruen);
    p.drawPolygon(QPolygonF({QPointF(24, 16.5), QPointF(30.5, 22), QPointF(24, 27.5)}));
}

void speichern(QPainter& p)
{
    p.setPen(QPen(Tinte, 1.5));
    p.setBrush(Blau);
    p.drawRoundedRect(QRectF(5, 5, 22, 22), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(10, 5, 12, 8));
    p.setBrush(QColor(220, 226, 236));
    p.drawRect(QRectF(9, 17, 14, 10));
}

void suchen(QPainter& p)
{
    p.setPen(QPen(Tinte, 2.5));
    p.setBrush(QColor(220, 234, 250));
    // The magnifier's lens is drawn first, and then its thicker handle from the lens's lower
    // right, on a round-capped pen.
    p.drawEllipse(QPointF(13, 13), 8, 8);
    p.setPen(QPen(Tinte, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(19, 19), QPointF(28, 28));
}

void sortieren(QPainter& p)
{
    // A above Z, an arrow downwards beside them.
    QFont f = p.font();
    // A pixel size of 12 on the 32-unit grid becomes 24 pixels on the double-size pixmap, so each
    // letter fills about half the height.
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Tinte);
    p.drawText(QRectF(2, 1, 14, 14), Qt::AlignCenter, QStringLiteral("A"));
    p.drawText(QRectF(2, 16, 14, 14), Qt::AlignCenter, QStringLiteral("Z"));
    p.setPen(QPen(Blau, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(23, 4), QPointF(23, 22));
    p.setPen(Qt::NoPen);
    p.setBrush(Blau);
    p.drawPolygon(QPolygonF({QPointF(17.5, 21), QPointF(23, 29), QPointF(28.5, 21)}));
}

void zurueck(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Blau);
    // A single filled polygon forms the back arrow: the point at (3, 16), and a shaft from y = 11
    // to 21 reaching the right edge.
    p.drawPolygon(QPolygonF({QPointF(3, 16), QPointF(15, 5), QPointF(15, 11), QPointF(29, 11), QPointF(29, 21),
                             QPointF(15, 21), QPointF(15, 27)}));
}

// The editor windows' keys and their tooltips (a key without a function in its window, shown
// disabled, is named all the same).
constexpr std::pair<const char*, int> Standard[] = {
    {"Neu", 274},    {"Öffnen", 16}, {"Initial", 236}, {"CSV-Print", ZusatzTexte::CsvTooltip}, {"Speichern", 120},
    {"Suchen", 107}, {"Aufsteigend sortieren", 118},    {"Zurück", 119},
};

} // namespace

QToolBar* anlegen(QWidget& fenster, int breite, const QStringList& tasten, const std::function<void(const QString&)>& klick,
                  bool trennen)
{
    auto* leiste = new QToolBar(&fenster);
    leiste->setObjectName(QStringLiteral("Toolbar1"));
    leiste->setIconSize(QSize(24, 24));
    leiste->setToolButtonStyle(Qt::ToolButtonIconOnly);
    leiste->setAutoFillBackground(true);
    // The bar is placed at a fixed position and size rather than through a layout: the window's
    // top-left corner, 36 pixels high for 24-pixel icons.
    leiste->setGeometry(0, 0, breite, 36);
    for (const QString& name : tasten) {
        // Separators count among actions(), so from the second key on one goes before each key.
        // Three keys give key, separator, key, separator, key.
        if (trennen && !leiste->actions().isEmpty())
            leiste->addSeparator();
        // No text is given, so only the picture shows. A name that bild does not know gets an
        // empty icon but is still a working key.
        QAction* a = leiste->addAction(bild(name), QString());
        a->setObjectName(name);
        // The lambda holds its own copies of klick and name. With leiste as the context, the
        // connection ends when the bar is destroyed.
        QObject::connect(a, &QAction::triggered, leiste, [klick, name] { klick(name); });
    }
    return leiste;
}

void beschriften(QToolBar& leiste, const Kontext& kontext, std::initializer_list<std::pair<const char*, int>> texte)
{
    // findChild searches by objectName and yields a single action, so with duplicate names only
    // one of them gets the tooltip. A name with no action on this bar is skipped.
    for (const auto& [name, text] : texte)
        if (QAction* a = leiste.findChild<QAction*>(QString::fromUtf8(name)))
            a->setToolTip(kontext.text(text));
}

void beschriften(QToolBar& leiste, const Kontext& kontext)
{
    // Each Standard pair goes through the list overload on its own, so keys missing from this
    // window's bar are simply skipped.
    for (const auto& [name, text] : Standard)
        beschriften(leiste, kontext, {{name, text}});
}

QIcon zeichnen(const std::function<void(QPainter&)>& f)
{
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    // Antialiasing is switched on and the painter scaled by 2, so a drawing made on the 32-unit
    // grid fills the 64 x 64 pixmap smoothly.
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    f(p);
    // Painting is ended before the icon is built, so the pixmap holds the finished drawing.
    p.end();
    return QIcon(pm);
}

QIcon bild(const QString& taste)
{
    // The names hold non-ASCII letters ("Öffnen", "Zurück"), so each one is converted with
    // fromUtf8 and compared exactly and case-sensitively.
    static const std::pair<const char*, void (*)(QPainter&)> bilder[] = {
        {"Neu", neu},       {"Öffnen", oeffnen},  {"Initial", initial}, {"CSV-Print", csv}, {"Speichern", speichern},
        {"Suchen", suchen}, {"Aufsteigend sortieren", sortieren}, {"Zurück", zurueck},
    };
    for (const auto& [n, f] : bilder)
        if (taste == QString::fromUtf8(n))
            return zeichnen(f);
    return QIcon();
}

} // namespace Werkzeugleiste
