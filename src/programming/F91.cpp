/*
 * Shows a batch run in its own window: a grid of the batch's rows, a coloured phase line, a
 * progress bar and three countdown lines, with a stop key and a close key. Stapellauf holds the
 * data; the window reads it and redraws one row, all rows or the status area when the batch
 * signals zeileGeaendert, zeilenGeaendert or anzeigeGeaendert. The stop key, and closing while the
 * batch counts down or runs if the operator agrees, call stoppen() on it; closing always hides the
 * window and emits geschlossen.
 */
#include "programming/F91.h"

#include "common/Dialogs.h"
#include "common/Fensterfarbe.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "programming/StapelGitter.h"
#include "programming/Stapellauf.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

using namespace StapelGitter;

namespace {

const QColor Grau(0x7F, 0x7F, 0x7F);
const QColor Hellgrau(0xE0, 0xE0, 0xE0);

// One grid column: the width passed to setColWidth, where 0 keeps the column out of sight, and its
// text alignment.
struct Spalte {
    int breite;
    Qt::Alignment ausrichtung;
};
// Columns 3 to 15 are hidden: they carry what the batch reads of the lock's row. The status
// column takes the width the name (20 characters) leaves, so that a failed row's two texts fit.
const Spalte Spaltentabelle[Spalten] = {
    {650, Qt::AlignRight | Qt::AlignTop},    // number
    {2900, Qt::AlignLeft | Qt::AlignVCenter}, // name
    {2000, Qt::AlignCenter},                 // address
    {0, Qt::AlignLeft}, {0, Qt::AlignLeft}, {0, Qt::AlignLeft}, {0, Qt::AlignLeft}, {0, Qt::AlignLeft},
    {0, Qt::AlignLeft}, {0, Qt::AlignCenter}, {0, Qt::AlignCenter}, {0, Qt::AlignCenter}, {0, Qt::AlignLeft},
    {0, Qt::AlignLeft}, {0, Qt::AlignLeft}, {0, Qt::AlignLeft},
    {600, Qt::AlignCenter},                  // mark
    {4100, Qt::AlignLeft | Qt::AlignVCenter}, // status
};

// Builds one countdown line as wide as the grid, 12 pt bold, then recoloured and hidden until
// anzeigeZeigen shows it.
QLabel* zeile(QWidget* eltern, const char* name, int oben, const QColor& farbe)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(Twips::toPx(120), Twips::toPx(oben), Twips::toPx(10600), Twips::toPx(330));
    weissFett(l, 12);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    l->hide();
    return l;
}

} // namespace

F91::F91(Kontext& kontext, Stapellauf& stapel)
    : QWidget(nullptr, Qt::Window), m_k(kontext), m_stapel(stapel), m_fgk91(new GridView(this))
{
    setObjectName(QStringLiteral("F91"));
    setWindowTitle(Titel::Programm);
    setFixedSize(Twips::toPx(11010), Twips::toPx(10725));
    grauFaerben(this, Grau);
    // A row's status longer than its cell shows whole as the cell's tooltip (GridView), also while
    // another window is the active one: the batch runs beside the transfer window and the list,
    // and ends with a message box, so the operator reads its rows without clicking it first.
    setAttribute(Qt::WA_AlwaysShowToolTips);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(Twips::toPx(120), Twips::toPx(120), Twips::toPx(6000), Twips::toPx(360));
    weissFett(m_label1, 12);

    m_fgk91->setObjectName(QStringLiteral("FGK91"));
    GridModel& g = m_fgk91->gridModel();
    g.setSize(Zeilen, Spalten);
    // The header row and the number column stay fixed.
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int c = 0; c < Spalten; ++c) {
        g.setColWidth(c, Spaltentabelle[c].breite);
        g.setColAlignment(c, Spaltentabelle[c].ausrichtung);
    }
    // The grid is 30 default rows high less 220 twips; unten repeats that sum so the lines below
    // start at the grid's bottom.
    m_fgk91->setGeometryTwips(120, 540, 10600, 30 * g.defaultRowHeight() - 220);
    const int unten = 540 + 30 * g.defaultRowHeight() - 220;

    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(Twips::toPx(120), Twips::toPx(unten + 60), Twips::toPx(10600), Twips::toPx(330));
    m_label2->setAutoFillBackground(true);
    weissFett(m_label2, 10);
    m_label2->hide();
    m_label3 = zeile(this, "Label3", unten + 420, Qt::white);
    m_label4 = zeile(this, "Label4", unten + 780, Hellgrau);
    m_label5 = zeile(this, "Label5", unten + 1140, Hellgrau);

    m_bar1 = new QProgressBar(this);
    m_bar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar1->setGeometry(Twips::toPx(120), Twips::toPx(10725 - 1050), Twips::toPx(10600), Twips::toPx(240));
    // The bar runs 0 to 38, and anzeigeZeigen clamps its value to that range.
    m_bar1->setRange(0, 38);
    m_bar1->setTextVisible(false);
    m_bar1->hide();

    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(Twips::toPx(11010 - 4080), Twips::toPx(10725 - 660), Twips::toPx(1815), Twips::toPx(405));
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(Twips::toPx(11010 - 2055), Twips::toPx(10725 - 660), Twips::toPx(1815), Twips::toPx(405));
    connect(m_command2, &QPushButton::clicked, this, &F91::Command2_Click);
    connect(m_command1, &QPushButton::clicked, this, &F91::Command1_Click);

    // After construction, the grid and the status area change only through these signals.
    connect(&m_stapel, &Stapellauf::zeileGeaendert, this, &F91::zeileZeigen);
    connect(&m_stapel, &Stapellauf::zeilenGeaendert, this, &F91::zeilenZeigen);
    connect(&m_stapel, &Stapellauf::anzeigeGeaendert, this, &F91::anzeigeZeigen);
    // Fills captions and draws the batch's present state once, since the signals report only later
    // changes.
    F91_FormLaden();
}

void F91::F91_FormLaden()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    m_label1->setText(m_k.texte.oder(ZusatzTexte::StapelTitel, QStringLiteral("ZEV Programmierung")));
    m_command1->setText(Woertlich::beschriftung(m_k.text(87)));
    m_command2->setText(Woertlich::beschriftung(m_k.text(109)));
    kopfBeschriften();
    zeilenZeigen();
    anzeigeZeigen();
}

void F91::kopfBeschriften()
{
    GridModel& g = m_fgk91->gridModel();
    g.setText(0, Nummer, m_k.text(37));
    g.setText(0, Name, m_k.text(9));
    g.setText(0, Adresse, m_k.text(10));
    g.setText(0, Marke, QStringLiteral("Prg"));
    g.setText(0, Status, m_k.texte.oder(ZusatzTexte::StapelStatusKopf, QStringLiteral("Status")));
}

void F91::zeileZeigen(int z)
{
    GridModel& g = m_fgk91->gridModel();
    // Row 0 is the header; a row outside the grid is ignored.
    if (z < 1 || z >= g.rows())
        return;
    // Rows past the batch's count are blanked in every column: with 4 batch rows, row 5 and below
    // show empty cells.
    const bool belegt = z <= m_stapel.zeilen();
    for (int c = 0; c < Spalten; ++c)
        g.setText(z, c, belegt ? m_stapel.zeile(z).spalte[size_t(c)] : QString());
}

void F91::zeilenZeigen()
{
    GridModel& g = m_fgk91->gridModel();
    // Redraw is off while every row is written, so the grid repaints once at the end and not per
    // cell.
    g.setRedraw(false);
    for (int z = 1; z < g.rows(); ++z)
        zeileZeigen(z);
    g.setRedraw(true);
}

void F91::anzeigeZeigen()
{
    const Stapellauf::Anzeige& a = m_stapel.anzeige();
    QPalette p = m_label2->palette();
    // Each phase colour sets only the text colour; the background is the same grey for all three.
    switch (a.farbe) {
    case Stapellauf::Phasenfarbe::Rot:
        p.setColor(QPalette::WindowText, QColor(255, 0, 0));
        p.setColor(QPalette::Window, Grau);
        break;
    case Stapellauf::Phasenfarbe::Blau:
        p.setColor(QPalette::WindowText, QColor(0, 0, 255));
        p.setColor(QPalette::Window, Grau);
        break;
    case Stapellauf::Phasenfarbe::Grau:
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Window, Grau);
        break;
    }
    m_label2->setPalette(p);
    m_label2->setText(a.phase);
    // A phase marked dunkel stays hidden even when phaseSichtbar is set.
    m_label2->setVisible(a.phaseSichtbar && !a.phaseDunkel);
    m_bar1->setValue(qBound(0, a.fortschritt, 38));
    m_bar1->setVisible(a.fortschrittSichtbar);
    m_label3->setText(a.countdown.start);
    m_label4->setText(a.countdown.jetzt);
    m_label5->setText(a.countdown.rest);
    for (QLabel* l : {m_label3, m_label4, m_label5})
        l->setVisible(a.countdownSichtbar);
    // The stop key works only while the batch runs and is not already halting.
    m_command2->setEnabled(m_stapel.laeuft() && !m_stapel.haelt());
}

void F91::Command2_Click()
{
    // Stopping is left to the batch; the window changes only when the batch signals.
    m_stapel.stoppen();
}

void F91::Command1_Click()
{
    // Closed, a batch that still waits for its start time or runs gives no sign of itself until
    // its locks are programmed: the operator says whether it goes on.
    const Stapellauf::Zustand z = m_stapel.zustand();
    // Asked only while counting down or running, with No as the default; Yes stops the batch, and
    // either answer hides the window.
    if ((z == Stapellauf::Zustand::Countdown || z == Stapellauf::Zustand::Laeuft) &&
        m_k.dialogs.askYesNo(Titel::Programm, m_k.text(ZusatzTexte::StapelBeenden), Dialogs::Answer::No))
        m_stapel.stoppen();
    hide();
    emit geschlossen();
}

void F91::closeEvent(QCloseEvent* event)
{
    // The desktop's close is ignored and handled as the close key, which hides the window instead.
    event->ignore();
    Command1_Click();
}
