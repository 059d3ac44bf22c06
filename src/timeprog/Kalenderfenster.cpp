/*
 * The window for one range of the holiday file, single (F3) or permanent (F10). It places a
 * GridView over a Kalendertabelle, which holds the data rules, and adds a calendar editor for date
 * cells, a type list for F3 and a popup that empties rows. The constructor builds the controls and
 * loads the file; FormLaden reports problems once the window is set up. A double-click or Enter on
 * the grid opens an editor and remembers its target cell, and the editor's own double-click writes
 * to that cell. Saving first refuses half-entered rows and then hands over to the base class.
 */
#include "timeprog/Kalenderfenster.h"

#include "common/CellEditor.h"
#include "common/Clock.h"
#include "common/CsvAusgabe.h"
#include "common/Dateipruefung.h"
#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/Sprachgebiet.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "timeprog/FeiertagEintrag.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListWidget>
#include <QMenu>

#include <utility>

using Art = Kalendertabelle::Art;

Kalenderfenster::Kalenderfenster(Kontext& kontext, Art art)
    : Zeitprogrammfenster(kontext, art == Art::Einzel ? QStringLiteral("F3") : QStringLiteral("F10"), false),
      m_art(art), m_grid(new GridView(this)), m_tabelle(m_grid->gridModel(), art, kontext.texte)
{
    const bool einzel = art == Art::Einzel;
    QLabel* titel = einzel ? titelLabel(QStringLiteral("Label1"), 4680, 840, 8355, 465, 9.75, palette().color(QPalette::HighlightedText))
                           : titelLabel(QStringLiteral("Label1"), 4920, 720, 8715, 315, 9.75, Qt::white);
    titel->setText(m_k.text(einzel ? 5 : 8));

    m_grid->setObjectName(einzel ? QStringLiteral("FGK3") : QStringLiteral("FGK10"));
    m_tabelle.einrichten();
    const GridModel& g = m_grid->gridModel();
    m_grid->setGeometryTwips(einzel ? 3960 : 4080, einzel ? 1440 : 1260, 7100, 27 * g.defaultRowHeight() + 250);
    connect(m_grid, &GridView::cellDoubleClicked, this, [this] { FGK_DblClick(); });
    connect(m_grid, &GridView::keyChar, this, &Kalenderfenster::FGK_KeyPress);
    connect(m_grid, &GridView::cellPressed, this,
            [this](int, int, Qt::MouseButton b, const QPoint& p) { FGK_MouseDown(b, p); });

    m_kalender = new QCalendarWidget(this);
    m_kalender->setObjectName(einzel ? QStringLiteral("MV1") : QStringLiteral("MV10"));
    // The calendar first shows today.
    m_kalender->setSelectedDate(m_k.clock.today());
    m_kalender->resize(m_kalender->sizeHint());
    m_kalenderEditor = new CellEditor(m_kalender);
    connect(m_kalender, &QCalendarWidget::activated, this, &Kalenderfenster::MV_DateDblClick);
    // Any selection or click marks a choice, so editorenSchliessen commits the date instead of
    // discarding it.
    connect(m_kalender, &QCalendarWidget::selectionChanged, this, [this] { m_datumGewaehlt = true; });
    connect(m_kalender, &QCalendarWidget::clicked, this, [this] { m_datumGewaehlt = true; });

    if (einzel) {
        m_typListe = new QListWidget(this);
        m_typListe->setObjectName(QStringLiteral("List1"));
        m_typListe->setFont(m_grid->font());
        QPalette p = m_typListe->palette();
        p.setColor(QPalette::Text, QColor(0x00, 0x00, 0xFF));
        m_typListe->setPalette(p);
        // Index 1 comes first, so row 0 of the list (the preset at opening) is the permanent type
        // text and row 1 is the single one.
        m_typListe->addItems({m_k.texte.FeiertagTyp[1], m_k.texte.FeiertagTyp[0]});
        m_typEditor = new CellEditor(m_typListe);
        // Enter is swallowed (the code is set to 0) and acts like a double-click on the list.
        m_typEditor->setKeyHandler([this](int& code) {
            if (code == 13) {
                code = 0;
                List1_DblClick();
            }
        });
        connect(m_typEditor, &CellEditor::doubleClicked, this, &Kalenderfenster::List1_DblClick);
        connect(m_typListe, &QListWidget::currentRowChanged, this, [this] { m_typGewaehlt = true; });
        connect(m_typListe, &QListWidget::itemPressed, this, [this] { m_typGewaehlt = true; });
    }

    m_popup = new QMenu(this);
    m_popup->setObjectName(einzel ? QStringLiteral("M_FGK3") : QStringLiteral("M_FGK10"));
    QAction* loeschen = m_popup->addAction(Woertlich::beschriftung(m_k.text(127)));
    loeschen->setObjectName(einzel ? QStringLiteral("F3_Loeschen") : QStringLiteral("F10_Loeschen"));
    connect(loeschen, &QAction::triggered, this, &Kalenderfenster::Loeschen_Click);

    // A failure to create the file is only noted here in m_nichtAngelegt; FormLaden reports it
    // later.
    m_tabelle.laden(m_k.paths, &m_nichtAngelegt);
    gelesenFesthalten();
}

void Kalenderfenster::FormLaden()
{
    rahmenSetzen();
    // Month and day names in the screen language.
    m_kalender->setLocale(Sprachgebiet(m_k.einstellungen.Sprachname));
    m_kalender->resize(m_kalender->sizeHint());
    // F3 creating the missing holiday file, which failed: told like every write that fails.
    if (!m_nichtAngelegt.isEmpty())
        Speicherfehler_Melden(m_k, Kalendertabelle::pfad(m_k.paths), std::exchange(m_nichtAngelegt, QString()));
    // The holiday file is checked against its 21-byte record length.
    Dateipruefung::melden(m_k, {{m_k.paths.datFile(QString::fromLatin1(FeiertagEintrag::Dateiname)), FeiertagEintrag::Laenge}});
}

void Kalenderfenster::FGK_DblClick()
{
    // The lower limit is set on every opening, so a window left open past midnight still offers no
    // past day.
    m_kalender->setMinimumDate(m_k.clock.today());
    const GridModel& g = m_grid->gridModel();
    const int row = g.currentRow();
    const int col = g.currentCol();
    const QRect z = m_grid->cellRectTwips(row, col);
    if (col == Kalendertabelle::Von || col == Kalendertabelle::Bis) {
        // Over the cell; moved left or up when it would pass the grid's right or bottom edge.
        const int breite = Twips::fromPx(m_kalender->width());
        const int hoehe = Twips::fromPx(m_kalender->height());
        int links = z.x();
        int oben = z.y();
        // For example, a cell at x 5000 with a calendar 3000 wide in a grid 7100 wide would end at
        // 8000, so the calendar moves left until its right edge meets the cell's right edge.
        if (links + breite > Twips::fromPx(m_grid->width()))
            links = z.x() - breite + z.width();
        if (oben + hoehe > Twips::fromPx(m_grid->height()))
            oben = z.y() - hoehe + z.height();
        // The target cell is remembered so the date goes there even if the grid's current cell
        // moves while the calendar is open.
        m_datumZeile = row;
        m_datumSpalte = col;
        m_kalenderEditor->placeTwips(*m_grid, links, oben, breite, hoehe);
        m_datumGewaehlt = false;
        m_kalenderEditor->open();
    } else if (col == Kalendertabelle::Typ && m_art == Art::Einzel) {
        // A type cell that holds text toggles in place; an empty one opens the list.
        if (!g.text(row, col).isEmpty()) {
            m_tabelle.typUmschalten(row);
        } else {
            // The type column is too narrow to show a list: it opens as wide as a date column.
            m_typZeile = row;
            // Two row heights tall, one for each of the two items.
            m_typEditor->placeTwips(*m_grid, z.x(), z.y(), 3000, 2 * z.height());
            m_typListe->setCurrentRow(0);
            m_typGewaehlt = false;
            m_typEditor->open();
        }
    }
}

void Kalenderfenster::FGK_KeyPress(int code)
{
    if (code == 13)
        FGK_DblClick();
}

void Kalenderfenster::FGK_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    if (button == Qt::RightButton)
        m_popup->popup(globalPos);
}

void Kalenderfenster::Loeschen_Click()
{
    const GridModel& g = m_grid->gridModel();
    // The selection runs from the current row to its end row; zeilenLeeren takes either order and
    // clamps to rows 1-20.
    m_tabelle.zeilenLeeren(g.currentRow(), g.selEndRow());
}

void Kalenderfenster::MV_DateDblClick(const QDate& datum)
{
    // An activation while the editor is closed does nothing.
    if (!m_kalenderEditor->isOpen())
        return;
    // A refused date leaves the calendar open; editorenSchliessen checks isOpen after this call to
    // detect the refusal.
    if (!m_tabelle.datumPasst(m_datumZeile, m_datumSpalte, datum, m_k.clock.today())) {
        m_k.dialogs.show(windowTitle(), m_k.text(141), Dialogs::Icon::Information, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
        return;
    }
    m_tabelle.datumEintragen(m_datumZeile, m_datumSpalte, datum);
    m_kalenderEditor->close();
    m_grid->setFocus();
}

void Kalenderfenster::List1_DblClick()
{
    // m_typEditor is null on F10.
    if (!m_typEditor || !m_typEditor->isOpen())
        return;
    // Closed before writing; with no current item, nothing is written.
    m_typEditor->close();
    if (const QListWidgetItem* item = m_typListe->currentItem())
        m_grid->gridModel().setText(m_typZeile, Kalendertabelle::Typ, item->text());
    m_grid->setFocus();
}

bool Kalenderfenster::speichern()
{
    // unvollstaendigeZeile returns 0 when every row is complete, so any other value names the row
    // at fault.
    if (const int zeile = m_tabelle.unvollstaendigeZeile()) {
        m_k.dialogs.show(windowTitle(),
                         m_k.text(ZusatzTexte::FeiertagUnvollstaendig) + QStringLiteral("\r\n") + m_k.text(37) +
                             QLatin1Char(' ') + QString::number(zeile),
                         Dialogs::Icon::Information, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
        // The cursor on the row's empty date, in view.
        GridModel& g = m_grid->gridModel();
        // The cursor goes to whichever of the two dates is empty.
        const int spalte = g.text(zeile, Kalendertabelle::Von).isEmpty() ? Kalendertabelle::Von : Kalendertabelle::Bis;
        g.setCurrent(zeile, spalte);
        m_grid->showCell(zeile, spalte);
        m_grid->setFocus();
        return false;
    }
    return Zeitprogrammfenster::speichern();
}

Speicherstand::Abbild Kalenderfenster::speicherabbild() const
{
    Speicherstand::Abbild a;
    // The image holds the range's records as the save would write them, joined into one byte
    // string, under the file's path.
    a.setzen(Kalendertabelle::pfad(m_k.paths), m_tabelle.saetze().join());
    return a;
}

bool Kalenderfenster::dateienSchreiben(QString* pfad, QString* fehler)
{
    *pfad = Kalendertabelle::pfad(m_k.paths);
    // *pfad is filled whether or not the write succeeds.
    return m_tabelle.speichern(m_k.paths, fehler);
}

void Kalenderfenster::csvDrucken()
{
    CsvAusgabe::anhaengen(m_k, m_tabelle.csv());
}

QString Kalenderfenster::frageTitel() const
{
    return m_k.text(m_art == Art::Einzel ? 3 : 4);
}

bool Kalenderfenster::editorenSchliessen()
{
    if (m_kalenderEditor->isOpen()) {
        // A calendar merely opened closes unchanged, because it opened on a preset; after a choice
        // it commits like a double-click.
        if (!m_datumGewaehlt) {
            m_kalenderEditor->close();
        } else {
            MV_DateDblClick(m_kalender->selectedDate());
            // Still open after the commit means the date was refused, so closing stops here.
            if (m_kalenderEditor->isOpen())
                return false; // refused (text 141): the calendar stays open
        }
    }
    if (m_typEditor && m_typEditor->isOpen()) {
        // The type list follows the same rule: commit after a choice, otherwise close unchanged.
        if (m_typGewaehlt)
            List1_DblClick();
        else
            m_typEditor->close();
    }
    return true;
}
