/*
 * Shows the result of a radio scan as a grid with one row per channel, lets the operator choose a
 * unit and set its opening duration, and ends by emitting a signal. The constructor builds the
 * controls and an empty grid. F19_FormLaden then loads m_auswahl from the scan table, fills each
 * row through zeileZeigen, widens the columns to their texts in anordnen and chooses the
 * preselected row. Choosing goes through waehlen, which enables OK and refreshes the duration
 * controls by dauerZeigen; the combo boxes and the check box write back into m_auswahl. OK and
 * Cancel each hide the window and emit one signal, and m_beendet lets only the first of them act.
 */
#include "locks/F19.h"

#include "common/Dialogs.h"
#include "common/Fensterfarbe.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "link/frames/Funkauftrag.h"
#include "link/stations/KanalDiffDatei.h"
#include "link/transfer/EinheitTabelle.h"
#include "locks/AE_Datei.h"
#include "locks/Dauerliste.h"
#include "locks/Einheitart.h"
#include "locks/Schlossumgebung.h"
#include "locks/Schlosszustand.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Grey is the background of the window and of the bar area; green or red marks a row's answer
// cell.
const QColor Grau(127, 127, 127);
const QColor Gruen(0, 255, 0);
const QColor Rot(255, 0, 0);

// Grid columns.
constexpr int Kanal = 0;
constexpr int Adresse = 1;
constexpr int Typ = 2;
constexpr int Antwort = 3;
constexpr int Pegel = 4;
constexpr int Balken = 5; // 5 to 36: the level bar
// Thirty-two bar cells of 100 twips each follow the five text columns, so the grid has 37 columns
// and the last bar cell is column 36.
constexpr int BalkenZellen = 32;
// Minimum widths only; anordnen widens a column to its longest text.
constexpr int Breiten[] = {1000, 1500, 2500, 600, 600}; // columns 0 to 4, in twips

// Each of left, top, width and height is converted separately through Twips::toPx.
QRect twips(int l, int t, int b, int h)
{
    return QRect(Twips::toPx(l), Twips::toPx(t), Twips::toPx(b), Twips::toPx(h));
}

QComboBox* zeitliste(QWidget* eltern, const char* name, const QStringList& eintraege)
{
    auto* c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(eintraege);
    return c;
}

} // namespace

F19::F19(Schlossumgebung& umgebung, bool fuerEinheiten)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_u(umgebung), m_k(umgebung.k),
      m_fuerEinheiten(fuerEinheiten)
{
    setObjectName(QStringLiteral("F19"));
    setWindowTitle(Titel::Programm);
    grauFaerben(this, Grau);
    // The window opens where a window was last placed, if a position was stored.
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());

    m_label3 = new QLabel(m_k.text(165).trimmed(), this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    weissFett(m_label3, 12);

    m_fgk19 = new GridView(this);
    m_fgk19->setObjectName(QStringLiteral("FGK19"));
    gitterEinrichten();
    connect(m_fgk19, &GridView::cellDoubleClicked, this, [this] { FGK19_DblClick(); });

    m_frame1 = new QGroupBox(Woertlich::beschriftung(m_k.text(167).trimmed()), this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    weissFett(m_frame1);
    m_label1 = new QLabel(m_frame1);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twips(240, 360, 9000, 330));
    weissFett(m_label1);
    m_check1 = new QCheckBox(Woertlich::beschriftung(m_k.text(164).trimmed()), m_frame1);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twips(240, 780, 9000, 330));
    weissFett(m_check1);
    connect(m_check1, &QCheckBox::clicked, this, &F19::Check1_Click);
    m_label2 = new QLabel(m_k.text(166).trimmed(), m_frame1);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(twips(240, 1260, 2760, 330));
    weissFett(m_label2);
    m_combo2 = zeitliste(m_frame1, "Combo2", Dauerliste::eintraege(m_k.texte, Dauerliste::Teil::Stunden));
    m_combo3 = zeitliste(m_frame1, "Combo3", Dauerliste::eintraege(m_k.texte, Dauerliste::Teil::Minuten));
    m_combo4 = zeitliste(m_frame1, "Combo4", Dauerliste::eintraege(m_k.texte, Dauerliste::Teil::Sekunden));
    QComboBox* listen[] = {m_combo2, m_combo3, m_combo4};
    for (int i = 0; i < 3; ++i) {
        listen[i]->setGeometry(twips(3120 + i * 1560, 1230, 1440, 345));
        listen[i]->setMaxVisibleItems(12);
        // The captured index tells which part this list sets; the index of the chosen entry goes
        // into m_auswahl as the value.
        connect(listen[i], &QComboBox::activated, this, [this, i](int eintrag) {
            if (i == 0)
                m_auswahl.setStunden(eintrag);
            else if (i == 1)
                m_auswahl.setMinuten(eintrag);
            else
                m_auswahl.setSekunden(eintrag);
        });
    }

    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twips(240, 7140, 1440, 660));
    m_command2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_command2->setIconSize(QSize(32, 32));
    m_command2->setToolTip(m_k.text(84).trimmed());
    connect(m_command2, &QPushButton::clicked, this, &F19::Command2_Click);
    // The cancel button gets its geometry in anordnen, because it sits at the grid's right edge
    // and the grid's width depends on the texts.
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_command1->setIconSize(QSize(32, 32));
    m_command1->setToolTip(m_k.text(83).trimmed());
    connect(m_command1, &QPushButton::clicked, this, &F19::Command1_Click);

    anordnen();
    // No unit chosen yet: no opening time, nothing to take.
    dauerZeigen();
    m_command2->setEnabled(false);
}

void F19::gitterEinrichten()
{
    GridModel& g = m_fgk19->gridModel();
    // One header row plus one row per channel.
    g.setSize(Einheitenauswahl::Kanaele + 1, Balken + BalkenZellen);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setDefaultRowHeight(300);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, c < Balken ? Breiten[c] : 100);
    for (int c = Kanal; c <= Typ; ++c)
        g.setColAlignment(c, Qt::AlignCenter);
    // Only the header row's bar cells are painted grey here; data rows get their bar colours in
    // zeileZeigen.
    g.setBackColorRange(0, Balken, 0, g.cols() - 1, Grau);
}

void F19::anordnen()
{
    // The text columns as wide as their longest text in the screen language (headers included),
    // at least as wide as set up; the grid as wide as its columns, the window around it.
    GridModel& g = m_fgk19->gridModel();
    // Each text gets 12 pixels of padding before conversion, and a column never ends narrower than
    // its Breiten entry.
    const QFontMetrics fm(m_fgk19->font());
    for (int c = Kanal; c < Balken; ++c) {
        int b = Breiten[c];
        for (int i = 0; i <= Einheitenauswahl::Kanaele; ++i)
            b = std::max(b, Twips::fromPx(fm.horizontalAdvance(g.text(i, c)) + 12));
        g.setColWidth(c, b);
    }
    int breite = 0;
    for (int c = 0; c < g.cols(); ++c)
        breite += Twips::fromPx(Twips::toPx(g.colWidth(c)));
    breite += 120; // the grid's frame
    // Thirteen rows of 300 twips plus 90 for the frame.
    m_fgk19->setGeometryTwips(240, 660, breite, 13 * 300 + 90);
    m_label3->setGeometry(twips(240, 120, breite, 420));
    m_frame1->setGeometry(twips(240, 5100, breite, 1860));
    // The cancel button's right edge lines up with the grid's, at 240 + breite.
    m_command1->setGeometry(twips(240 + breite - 1440, 7140, 1440, 660));
    // A margin of 240 twips on each side gives a window breite + 480 wide.
    setFixedSize(Twips::toPx(breite + 480), Twips::toPx(8160));
}

void F19::F19_FormLaden()
{
    GridModel& g = m_fgk19->gridModel();
    // The header cell of column 0 stays empty.
    const std::pair<int, int> kopf[] = {{Adresse, 10}, {Typ, 160}, {Antwort, 41}, {Pegel, 156}};
    for (const auto& [spalte, text] : kopf)
        g.setText(0, spalte, m_k.text(text).trimmed());
    m_auswahl.laden(m_u.einheiten);
    for (int i = 1; i <= Einheitenauswahl::Kanaele; ++i) {
        // Row i is labelled with text 35 followed by "-i", for example "-3" for the third channel.
        g.setText(i, Kanal, (m_k.text(35) + QStringLiteral("-%1").arg(i)).trimmed());
        zeileZeigen(i);
    }
    // Arranged again now that the texts exist; the constructor's call measured an empty grid.
    anordnen();
    // A result of zero means no preselection, and nothing is chosen.
    if (const int i = m_auswahl.vorauswahl())
        waehlen(i);
}

void F19::zeileZeigen(int i)
{
    GridModel& g = m_fgk19->gridModel();
    const Einheitenauswahl::Zeile& z = m_auswahl.zeile(i);
    // A channel without a unit shows only a dash in its address column.
    if (!z.gehoert()) {
        g.setText(i, Adresse, QStringLiteral("-"));
        return;
    }
    g.setText(i, Adresse, z.adresstext());
    g.setCellBackColor(i, Antwort, z.mitAdresse() ? Gruen : Rot);
    g.setText(i, Pegel, QString::number(z.pegel));
    // A run whose end lies before its start is empty and paints nothing.
    for (const Einheitenauswahl::Lauf& l : Einheitenauswahl::Pegel_Balken(z.pegel))
        if (l.bis >= l.von)
            g.setBackColorRange(i, Balken + l.von, i, Balken + l.bis, l.farbe);
    g.setText(i, Typ, m_k.text(Einheitart::typText(z.typcode)).trimmed());
}

void F19::FGK19_DblClick()
{
    waehlen(m_fgk19->gridModel().currentRow());
}

void F19::waehlen(int i)
{
    // A row without a unit's address has nothing to take: the choice stays.
    if (!m_auswahl.waehlen(i))
        return;
    const GridModel& g = m_fgk19->gridModel();
    // The label repeats the row's type and address as the grid shows them.
    m_label1->setText(g.text(i, Typ) + QStringLiteral(" - ") + g.text(i, Adresse));
    m_command2->setEnabled(true);
    dauerZeigen();
}

void F19::dauerZeigen()
{
    const bool dauer = m_auswahl.mitDauer();
    QComboBox* listen[] = {m_combo2, m_combo3, m_combo4};
    const int werte[] = {m_auswahl.stunden(), m_auswahl.minuten(), m_auswahl.sekunden()};
    for (int i = 0; i < 3; ++i) {
        listen[i]->setCurrentIndex(werte[i]);
        // The lists always show the stored values, but they accept input only for a unit that has
        // a duration and only while the "without duration" box is unchecked.
        listen[i]->setEnabled(dauer && !m_auswahl.ohneDauer());
    }
    m_check1->setChecked(m_auswahl.ohneDauer());
    m_check1->setEnabled(dauer);
    m_label2->setEnabled(dauer);
}

void F19::Check1_Click()
{
    m_auswahl.setOhneDauer(m_check1->isChecked());
    dauerZeigen();
}

void F19::Command2_Click()
{
    // m_beendet stops a second click, or OK after Cancel, from emitting again.
    if (m_beendet || !m_auswahl.gewaehlt())
        return;
    const Einheitenauswahl::Zeile& z = m_auswahl.auswahl();
    // For the attached-unit window nothing is written and no duration is checked; the third
    // argument is the chosen channel.
    if (m_fuerEinheiten) {
        m_beendet = true;
        hide();
        emit fuerEinheit(z.adresstext(), z.wert(), m_auswahl.gewaehlt());
        return;
    }
    // A missing duration leaves the window open behind a warning.
    if (m_auswahl.dauerFehlt()) {
        m_k.dialogs.warning(Titel::Programm, m_k.text(163) + QStringLiteral("\n\r") + m_k.text(168));
        return;
    }
    // A failed write has already been reported inside; the window still ends and the lock still
    // gets the serial.
    satzSchreiben();
    m_beendet = true;
    hide();
    emit fuerSchloss(m_u.zustand.SNA_Zeile, z.adresstext(), m_auswahl.satz().wert(AE_Einstellung::Art), z.wert());
}

bool F19::satzSchreiben()
{
    // The lock's unit record and its channel record; a file that cannot be written is reported
    // (the old one stays) and the serial still goes into the lock table.
    const int schloss = m_u.zustand.SNA_Zeile;
    QString fehler;
    // Both files are tried even when the first one fails, and fehler is reused by the second call.
    bool ok = true;
    if (!AE_Datei::schreiben(m_k.paths, schloss, m_auswahl.satz(), &fehler)) {
        Speicherfehler_Melden(m_k, AE_Datei::pfad(m_k.paths), fehler);
        ok = false;
    }
    // The channel record takes the chosen channel from gewaehlt() together with the configured
    // radio channel count.
    if (!KanalDiffDatei::RFX_Einheit_Setzen(m_k.paths, schloss, m_auswahl.gewaehlt(), m_k.einstellungen.funkkanalZahl(),
                                            &fehler)) {
        Speicherfehler_Melden(m_k, KanalDiffDatei::pfad(m_k.paths), fehler);
        ok = false;
    }
    return ok;
}

void F19::Command1_Click()
{
    if (m_beendet)
        return;
    m_beendet = true;
    // Cancel resets Kanal_Index to 0 and clears the unit flags before the window goes.
    m_u.auftrag.Kanal_Index = 0;
    m_u.einheiten.UnitFlags_Reset();
    hide();
    emit abgebrochen();
}

void F19::closeEvent(QCloseEvent* event)
{
    // Qt's own close is refused; Command1_Click hides the window instead, and a disabled window
    // ignores the close entirely.
    event->ignore();
    if (isEnabled())
        Command1_Click();
}
