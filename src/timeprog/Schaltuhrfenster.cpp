/*
 * Builds and runs the window for one of the two time switches that a Schaltuhrart describes. The
 * Schaltuhrtabelle member holds all file and grid content; this code handles the editors, focus
 * and timing. The constructor lays out the slot grid, the group grid and the hidden info grid. It
 * also creates four cell editors: the day list and the time field over the slot grid, and the name
 * line and the slot check list over the group grid. FormLaden must follow construction: it checks
 * both files, loads the groups, numbers the grids, reads the slots and starts the hover timer.
 * Each commit handler returns at once when its editor is closed, so Enter, double-click, grid
 * clicks and editorenSchliessen can all call it.
 */
#include "timeprog/Schaltuhrfenster.h"

#include "common/CellEditor.h"
#include "common/Clock.h"
#include "common/CodePage.h"
#include "common/CsvAusgabe.h"
#include "common/Dateipruefung.h"
#include "common/Dialogs.h"
#include "common/Eingabefilter.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Listengroesse.h"
#include "common/RecordFile.h"
#include "common/Twips.h"
#include "common/Wait.h"
#include "common/Woertlich.h"
#include "common/Zeitfeld.h"
#include "common/ZusatzTexte.h"
#include "timeprog/Schaltuhrart.h"
#include "timeprog/Zeitfenster.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTime>

namespace {

// Text colour of the day list and the slot check list.
const QColor Blau(0x00, 0x00, 0xFF);
const QString ZeitForm = QStringLiteral("hh:mm");

// A time of day "hh:mm" as the editor holds it.
QTime zeit(const QString& text)
{
    // Only exactly five characters are parsed, so "7:30" gives an invalid QTime while "07:30" is
    // valid; QTime also rejects "24:00".
    return text.size() == 5 ? QTime::fromString(text, ZeitForm) : QTime();
}

void listeEinrichten(QListWidget* liste, const QFont& font)
{
    liste->setFont(font);
    QPalette p = liste->palette();
    p.setColor(QPalette::Text, Blau);
    liste->setPalette(p);
}

} // namespace

// m_tabelle is built from the three grids' models, so the GridView members must stay declared
// before it in the class. m_slotWahl holds one flag per slot, all false.
Schaltuhrfenster::Schaltuhrfenster(Kontext& kontext, const Schaltuhrart& art, Zeitgruppen& gruppen)
    : Zeitprogrammfenster(kontext, QString::fromLatin1(art.fenster), art.schliessfeld), m_art(art),
      m_fgk1(new GridView(this)), m_fgk3(new GridView(this)), m_fgk3i(new GridView(this)),
      m_tabelle(art, m_fgk1->gridModel(), m_fgk3->gridModel(), m_fgk3i->gridModel(), gruppen, kontext.texte),
      m_slotWahl(art.slotZahl, false)
{
    // Labels, the white line; the grids with their headers; the info grid hidden.
    m_label1 = titelLabel(QStringLiteral("Label1"), 840, 720, 9000, 420, 12, palette().color(QPalette::HighlightedText));
    m_label1->setText(m_k.text(art.titel));
    m_label3 = titelLabel(QStringLiteral("Label3"), 960, art.labelOben, 4815, 375, 12, Qt::white);
    m_label3->setText(m_k.text(172));
    m_label2 = titelLabel(QStringLiteral("Label2"), 8160, art.labelOben, 3255, 375, 12, Qt::white);
    m_label2->hide();
    auto* linie = new QFrame(this);
    linie->setObjectName(QStringLiteral("Shape1"));
    // The line takes the window's width as it is at construction.
    linie->setGeometry(0, Twips::toPx(art.linieOben), width(), 1);
    linie->setAutoFillBackground(true);
    QPalette weiss = linie->palette();
    weiss.setColor(QPalette::Window, Qt::white);
    linie->setPalette(weiss);

    m_fgk1->setObjectName(QStringLiteral("FGK1"));
    m_fgk3->setObjectName(QStringLiteral("FGK3"));
    m_fgk3i->setObjectName(QStringLiteral("FGK3i"));
    // Runs before the geometry below because it sets the default row heights used there. For F4
    // the group grid is (7 + 1) * 350 + 256 = 3056 twips high; for F41 the info grid, with
    // infoHoehe 0, is (5 + 1) * 350 + 192 = 2292.
    m_tabelle.gridsEinrichten();
    const int h = m_fgk1->gridModel().defaultRowHeight();
    m_fgk1->setGeometryTwips(360, 1150, 6110, (art.slotZahl + 1) * h + art.slotZusatz);
    m_fgk3->setGeometryTwips(360, art.gruppenOben, 6110, (art.gruppen + 1) * m_fgk3->gridModel().defaultRowHeight() + art.gruppenZusatz);
    const int infoHoehe = art.infoHoehe ? art.infoHoehe : (art.slotZahl + 1) * m_fgk3i->gridModel().defaultRowHeight() + art.gruppenZusatz;
    m_fgk3i->setGeometryTwips(8160, art.gruppenOben, art.infoBreite, infoHoehe);
    m_fgk3i->hide();

    connect(m_fgk1, &GridView::cellDoubleClicked, this, [this] { FGK1_DblClick(); });
    connect(m_fgk1, &GridView::keyChar, this, &Schaltuhrfenster::FGK1_KeyPress);
    connect(m_fgk3, &GridView::cellClicked, this, [this] { FGK3_Click(); });
    connect(m_fgk3, &GridView::cellDoubleClicked, this, [this] { FGK3_DblClick(); });
    connect(m_fgk3, &GridView::keyChar, this, &Schaltuhrfenster::FGK3_KeyPress);
    connect(m_fgk3, &GridView::cellPressed, this,
            [this](int, int, Qt::MouseButton b, const QPoint& p) { FGK3_MouseDown(b, p); });

    // The day list: the eleven day texts.
    m_list1 = new QListWidget(this);
    m_list1->setObjectName(QStringLiteral("List1"));
    listeEinrichten(m_list1, m_fgk1->font());
    // The list row equals the day code, which List1_DblClick passes on as the chosen code.
    for (int code = 0; code <= 10; ++code)
        m_list1->addItem(m_tabelle.tagText(code));
    m_tagEditor = new CellEditor(m_list1);
    // Enter (13) and Tab (9) are swallowed by setting the code to 0, then they commit the day.
    m_tagEditor->setKeyHandler([this](int& code) {
        if (code == 13 || code == 9) {
            code = 0;
            List1_DblClick();
        }
    });
    connect(m_tagEditor, &CellEditor::doubleClicked, this, &Schaltuhrfenster::List1_DblClick);
    // Either signal counts as a choice; editorenSchliessen commits the day list only when this
    // flag is set.
    connect(m_list1, &QListWidget::currentRowChanged, this, [this] { m_tagGewaehlt = true; });
    connect(m_list1, &QListWidget::itemPressed, this, [this] { m_tagGewaehlt = true; });

    // The time editor: "hh:mm" typed over, in the grid's font.
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_zeit = new Zeitfeld(m_text1);
    m_text1->setFont(m_fgk1->font());
    m_zeitEditor = &m_zeit->editor();
    // Both signals commit the time the same way.
    connect(m_zeit, &Zeitfeld::weiter, this, &Schaltuhrfenster::Text1_DblClick);
    connect(m_zeit, &Zeitfeld::doppelklick, this, &Schaltuhrfenster::Text1_DblClick);
    connect(m_zeit, &Zeitfeld::abbrechen, this, &Schaltuhrfenster::Text1_Abbrechen);

    // The name editor: at most the 40 characters a group name keeps.
    m_text2 = new QLineEdit(this);
    m_text2->setObjectName(QStringLiteral("Text2"));
    m_text2->setFont(m_fgk3->font());
    // Only what the group file's name field holds: a paste is filtered, then cut to 40.
    Eingabefilter::einrichten(*m_text2, GruppenLayout::Name_Breite, Eingabefilter::cp1252Zeichen);
    m_namenEditor = new CellEditor(m_text2);
    m_namenEditor->setKeyHandler([this](int& code) { Text2_KeyPress(code); });
    connect(m_namenEditor, &CellEditor::doubleClicked, this, &Schaltuhrfenster::Text2_DblClick);

    // The slot check list.
    m_list2 = new QListWidget(this);
    m_list2->setObjectName(QStringLiteral("List2"));
    listeEinrichten(m_list2, m_fgk1->font());
    m_slotEditor = new CellEditor(m_list2);
    m_slotEditor->setKeyHandler([this](int& code) { List2_KeyPress(code); });
    connect(m_slotEditor, &CellEditor::doubleClicked, this, &Schaltuhrfenster::List2_DblClick);
    // Checks made by the operator reach List2_ItemCheck through this signal;
    // Zeitfensterliste_Fuellen blocks it and calls the handler itself.
    connect(m_list2, &QListWidget::itemChanged, this, &Schaltuhrfenster::List2_ItemCheck);

    m_popup = new QMenu(this);
    m_popup->setObjectName(QString::fromLatin1(art.popup));
    QAction* loeschen = m_popup->addAction(Woertlich::beschriftung(m_k.text(127)));
    loeschen->setObjectName(QString::fromLatin1(art.loeschen));
    connect(loeschen, &QAction::triggered, this, &Schaltuhrfenster::Loeschen_Click);

    // The hover timer starts only in FormLaden.
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    connect(&m_timer2, &QTimer::timeout, this, &Schaltuhrfenster::Timer2_Timer);
}

void Schaltuhrfenster::FormLaden()
{
    rahmenSetzen();
    const QString titel = m_k.text(m_art.titel);
    if (!titel.isEmpty())
        setWindowTitle(Titel::Programm + QStringLiteral(" - ") + titel);
    // A key remembered from before opening must not seed the first time edit.
    m_ersteTaste = 0;
    Dateipruefung::melden(m_k, {{m_k.paths.datFile(QString::fromLatin1(Zeitfenster::Dateiname)), Zeitfenster::Laenge, Zeitfenster::Anzahl},
                                {m_k.paths.datFile(QString::fromLatin1(m_art.layout.dateiname)), m_art.layout.laenge, Zeitgruppen::Eintraege}});
    // The order matters. Group names are in the grid before Schaltuhr_GridInit blanks the count of
    // unnamed rows. Slot rows set to OFF 00:00 there stay so wherever Zeitfenster_Laden shows
    // nothing.
    m_tabelle.Gruppen_Laden(m_k.paths);
    m_tabelle.Schaltuhr_GridInit();
    m_tabelle.Zeitfenster_Laden(m_k.paths);
    // Rows whose stored day the reading did not know; the file stays loaded and the warning names
    // them along with the slot file's path.
    if (const QList<int>& zeilen = m_tabelle.unbekannteTage(); !zeilen.isEmpty())
        // The rows as the refusal of a lock that receives them names them: "<switch>: No. 2, 4".
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::ZeitfensterTagUnbekannt) + QStringLiteral("\r\n") +
                                                 titel + QStringLiteral(": ") +
                                                 Zeitfenster::zeilenNennen(m_k.text(37), zeilen) +
                                                 QStringLiteral("\r\n") + m_tabelle.slotPfad(m_k.paths));
    m_label1->setText(titel);
    m_label3->setText(m_k.text(172));
    // Only F4 (first editable row 3) has the fixed rows 1 and 2; F41 starts editing at row 1.
    if (m_art.ersteGruppe > 1)
        m_tabelle.festeGruppenSetzen();
    // The first hover check comes after two ticks of 400 ms; later rounds use 600 ms.
    m_timer2.setInterval(Wait::ms(400));
    m_timer2.start();
    gelesenFesthalten();
}

// --- slot grid ---

void Schaltuhrfenster::FGK1_DblClick()
{
    const GridModel& g = m_fgk1->gridModel();
    m_slotZeile = g.currentRow();
    m_slotSpalte = g.currentCol();
    const QRect z = m_fgk1->cellRectTwips(m_slotZeile, m_slotSpalte);
    if (m_slotSpalte == Schaltuhrtabelle::Tag) {
        m_fgk1->setEnabled(false);
        // When the clicked row is 9 or more rows below the top visible row, the list opens 2000
        // twips higher so its eleven rows stay in view; for example, a cell at 3000 gives a list
        // top of 1000.
        const int oben = m_fgk1->mouseRow() - m_fgk1->topRow() >= 9 ? z.y() - 2000 : z.y();
        m_tagEditor->placeTwips(*m_fgk1, z.x(), oben, z.width() - 8, 11 * z.height());
        // The flag is cleared after the row is set, because setCurrentRow(0) emits
        // currentRowChanged and would otherwise count as the operator's choice.
        m_list1->setCurrentRow(0);
        Listengroesse::anpassen(*m_list1);
        m_tagGewaehlt = false;
        m_tagEditor->open();
    } else if (m_slotSpalte == Schaltuhrtabelle::Von || m_slotSpalte == Schaltuhrtabelle::Bis) {
        m_fgk1->setEnabled(false);
        m_alterZellText = g.text(m_slotZeile, m_slotSpalte);
        m_zeitEditor->placeOverCell(*m_fgk1, m_slotZeile, m_slotSpalte);
        // A digit typed on the grid seeds the editor, so '7' gives "70:00" with 1 as the second
        // argument. Any other key except Enter seeds '0' ("00:00"); Enter leaves the cell's own
        // time.
        if (m_ersteTaste) {
            m_zeit->setzen(QChar(m_ersteTaste) + QStringLiteral("0:00"), 1);
            m_ersteTaste = 0;
        } else {
            m_zeit->setzen(m_alterZellText);
        }
        m_zeitEditor->open();
    }
}

void Schaltuhrfenster::FGK1_KeyPress(int code)
{
    // Every key opens the editor of the current cell; only the seed differs.
    if (code >= '0' && code <= '9')
        m_ersteTaste = code;
    else if (code != 13)
        m_ersteTaste = '0';
    FGK1_DblClick();
}

void Schaltuhrfenster::List1_DblClick()
{
    if (!m_tagEditor->isOpen())
        return;
    m_tagEditor->close();
    // With no current row (-1) the day code becomes 0. The cursor then steps from the day column
    // to the next one.
    m_tabelle.tagWaehlen(m_slotZeile, std::max(m_list1->currentRow(), 0));
    GridModel& g = m_fgk1->gridModel();
    if (g.currentCol() < Schaltuhrtabelle::Bis)
        g.setCurrentCol(g.currentCol() + 1);
    m_fgk1->setEnabled(true);
    m_fgk1->setFocus();
}

void Schaltuhrfenster::Text1_Abbrechen()
{
    m_fgk1->gridModel().setText(m_slotZeile, m_slotSpalte, m_alterZellText);
    m_zeitEditor->close();
    m_text1->clear();
    m_fgk1->setEnabled(true);
    m_fgk1->setFocus();
}

void Schaltuhrfenster::Text1_DblClick()
{
    if (!m_zeitEditor->isOpen())
        return;
    GridModel& g = m_fgk1->gridModel();
    QString text = m_text1->text();
    // A cell never takes a malformed time; it falls back to what it held when the editor opened.
    if (!zeit(text).isValid())
        text = m_alterZellText; // not a time of day: the cell keeps what it held
    // The check runs only when the end column is committed, against the start shown in the same
    // row. For example, 08:00 then 07:30 is refused, while an equal end of 08:00 passes because
    // the test is strictly less.
    if (m_slotSpalte == Schaltuhrtabelle::Bis) {
        const QTime von = zeit(g.text(m_slotZeile, Schaltuhrtabelle::Von).trimmed());
        const QTime bis = zeit(text);
        if (von.isValid() && bis.isValid() && bis < von) {
            // Refused, with the rule and both times; the editor stays open with the end as typed,
            // the caret on its hours, for the operator to mend it (Esc keeps the cell's time).
            m_k.dialogs.info(Titel::Programm, m_k.text(ZusatzTexte::ZeitfensterEndeVorBeginn) + QStringLiteral("\r\n\r\n") +
                                                  m_k.text(93) + QLatin1Char(' ') + von.toString(ZeitForm) +
                                                  QStringLiteral("   ") + m_k.text(94) + QLatin1Char(' ') +
                                                  bis.toString(ZeitForm));
            m_zeit->setzen(text);
            m_text1->setFocus();
            return;
        }
    }
    m_zeitEditor->close();
    m_tabelle.zeitEintragen(m_slotZeile, m_slotSpalte, text);
    // After a start the cursor moves to the end column; after an end it stays.
    if (m_slotSpalte == Schaltuhrtabelle::Von)
        g.setCurrentCol(Schaltuhrtabelle::Bis);
    m_fgk1->setEnabled(true);
    m_fgk1->setFocus();
}

// --- group grid ---

void Schaltuhrfenster::FGK3_Click()
{
    // A click hides the hover info and restarts the timer, so the info does not cover the row
    // being edited.
    if (m_fgk3i->isVisible()) {
        infoVerbergen();
        m_timer2.start();
    }
    if (m_namenEditor->isOpen())
        Text2_DblClick();
    if (m_slotEditor->isOpen())
        m_slotEditor->close();
}

void Schaltuhrfenster::FGK3_DblClick()
{
    const GridModel& g = m_fgk3->gridModel();
    m_gruppenZeile = g.currentRow();
    m_gruppenSpalte = g.currentCol();
    // For F4 the rows 1 and 2 are not editable.
    if (m_gruppenZeile < m_art.ersteGruppe)
        return; // Timer-A and Timer-B
    const QRect z = m_fgk3->cellRectTwips(m_gruppenZeile, m_gruppenSpalte);
    if (m_gruppenSpalte == Schaltuhrtabelle::Name) {
        m_alterName = g.text(m_gruppenZeile, m_gruppenSpalte);
        // The cell is emptied while editing so that nameVergeben, which scans the grid, does not
        // find the group's own name as taken. nameUebernehmen writes the cell back on commit.
        m_fgk3->gridModel().setText(m_gruppenZeile, m_gruppenSpalte, QString());
        m_namenEditor->placeOverCell(*m_fgk3, m_gruppenZeile, m_gruppenSpalte);
        // m_namensTaste 0 starts with the old name; otherwise the typed character starts the text.
        CellEditor::startText(*m_text2, m_alterName, m_namensTaste);
        m_namensTaste = 0;
        m_namenEditor->open();
    } else if (m_gruppenSpalte == Schaltuhrtabelle::Anzahl) {
        // The list is filled before Listengroesse sizes it.
        Zeitfensterliste_Fuellen();
        const int unten = m_fgk3->mouseRow() - m_fgk3->topRow();
        // The list is raised 350 twips for each row the cell lies below the top visible row, once
        // that is 2 or more; for example, a cell at 2000 and four rows down gives 600.
        const int oben = unten < 2 ? z.y() : z.y() - 350 * unten;
        m_slotEditor->placeTwips(*m_fgk3, z.x(), oben, z.width() + 2200, 10 * z.height());
        Listengroesse::anpassen(*m_list2);
        m_slotEditor->open();
    }
}

void Schaltuhrfenster::FGK3_KeyPress(int code)
{
    // A character starts the name editor with it; Enter and the other control keys start it
    // with the name as it is.
    m_namensTaste = code >= 32 && Eingabefilter::cp1252Zeichen(QChar(code)) ? code : 0;
    FGK3_DblClick();
}

void Schaltuhrfenster::FGK3_MouseDown(Qt::MouseButton button, const QPoint& globalPos)
{
    const GridModel& g = m_fgk3->gridModel();
    // The popup opens only on the name column of an editable row; the row is kept because the
    // delete action fires later, after the current row may have moved.
    if (button == Qt::RightButton && g.currentCol() == Schaltuhrtabelle::Name && g.currentRow() >= m_art.ersteGruppe &&
        g.currentRow() <= m_art.gruppen) {
        m_loeschZeile = g.currentRow();
        m_popup->popup(globalPos);
    }
}

void Schaltuhrfenster::Text2_KeyPress(int& code)
{
    if (code == 13 || code == 9) {
        code = 0;
        Text2_DblClick();
    } else if (code == 27) {
        code = 0;
        m_text2->setText(m_alterName);
        Text2_DblClick();
    }
}

void Schaltuhrfenster::Text2_DblClick()
{
    if (!m_namenEditor->isOpen())
        return;
    const QString name = m_text2->text();
    // A name refused here keeps the editor open and the cell empty until the operator changes the
    // name or presses Esc.
    if (m_tabelle.nameVergeben(name)) {
        m_k.dialogs.info(Titel::Info, m_k.text(75));
        return; // the editor stays open with the name
    }
    m_namenEditor->close();
    // The clock time feeds the identifier a group gets when it is named for the first time.
    m_tabelle.nameUebernehmen(m_gruppenZeile, name, m_k.clock.now());
    GridModel& g = m_fgk3->gridModel();
    // The cursor steps right, but not past the ID column.
    if (g.currentCol() < Schaltuhrtabelle::ID)
        g.setCurrentCol(g.currentCol() + 1);
    m_fgk3->setEnabled(true);
    m_fgk3->setFocus();
}

void Schaltuhrfenster::Zeitfensterliste_Fuellen()
{
    // With itemChanged blocked, the checks set below do not reach List2_ItemCheck twice; it is
    // called directly for each stored slot instead.
    const QSignalBlocker still(m_list2);
    m_list2->clear();
    for (const QString& eintrag : m_tabelle.zeitfensterliste()) {
        auto* item = new QListWidgetItem(eintrag, m_list2);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    m_slotWahl.fill(false);
    const QByteArray maske = m_tabelle.maske(m_gruppenZeile);
    // A mask shorter than slotZahl leaves the remaining slots unchecked. For example, "X-X--"
    // checks slots 1 and 3. A stored X on an off slot is unchecked again with text 175 as the list
    // opens.
    for (int k = 1; k <= m_art.slotZahl && k <= maske.size(); ++k) {
        if (maske[k - 1] != 'X')
            continue;
        QListWidgetItem* item = m_list2->item(k - 1);
        item->setCheckState(Qt::Checked);
        List2_ItemCheck(item);
    }
    m_list2->setCurrentRow(1);
}

void Schaltuhrfenster::List2_ItemCheck(QListWidgetItem* item)
{
    // An item outside the list gives row -1, hence k 0, and is ignored.
    const int k = m_list2->row(item) + 1;
    if (k < 1 || k > m_art.slotZahl)
        return;
    const bool an = item->checkState() == Qt::Checked;
    int angekreuzt = 0;
    for (int i = 0; i < m_list2->count(); ++i)
        angekreuzt += m_list2->item(i)->checkState() == Qt::Checked;
    if (an && (m_tabelle.slotAus(k) || angekreuzt > m_art.slotZahl)) {
        {
            // The blocker keeps the uncheck from re-entering this handler.
            const QSignalBlocker still(m_list2);
            item->setCheckState(Qt::Unchecked);
        }
        m_slotWahl[k - 1] = false;
        m_k.dialogs.info(Titel::Info, m_k.text(175));
        return;
    }
    m_slotWahl[k - 1] = an;
}

void Schaltuhrfenster::List2_DblClick()
{
    if (!m_slotEditor->isOpen())
        return;
    m_slotEditor->close();
    // slotsUebernehmen ignores a choice equal to the group's stored slots.
    m_tabelle.slotsUebernehmen(m_gruppenZeile, m_slotWahl);
    m_fgk3->setEnabled(true);
    m_fgk3->setFocus();
}

void Schaltuhrfenster::List2_KeyPress(int& code)
{
    if (code == 13 || code == 9) {
        code = 0;
        List2_DblClick();
    } else if (code == 27) {
        code = 0;
        // Esc closes without taking the checks.
        m_slotEditor->close();
    }
}

void Schaltuhrfenster::Loeschen_Click()
{
    m_tabelle.loeschen(m_loeschZeile);
    infoVerbergen();
    // After a delete, the hover info waits two 800 ms ticks.
    m_timer2.setInterval(Wait::ms(800));
    m_timer2.start();
}

// --- hover info ---

void Schaltuhrfenster::infoVerbergen()
{
    GridModel& info = m_fgk3i->gridModel();
    info.setRedraw(false);
    // Row 0 keeps its headers; only the data rows are emptied.
    for (int r = 1; r < info.rows(); ++r)
        for (int c = 0; c < info.cols(); ++c)
            info.setText(r, c, QString());
    info.setRedraw(true);
    m_fgk3i->hide();
    m_label2->clear();
    m_label2->hide();
}

void Schaltuhrfenster::Timer2_Timer()
{
    // m_hoverTakt counts ticks, and the check runs on every second one. The timer is stopped while
    // the info is handled and restarted by either branch.
    if (++m_hoverTakt < 2)
        return;
    m_timer2.stop();
    m_timer2.setInterval(Wait::ms(600));
    m_hoverTakt = 0;
    // Columns right of the count, that is the zero-width mask and ID columns, hide the info.
    if (m_fgk3->mouseCol() > Schaltuhrtabelle::Anzahl) {
        m_timer2.start();
        infoVerbergen();
    } else {
        InfoPbS_Anzeigen(m_fgk3->mouseCol(), m_fgk3->mouseRow());
    }
}

void Schaltuhrfenster::InfoPbS_Anzeigen(int, int zeile)
{
    // Row 0 is the header. The info stays hidden while a group-grid editor is open, but the timer
    // restarts either way.
    if (zeile > 0 && zeile <= m_art.gruppen && !m_slotEditor->isOpen() && !m_namenEditor->isOpen()) {
        m_label2->setText(m_tabelle.gruppenName(zeile));
        m_tabelle.infoFuellen(zeile);
        m_fgk3i->show();
        m_label2->show();
    }
    m_timer2.start();
    m_hoverTakt = 0;
}

// --- leaving, saving, export ---

Speicherstand::Abbild Schaltuhrfenster::speicherabbild() const
{
    Speicherstand::Abbild a;
    // Each file's records joined as they would be written, so the result can be compared with the
    // files.
    a.setzen(m_tabelle.slotPfad(m_k.paths), m_tabelle.slotSaetze().join());
    a.setzen(m_tabelle.gruppenPfad(m_k.paths), m_tabelle.gruppenSaetze().join());
    return a;
}

bool Schaltuhrfenster::dateienSchreiben(QString* pfad, QString* fehler)
{
    return m_tabelle.Zeitfenster_Speichern(m_k.paths, pfad, fehler);
}

void Schaltuhrfenster::csvDrucken()
{
    CsvAusgabe::anhaengen(m_k, m_tabelle.csv());
}

QString Schaltuhrfenster::frageTitel() const
{
    return m_k.text(39);
}

bool Schaltuhrfenster::positionAbgeben() const
{
    return m_art.positionAbgeben;
}

void Schaltuhrfenster::anhalten()
{
    m_timer2.stop();
}

bool Schaltuhrfenster::editorenSchliessen()
{
    // The editors are committed in this order; a refused name or end stops here with false and
    // keeps its editor open.
    if (m_namenEditor->isOpen()) {
        Text2_DblClick();
        if (m_namenEditor->isOpen()) {
            m_text2->setFocus(); // refused (text 75): the operator mends the name first
            return false;
        }
    }
    if (m_zeitEditor->isOpen()) {
        Text1_DblClick();
        if (m_zeitEditor->isOpen())
            return false; // an end before the start, refused: the operator mends it first
    }
    // The slot check list is committed with the checks as they stand.
    if (m_slotEditor->isOpen())
        List2_DblClick();
    if (m_tagEditor->isOpen()) {
        // An untouched day list closes without changing the cell; the slot grid is enabled again
        // but not focused.
        if (m_tagGewaehlt) {
            List1_DblClick();
        } else {
            m_tagEditor->close();
            m_fgk1->setEnabled(true);
        }
    }
    return true;
}
