// The guest card window's handlers: marks, search, group, validity days and writing the card.
#include "guest/F60.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "guest/Gasttextdatei.h"
#include "guest/Gruppennummerdatei.h"
#include "guest/Kartenaufbau.h"
#include "guest/Kartenschreiber.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void F60::FGK60_Click()
{
    // Row 0 is the header, so only rows 1 and up in the mark column step a mark.
    const GridModel& g = m_fgk60->gridModel();
    // While a card is written its marks stay as they were sent.
    if (g.currentCol() != Gastkartentabelle::Marke || g.currentRow() < 1 || m_schreiber.schreibt())
        return;
    m_tabelle.markeWeiter(g.currentRow());
}

void F60::Command1_Click()
{
    // suchen returns the last row whose name contains the text, or 0 when none does, so a miss
    // leaves the current cell where it was.
    const int zeile = m_tabelle.suchen(m_text3->text());
    if (!zeile)
        return;
    // The current cell moves onto the lock's mark, so a following click on it steps that lock;
    // showCell scrolls it into view.
    m_fgk60->gridModel().setCurrent(zeile, Gastkartentabelle::Marke);
    m_fgk60->showCell(zeile, Gastkartentabelle::Marke);
    m_fgk60->setFocus();
}

void F60::Command3_Click()
{
    if (!m_k.dialogs.askYesNo(m_k.text(39), m_k.text(234)))
        return;
    // The old counter and the old choice are kept so that both can be put back if the group number
    // file cannot be written.
    const int vorher = m_gruppenzaehler;
    const int gewaehlt = m_list1->currentIndex();
    // The counter wraps: at Gruppennummerdatei::Hoechste it starts again at 1, and otherwise it
    // goes up by one (e.g. 5 becomes 6, which is then selected in List1).
    m_gruppenzaehler = m_gruppenzaehler >= Gruppennummerdatei::Hoechste ? 1 : m_gruppenzaehler + 1;
    m_list1->setCurrentIndex(m_gruppenzaehler);
    if (GruppenNr_Speichern())
        return;
    // Not saved: the group is not made, so the next session cannot hand its number out again.
    m_gruppenzaehler = vorher;
    m_list1->setCurrentIndex(gewaehlt);
}

void F60::List1_Click(int index)
{
    // Indices up to the counter are groups already made. A higher choice is refused with text 235
    // and falls back to the newest group.
    if (index <= m_gruppenzaehler)
        return; // the card takes the group chosen; the choice itself is not saved
    m_k.dialogs.info(m_k.text(39), m_k.text(235));
    m_list1->setCurrentIndex(m_gruppenzaehler);
}

void F60::MV1_DateClick(const QDate& tag)
{
    m_startdatum = tag;
    m_label10->setText(QString::fromLatin1(Gasttextdatei::Speicherdatum(tag)));
    // Focus moves to the write key only while the window is shown.
    if (isVisible())
        m_command2->setFocus();
}

void F60::MV2_DateClick(const QDate& tag)
{
    m_enddatum = tag;
    m_label11->setText(QString::fromLatin1(Gasttextdatei::Speicherdatum(tag)));
    if (isVisible())
        m_command2->setFocus();
}

void F60::Command2_Click()
{
    Kartenaufbau::Eingaben e;
    e.zeilen = m_tabelle.zeilen();
    e.hotel = m_hotel;
    e.timermaske = m_timermaske;
    e.offsets = m_offsets;
    e.gaststart = m_gaststart;
    e.gastende = m_gastende;
    e.startzeit = m_text1->text();
    e.endzeit = m_text2->text();
    e.startdatum = m_startdatum;
    e.enddatum = m_enddatum;
    e.heute = m_k.clock.today();
    const int gewaehlt = m_list1->currentIndex();
    // A choice below the counter is used as it is. Any other choice, the newest group or no
    // selection (-1), gives the counter; e.g. with counter 3, index 1 gives 1 and index -1 gives
    // 3.
    e.gruppe = quint8(gewaehlt >= 0 && gewaehlt < m_gruppenzaehler ? gewaehlt : m_gruppenzaehler);
    const Kartenaufbau::Ergebnis r = Kartenaufbau::bauen(e);
    // When the build fails, its message is shown and nothing is handed to the writer.
    if (r.fehler != Kartenaufbau::Fehler::Keiner) {
        m_k.dialogs.info(Titel::Programm, Kartenaufbau::meldung(r, e, m_k.texte));
        return;
    }
    m_schreiber.schreiben(r.karte);
}

// --- what the card writing shows ---

void F60::schreibtKarte(bool an)
{
    // While writing, the validity inputs and the write key are disabled, so the card's inputs
    // cannot change; the marks are guarded in FGK60_Click.
    m_label12->setVisible(an);
    for (QWidget* w : std::initializer_list<QWidget*>{m_frame1, m_mv1, m_mv2, m_command2})
        w->setEnabled(!an);
}

void F60::xMarkenLeeren()
{
    // Only the "X" marks of the card just handled go; the "P" marks stay for the next card.
    m_tabelle.xMarkenLeeren();
}

void F60::zeigen()
{
    // The whole window is enabled again before it is brought to the front.
    setEnabled(true);
    show();
    raise();
    activateWindow();
}
