#include "programming/F13.h"

#include "common/Dialogs.h"
#include "common/Fensterfarbe.h"
#include "common/GridHighlight.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "link/frames/Funkauftrag.h"
#include "link/stations/Stationszustand.h"
#include "programming/Programmierbilder.h"
#include "programming/Programmierumgebung.h"
#include "programming/Programmierzustand.h"
#include "programming/TransferGitter.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QToolBar>

using namespace TransferGitter;

namespace {

const QColor Grau(0x7F, 0x7F, 0x7F);

// The toolbar: the key's name, and the text it shows and its tooltip.
struct Taste {
    const char* name;
    int text;
};
const Taste Tasten[] = {
    {"Prog.", 11},       // the marked locks programmed in a batch
    {"SaveHistory", 12}, // the history of the marked locks read in a batch
    {"Zurück", 119},
};

} // namespace

F13::F13(Programmierumgebung& umgebung, BatterieView* batterie)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_u(umgebung),
      m_start(umgebung, batterie), m_fgk13(new GridView(this)), m_liste(m_fgk13->gridModel(), umgebung.k)
{
    setObjectName(QStringLiteral("F13"));
    setWindowTitle(Titel::Programm);
    setFixedSize(Twips::toPx(15360), Twips::toPx(11520));
    grauFaerben(this, Grau);

    m_toolbar = new QToolBar(this);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolbar->setAutoFillBackground(true);
    for (const Taste& t : Tasten) {
        if (!m_toolbar->actions().isEmpty())
            m_toolbar->addSeparator();
        const QString name = QString::fromUtf8(t.name);
        QAction* a = m_toolbar->addAction(QString());
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, [this, name] { Toolbar1_ButtonClick(name); });
    }

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(Twips::toPx(120), Twips::toPx(540), Twips::toPx(9000), Twips::toPx(360));
    weissFett(m_label1, 12);

    m_fgk13->setObjectName(QStringLiteral("FGK13"));
    Programmierbilder::anmelden(m_fgk13->gridModel());
    m_liste.einrichten();
    connect(m_fgk13, &GridView::cellClicked, this, &F13::FGK13_Click);
    // The row highlight follows the pointer: it is painted when the pointer reaches another cell.
    m_markierung = new GridHighlight(m_fgk13->gridModel(), GridHighlight::Form::Row, this);
    connect(m_fgk13, &GridView::pointerMoved, this, &F13::FGK13_MouseMove);

    Sprache_Beschriften();
}

F13::~F13() = default;

void F13::Sprache_Beschriften()
{
    Kontext& k = m_u.k;
    for (const Taste& t : Tasten) {
        QAction* a = m_toolbar->findChild<QAction*>(QString::fromUtf8(t.name));
        a->setText(Woertlich::beschriftung(k.text(t.text)));
        a->setToolTip(k.text(t.text));
    }
    m_toolbar->setGeometry(0, 0, width(), m_toolbar->sizeHint().height());
    m_label1->setText(k.text(31));
    m_liste.kopfBeschriften();
    spaltenAnpassen();
}

void F13::spaltenAnpassen()
{
    // The job columns are at least as wide as their headers in the screen language; the grid
    // grows to the right with them.
    GridModel& g = m_fgk13->gridModel();
    const QFontMetrics schrift(m_fgk13->font());
    int summe = 0;
    for (int c = 0; c < Spalten; ++c) {
        if (c >= Programmieren && c <= Codewechsel)
            g.setColWidth(c, std::max(g.colWidth(c), Twips::fromPx(schrift.horizontalAdvance(g.text(0, c)) + 12)));
        summe += g.colWidth(c);
    }
    m_fgk13->setGeometryTwips(120, 960, std::max(11020, summe + 350), 29 * 350 - 220);
}

void F13::F13_FormLaden()
{
    if (m_u.k.fenster.gesetzt())
        move(m_u.k.fenster.punkt());
    m_u.zustand.F11_Modus = 3;
    m_u.auftrag.Scan_Modus = 0;
    m_liste.einrichten();
    spaltenAnpassen();
    m_liste.laden(m_u.stationen, m_u.ports);
}

void F13::FGK13_MouseMove(int zeile, int spalte)
{
    // The highlight's sampling and painting steps, run at the move itself rather than by timers:
    // a cell other than the one painted last, off the header row and number column, is painted.
    m_markierung->pointerMoved(zeile, spalte);
    m_markierung->samplerTick();
    m_markierung->painterTick();
}

void F13::FGK13_Click(int zeile, int spalte)
{
    m_fgk13->setEnabled(false);
    const Auftragsstart::Folge folge = m_start.FGK13_Click(m_liste, zeile, spalte);
    if (folge != Auftragsstart::Folge::Nichts) {
        setEnabled(false);
        m_fgk13->setEnabled(true);
        if (folge == Auftragsstart::Folge::Admincode)
            emit admincode();
        else
            emit codewechsel();
        return;
    }
    setEnabled(true);
    m_fgk13->setEnabled(true);
}

void F13::ergebnisZeigen(int zeile, int spalte, bool ok)
{
    GridModel& g = m_fgk13->gridModel();
    g.setText(zeile, spalte, ok ? QStringLiteral(">>") : QStringLiteral("#"));
    g.setCellForeColor(zeile, spalte, ok ? QColor(0, 128, 0) : QColor(200, 0, 0));
    g.setCellBold(zeile, spalte, true);
    g.setCellAlignment(zeile, spalte, Qt::AlignRight | Qt::AlignVCenter);
}

void F13::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (schluessel == QStringLiteral("Prog.") || schluessel == QStringLiteral("SaveHistory")) {
        emit stapel(schluessel == QStringLiteral("SaveHistory"));
        return;
    }
    if (schluessel != QStringLiteral("Zurück"))
        return;
    m_u.zustand.F11_Modus = 0;
    m_u.k.fenster.setzen(pos());
    hide();
    emit geschlossen();
}

void F13::closeEvent(QCloseEvent* event)
{
    // No close box: "Zurück" is the way out (a close by the desktop goes the same way).
    event->ignore();
    Toolbar1_ButtonClick(QStringLiteral("Zurück"));
}
