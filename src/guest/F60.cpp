/*
 * Builds and loads a window with a searchable lock grid, a guest time frame with a group list in
 * object mode, two month calendars for the validity period, and a card-writing button.
 * F60_FormLaden reads the offsets, guest times, lock list, permanent selection, door modes, timer
 * selection and group number. Every existing file that cannot be read is collected in m_unlesbar
 * and reported in one message at the end. An unreadable lock list or permanent selection file sets
 * m_permGesperrt, which blocks PermSelect_Speichern. Saving writes only the permanent selection,
 * and speicherabbild describes that one file for the change check.
 */
#include "guest/F60.h"

#include "common/Werkzeugleiste.h"
#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/GridModel.h"
#include "common/GridView.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/Leerzeichen.h"
#include "common/Speicherfehler.h"
#include "common/Sprachgebiet.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "common/Zeitfeld.h"
#include "common/ZusatzTexte.h"
#include "guest/Gastkartenbilder.h"
#include "guest/Gasttimerauswahl.h"
#include "guest/Gastzeitdatei.h"
#include "guest/Gruppennummerdatei.h"
#include "guest/Permanentauswahl.h"
#include "locks/Schlossdatei.h"
#include "locks/TuerModusRec.h"
#include "locks/Tuereinstellung.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The boxes show this when the guest time file is missing or a line is not a valid time.
const QString NullZeit = QStringLiteral("00:00");
// The same picture index must be given to the grid model and to gridEinrichten, so that the header
// uses the image stored here.
constexpr int Kopfbild = 1;

void platzieren(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(Twips::rect(left, top, width, height));
}

// The icon size is taken from the pixmap, so the picture is shown at its own size.
QPushButton* bildTaste(QWidget* eltern, const QString& name, const QPixmap& bild)
{
    auto* b = new QPushButton(eltern);
    b->setObjectName(name);
    b->setIcon(QIcon(bild));
    b->setIconSize(bild.size());
    return b;
}

// The size a month calendar needs in the language that needs the most (its month bar, its rows,
// its day names), so that the window's layout is the same in every language and no name is cut.
QSize kalendergroesse()
{
    // This is computed once, on the first call, and reused by every window after that.
    static const QSize groesse = [] {
        QSize g;
        for (const char* sprache : Sprachen) {
            QCalendarWidget k;
            k.setLocale(Sprachgebiet(sprache));
            k.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
            // Keeps the largest width and height over all languages. For example, sizes 200×150
            // and 230×140 give 230×150.
            g = g.expandedTo(k.sizeHint());
        }
        return g;
    }();
    return groesse;
}

} // namespace

F60::F60(Kontext& kontext, Kartenschreiber& schreiber)
    : Gastfenster(kontext, QStringLiteral("F60")), m_schreiber(schreiber), m_fgk60(new GridView(this)),
      m_tabelle(m_fgk60->gridModel(), kontext.texte)
{
    steuerelementeAnlegen();
    rahmen1Anlegen();
    rahmen2Anlegen();
}

F60::~F60() = default;

void F60::steuerelementeAnlegen()
{
    // The toolbar is created first; the label and search controls below are placed under it.
    werkzeugleisteAnlegen();

    QLabel* titel = label(this, QStringLiteral("Label1"), m_k.text(213), 240, 720, 3495, 255);
    QFont fett = titel->font();
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    titel->setFont(fett);
    m_text3 = new QLineEdit(this);
    m_text3->setObjectName(QStringLiteral("Text3"));
    platzieren(m_text3, 4200, 720, 2295, 375);
    // Both the button and Enter in Text3 run Command1_Click.
    m_command1 = bildTaste(this, QStringLiteral("Command1"), Werkzeugleiste::bild(QStringLiteral("Suchen")).pixmap(22, 22));
    platzieren(m_command1, 6600, 720, 615, 375);
    connect(m_command1, &QPushButton::clicked, this, &F60::Command1_Click);
    connect(m_text3, &QLineEdit::returnPressed, this, &F60::Command1_Click);

    m_fgk60->setObjectName(QStringLiteral("FGK60"));
    m_fgk60->gridModel().setPictureImage(Kopfbild, Gastkartenbilder::markenkopf());
    m_tabelle.gridEinrichten(Kopfbild);
    // The grid is 42 default rows high.
    m_fgk60->setGeometryTwips(120, 1200, 7100, 42 * m_fgk60->gridModel().defaultRowHeight());
    connect(m_fgk60, &GridView::cellClicked, this, [this] { FGK60_Click(); });
}

void F60::rahmen1Anlegen()
{
    const QString doppelpunkt = QStringLiteral(" :");
    m_frame1 = rahmen(this, QStringLiteral("Frame1"), m_k.text(210));
    label(m_frame1, QStringLiteral("Label2"), m_k.text(206) + doppelpunkt, 120, 360, 2000, 255);
    label(m_frame1, QStringLiteral("Label3"), m_k.text(207) + doppelpunkt, 120, 840, 2000, 255);
    label(m_frame1, QStringLiteral("Label4"), QStringLiteral("hh:mm"), 3480, 360, 700, 255);
    label(m_frame1, QStringLiteral("Label5"), QStringLiteral("hh:mm"), 3480, 840, 700, 255);
    m_text1 = new QLineEdit(m_frame1);
    m_text1->setObjectName(QStringLiteral("Text1"));
    platzieren(m_text1, 2160, 240, 1170, 375);
    m_text2 = new QLineEdit(m_frame1);
    m_text2->setObjectName(QStringLiteral("Text2"));
    platzieren(m_text2, 2160, 720, 1170, 375);
    m_start = new Zeitfeld(m_text1);
    m_ende = new Zeitfeld(m_text2);
    m_text1->show();
    m_text2->show();
    // Enter or Tab in the start box goes on to the end box; in the end box they change nothing.
    connect(m_start, &Zeitfeld::weiter, this, [this] { m_text2->setFocus(); });

    m_label8 = label(m_frame1, QStringLiteral("Label8"), m_k.text(233), 120, 1440, 1400, 255);
    m_list1 = new QComboBox(m_frame1);
    m_list1->setObjectName(QStringLiteral("List1"));
    // Items run from group 0 to Gruppennummerdatei::Hoechste, so a combo index equals its group
    // number; GruppenNr_Laden and GruppenNr_Speichern rely on this.
    for (int g = 0; g <= Gruppennummerdatei::Hoechste; ++g)
        m_list1->addItem(QStringLiteral("Grp - %1").arg(g));
    platzieren(m_list1, 1560, 1400, 1400, 375);
    // activated fires only when the operator picks an item, not on the setCurrentIndex in
    // GruppenNr_Laden.
    connect(m_list1, &QComboBox::activated, this, &F60::List1_Click);
    m_command3 = bildTaste(m_frame1, QStringLiteral("Command3"), Gastkartenbilder::neueGruppe());
    platzieren(m_command3, 3120, 1380, 495, 495);
    connect(m_command3, &QPushButton::clicked, this, &F60::Command3_Click);
}

void F60::rahmen2Anlegen()
{
    const QString doppelpunkt = QStringLiteral(" :");
    m_frame2 = rahmen(this, QStringLiteral("Frame2"), m_k.text(214));
    // Created with no size and placed at the end of this method, once the calendar size is known.
    auto* label6 = label(m_frame2, QStringLiteral("Label6"), m_k.text(215) + doppelpunkt, 0, 0, 0, 0);
    m_label10 = label(m_frame2, QStringLiteral("Label10"), QString(), 0, 0, 0, 0);
    auto* label7 = label(m_frame2, QStringLiteral("Label7"), m_k.text(216) + doppelpunkt, 0, 0, 0, 0);
    m_label11 = label(m_frame2, QStringLiteral("Label11"), QString(), 0, 0, 0, 0);

    m_mv1 = new QCalendarWidget(m_frame2);
    m_mv1->setObjectName(QStringLiteral("MV1"));
    m_mv2 = new QCalendarWidget(m_frame2);
    m_mv2->setObjectName(QStringLiteral("MV2"));
    for (QCalendarWidget* mv : {m_mv1, m_mv2}) {
        mv->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        // The year goes into the card as year - 2000 in one byte.
        mv->setMaximumDate(QDate(2255, 12, 31));
    }
    // Each date choice goes to the calendar's DateClick handler.
    connect(m_mv1, &QCalendarWidget::selectionChanged, this, [this] { MV1_DateClick(m_mv1->selectedDate()); });
    connect(m_mv2, &QCalendarWidget::selectionChanged, this, [this] { MV2_DateClick(m_mv2->selectedDate()); });

    m_label12 = label(m_frame2, QStringLiteral("Label12"), m_k.text(81), 0, 0, 0, 0);
    QFont fett = m_label12->font();
    fett.setPointSize(12);
    fett.setBold(true);
    m_label12->setFont(fett);
    // Hidden when built; F60_FormLaden hides it again on each load.
    m_label12->hide();
    m_command2 = bildTaste(m_frame2, QStringLiteral("Command2"), Gastkartenbilder::karteSchreiben());
    m_command2->setText(Woertlich::beschriftung(m_k.text(213)));
    m_command2->setToolTip(m_k.text(213));
    QPalette weiss = m_command2->palette();
    weiss.setColor(QPalette::Button, Qt::white);
    weiss.setColor(QPalette::ButtonText, Qt::black);
    m_command2->setPalette(weiss);
    connect(m_command2, &QPushButton::clicked, this, &F60::Command2_Click);

    // The calendars at least at the size they need; the frame grows with them and stays inside
    // the window.
    const QSize kalender = kalendergroesse();
    // Example in twips: calendars needing 3900 wide give rechts = 4170 and rahmenBreite = 8190, so
    // the frame's left edge becomes min(7680, 15360 − 120 − 8190) = 7050 instead of 7680.
    const int breite = std::max(2490, Twips::fromPx(kalender.width()));
    const int hoehe = std::max(2370, Twips::fromPx(kalender.height()));
    const int rechts = 120 + breite + 150;
    // The label and the write button sit below the calendars; the frame adds their 495 twips and a
    // 240 margin.
    const int unten = 720 + hoehe + 150;
    const int rahmenBreite = rechts + breite + 120;
    platzieren(m_frame2, std::min(7680, 15360 - 120 - rahmenBreite), 4200, rahmenBreite, unten + 495 + 240);
    platzieren(label6, 120, 360, 960, 255);
    platzieren(m_label10, 1080, 360, breite - 960, 255);
    platzieren(label7, rechts, 360, 1080, 255);
    platzieren(m_label11, rechts + 1080, 360, breite - 1080, 255);
    platzieren(m_mv1, 120, 720, breite, hoehe);
    platzieren(m_mv2, rechts, 720, breite, hoehe);
    // Month and day names in the screen language, every day name whole at this width.
    for (QCalendarWidget* mv : {m_mv1, m_mv2})
        kalenderSprache(*mv, m_k.einstellungen.Sprachname);
    platzieren(m_label12, 240, unten, breite - 120, 495);
    platzieren(m_command2, rechts, unten, breite, 495);
}

// --- set-up and loads ---

void F60::F60_FormLaden()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
    // Cleared so that a lock from an earlier load does not block saving.
    m_permGesperrt.clear();
    m_label8->hide();
    m_list1->hide();
    m_command3->hide();
    m_label12->hide();

    const QDate heute = m_k.clock.today();
    for (QCalendarWidget* mv : {m_mv1, m_mv2}) {
        // Signals are blocked so that setting the minimum and selected dates does not run the
        // handlers in the middle of setup; both are called once, directly, with today's date.
        const QSignalBlocker still(mv);
        mv->setMinimumDate(heute);
        mv->setSelectedDate(heute);
    }
    MV1_DateClick(heute);
    MV2_DateClick(heute);

    // The files that exist but cannot be read are named together once all are loaded.
    m_unlesbar.clear();
    // Offsetnamen_Laden and Gast_Offset_Laden: the four offsets, when the file is there.
    m_offsets = {};
    if (Hilfsroutinen::Datei_Existiert(Gastoffsetdatei::pfad(m_k.paths))) {
        if (const auto o = GastOffset::laden(m_k.paths))
            m_offsets = *o;
        else
            m_unlesbar << Gastoffsetdatei::pfad(m_k.paths);
    }
    // Gastzeit_Laden: the guest times as the references compare with them; the boxes show them.
    m_gaststart.clear();
    m_gastende.clear();
    m_start->setzen(NullZeit);
    m_ende->setzen(NullZeit);
    if (const auto zeit = Gastzeitdatei::laden(m_k.paths)) {
        m_gaststart = zeit->Start;
        m_gastende = zeit->Ende;
        if (Zeitfeld::istZeit(Leerzeichen::beide(m_gaststart)))
            m_start->setzen(Leerzeichen::beide(m_gaststart));
        if (Zeitfeld::istZeit(Leerzeichen::beide(m_gastende)))
            m_ende->setzen(Leerzeichen::beide(m_gastende));
    }
    // Either failure blocks saving the permanent selection. If both fail, the path from the second
    // check is the one named on save.
    if (!m_tabelle.Schlossliste_Laden(m_k.paths, m_offsets)) {
        m_permGesperrt = Schlossdatei::pfad(m_k.paths, Tuereinstellung::Dateiname);
        m_unlesbar << m_permGesperrt;
    }
    if (!m_tabelle.PermSelect_Laden(m_k.paths)) {
        m_permGesperrt = Permanentauswahl::pfad(m_k.paths);
        m_unlesbar << m_permGesperrt;
    }
    // An unreadable door mode file is only reported; it does not block saving.
    if (!m_tabelle.Tuermodus_Laden(m_k.paths))
        m_unlesbar << Schlossdatei::pfad(m_k.paths, TuerModusRec::Dateiname);
    // Gasttimer_Auswahl_Laden: hotel mode and no time slot without the file.
    const auto auswahl = Gasttimerauswahl::laden(m_k.paths).value_or(Gasttimerauswahl::Auswahl{});
    m_hotel = auswahl.Hotel;
    m_timermaske = auswahl.maske();
    // This can add its file to m_unlesbar, so it must run before the message below.
    GruppenNr_Laden();
    // Runs after m_hotel is set, because the frame layout depends on it.
    modusZeigen();
    gelesenFesthalten();
    if (!m_unlesbar.isEmpty())
        dateiUnlesbar(m_unlesbar.join(QStringLiteral("\r\n")));
}

void F60::dateiUnlesbar(const QString& pfad)
{
    m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") + pfad);
}

void F60::modusZeigen()
{
    // Frame1 in line with the validity frame below it.
    const int links = Twips::fromPx(m_frame2->x());
    // Both layouts end at 3705 twips (2280 + 1425 and 1560 + 2145), so Frame1 grows upward to make
    // room for the group row in object mode.
    if (m_hotel) {
        platzieren(m_frame1, links, 2280, 4215, 1425);
    } else {
        platzieren(m_frame1, links, 1560, 4215, 2145);
        m_label8->setText(m_k.text(233));
    }
    m_label8->setVisible(!m_hotel);
    m_list1->setVisible(!m_hotel);
    m_command3->setVisible(!m_hotel);
}

void F60::GruppenNr_Laden()
{
    // A file that cannot be read gives group 1, as one whose lines do not fit together; it is
    // named, and written over only when a new group is made.
    const auto g = Gruppennummerdatei::laden(m_k.paths);
    if (!g)
        m_unlesbar << Gruppennummerdatei::pfad(m_k.paths);
    // A missing or unreadable file gives group 1, and that number is used directly as the combo
    // index.
    m_gruppenzaehler = g.value_or(1);
    m_list1->setCurrentIndex(m_gruppenzaehler);
}

bool F60::GruppenNr_Speichern()
{
    // The higher of the counter and the chosen group is stored. Example: counter 3 with group 5
    // chosen stores 5; with group 2 chosen it stores 3.
    const int g = std::max(m_gruppenzaehler, m_list1->currentIndex());
    QString grund;
    if (Gruppennummerdatei::speichern(m_k.paths, g, m_k.clock.today(), &grund))
        return true;
    // The line break is added only when there is a reason to separate from the fixed text.
    if (!grund.isEmpty())
        grund += QStringLiteral("\r\n");
    Speicherfehler_Melden(m_k, Gruppennummerdatei::pfad(m_k.paths), grund + m_k.text(ZusatzTexte::GruppeNichtAngelegt));
    return false;
}

bool F60::PermSelect_Speichern()
{
    // While the lock list or the selection file is unreadable, nothing is written, and the
    // operator is told which file blocks the save.
    if (!m_permGesperrt.isEmpty()) {
        dateiUnlesbar(m_permGesperrt);
        return false;
    }
    QString grund;
    if (m_tabelle.PermSelect_Speichern(m_k.paths, m_k.clock.today(), &grund))
        return true;
    Speicherfehler_Melden(m_k, Permanentauswahl::pfad(m_k.paths), grund);
    return false;
}

// --- saving ---

Speicherstand::Abbild F60::speicherabbild() const
{
    // The serial texts as the file lists them, without the day of saving at its head.
    Speicherstand::Abbild a;
    // The entries are joined with CRLF, as the file lists them.
    a.setzen(Permanentauswahl::pfad(m_k.paths), Permanentauswahl::eintraege(m_tabelle.permSerien()).join("\r\n"));
    return a;
}

bool F60::speichern()
{
    const Speicherstand::Abbild abbild = speicherabbild();
    // The snapshot is taken first but recorded only after a successful write, so a failed save
    // keeps counting as a change.
    if (!PermSelect_Speichern())
        return false;
    m_stand.festhalten(abbild);
    return true;
}
