/*
 * Builds and runs the admin-code window. The constructor lays out the widgets at fixed twip
 * positions and wires the buttons, the code box's key handler, the date label's click filter and
 * the popup calendar. Form_Load fills the captions, the station list, the history-from date and
 * the enabled states from the shared programming environment, and clears the entry. Keys in the
 * code box build the entry in m_eingabe, and OK passes it to Jobstart together with the check box
 * and the station. Cancel, Esc and the desktop's close all end in Command2_Click.
 */
#include "programming/F11.h"

#include "common/Dialogs.h"
#include "common/Clock.h"
#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Sprachgebiet.h"
#include "common/Twips.h"
#include "common/Wait.h"
#include "common/Woertlich.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienzustand.h"
#include "programming/Codefeld.h"
#include "programming/Programmierbilder.h"
#include "programming/Programmierumgebung.h"
#include "programming/Programmierzustand.h"
#include "programming/Stationswahl.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {

// The single text format of the history-from date, used both for the label and for the value kept
// in the shared history state.
const QString DatumFormat = QStringLiteral("dd.MM.yyyy");
// Shown in the date label when the job reads no history; the shared value is then empty.
const QString OhneDatum = QStringLiteral("-- -- . -- -- . -- --");

QRect twips(int l, int t, int b, int h)
{
    return QRect(Twips::toPx(l), Twips::toPx(t), Twips::toPx(b), Twips::toPx(h));
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the system buttons.
F11::F11(Programmierumgebung& umgebung, Jobstart& start)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_u(umgebung), m_start(start)
{
    setObjectName(QStringLiteral("F11"));
    setFixedSize(Twips::toPx(6060), Twips::toPx(3180));

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setGeometry(twips(360, 120, 1215, 495));
    m_image1->setScaledContents(true);
    m_image1->setPixmap(Programmierbilder::tastenfeld());

    m_combo1 = new QComboBox(this);
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    m_combo1->setGeometry(twips(1800, 240, 3975, 315));

    m_check1 = new QCheckBox(this);
    m_check1->setObjectName(QStringLiteral("Check1"));
    m_check1->setGeometry(twips(360, 720, 5175, 375));
    weissFett(m_check1);

    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->setGeometry(twips(360, 1320, 3135, 375));
    weissFett(m_label3);

    m_label4 = new QLabel(this);
    m_label4->setObjectName(QStringLiteral("Label4"));
    m_label4->setGeometry(twips(3600, 1320, 1935, 375));
    m_label4->setFrameShape(QFrame::Box);
    m_label4->setAlignment(Qt::AlignCenter);
    weissFett(m_label4);
    m_label4->setAutoFillBackground(true);
    QPalette grau = m_label4->palette();
    grau.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    m_label4->setPalette(grau);
    m_label4->setCursor(Qt::PointingHandCursor);
    // The filter routes a mouse release on this label to Label4_Click, since a label has no click
    // signal of its own.
    m_label4->installEventFilter(this);

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(twips(360, 1920, 2775, 495));
    weissFett(m_label1);

    m_text1 = new Codefeld(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(twips(3600, 1920, 1575, 285));
    // Each key code from the code box goes to Text1_KeyPress. The digits are kept in m_eingabe,
    // and the box is only told how many to show.
    m_text1->setTastenHandler([this](int code) { Text1_KeyPress(code); });

    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(twips(5400, 1920, 375, 375));
    QFont fett = m_label2->font();
    fett.setBold(true);
    m_label2->setFont(fett);
    QPalette gelb = m_label2->palette();
    gelb.setColor(QPalette::WindowText, QColor(255, 255, 0));
    m_label2->setPalette(gelb);

    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twips(360, 2640, 1815, 375));
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twips(3720, 2640, 1815, 375));
    connect(m_command1, &QPushButton::clicked, this, &F11::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &F11::Command2_Click);

    // The calendar opens over the date label as a window of its own, so it is never cut by
    // this small window's edge.
    m_mv13 = new QCalendarWidget(this);
    m_mv13->setObjectName(QStringLiteral("MV13"));
    m_mv13->setWindowFlags(Qt::Popup);
    m_mv13->setFixedSize(Twips::toPx(2490) + 60, Twips::toPx(2370));
    m_mv13->setGridVisible(true);
    m_mv13->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader); // as the other calendars: days only
    m_mv13->hide();
    // Kept disabled while hidden; Label4_Click enables it, and taking a date disables it again.
    m_mv13->setEnabled(false);
    // activated fires on a double-click, or on Enter, on a date.
    connect(m_mv13, &QCalendarWidget::activated, this, &F11::MV13_DateDblClick);

    // Fires once per start: Form_Load restarts it each opening, and it then moves the focus into
    // the code box.
    m_timer1.setSingleShot(true);
    connect(&m_timer1, &QTimer::timeout, this, [this] { m_text1->setFocus(Qt::OtherFocusReason); });
}

bool F11::eventFilter(QObject* watched, QEvent* e)
{
    // Acts only while the label is enabled, which Form_Load allows only when F11_Modus is not 0;
    // the release is then consumed.
    if (watched == m_label4 && e->type() == QEvent::MouseButtonRelease && m_label4->isEnabled()) {
        Label4_Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void F11::keyPressEvent(QKeyEvent* event)
{
    // Esc wherever the focus is (the station list, the check box, a button): Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command2_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void F11::closeEvent(QCloseEvent* event)
{
    // Ignored so the window is only hidden and kept for later openings.
    event->ignore();
    Command2_Click();
}

void F11::eingabeLeeren()
{
    m_eingabe.leeren();
    m_text1->anzeigen(0);
    m_label2->clear();
}

void F11::Form_Load()
{
    Kontext& k = m_u.k;
    // Placed at a fixed offset from the stored window point, when one has been set.
    if (k.fenster.gesetzt())
        move(k.fenster.punkt() + QPoint(Twips::toPx(8800), Twips::toPx(7600)));
    grauFaerben(this);
    setWindowTitle(k.text(88));
    m_command1->setText(Woertlich::beschriftung(k.text(84)));
    m_command2->setText(Woertlich::beschriftung(k.text(83)));
    m_label1->setText(k.text(85));

    Stationsliste_Laden();
    m_image1->show();
    m_mv13->setEnabled(false);
    m_mv13->hide();
    m_label3->setText(k.text(179));

    // The history-from date, when the job reads the history (a batch: when it reads its locks').
    const Funkauftrag& a = m_u.auftrag;
    const bool stapel = m_u.zustand.Weg == Programmierzustand::Startweg::Stapel;
    // Any of the three modes sets the date to twenty days before the clock's today, both in the
    // label and in the shared history state.
    if (a.Upload_Modus != 0 || a.Historie_Zuerst != 0 || (stapel && a.Hist_Modus != 0)) {
        const QString ab = k.clock.today().addDays(-20).toString(DatumFormat);
        m_label4->setText(ab);
        m_u.historie.HistorieAbDatum = ab;
    } else {
        m_label4->setText(OhneDatum);
        m_u.historie.HistorieAbDatum.clear();
    }
    // Opened with F11_Modus not 0, the data-start box and the date can be changed; otherwise they
    // are shown but disabled.
    const bool ausListe = m_u.zustand.F11_Modus != 0;
    m_check1->setEnabled(ausListe);
    m_label3->setEnabled(ausListe);
    m_label4->setEnabled(ausListe);
    // A serial read transfers no data and reads no history: the data-start box and the
    // history-from date are not offered for it.
    const bool seriennummer = m_u.zustand.Weg == Programmierzustand::Startweg::Seriennummer;
    m_check1->setVisible(!seriennummer);
    m_label3->setVisible(!seriennummer);
    m_label4->setVisible(!seriennummer);

    eingabeLeeren();
    m_timer1.stop();
    // Restarted on every opening, so the focus reaches the code box half a second after this
    // set-up.
    m_timer1.setInterval(Wait::ms(500));
    m_timer1.start();
    // A batch reaches each lock through the station assigned to it: no station to choose.
    m_combo1->setVisible(k.einstellungen.automatischerPort() && !stapel);
    m_check1->setText(Woertlich::beschriftung(k.text(268)));
    m_check1->setChecked(true);
}

void F11::Stationsliste_Laden()
{
    m_combo1->clear();
    if (!m_u.k.einstellungen.automatischerPort()) {
        m_combo1->hide();
        return;
    }
    // The station choice is told whether F11_Modus is 0, and is given the lock's station serial,
    // the stations and the ports. It returns the entries and the index to select.
    const Stationswahl::Liste l = Stationswahl::Stationsliste_Laden(m_u.zustand.F11_Modus == 0,
                                                                    m_u.zustand.Schloss_StationSN, m_u.stationen, m_u.ports);
    m_combo1->addItems(l.eintraege);
    m_combo1->setCurrentIndex(l.auswahl);
}

void F11::Text1_KeyPress(int code)
{
    // Enter is OK, also before six digits are typed (the start then says what is missing); Esc
    // is Cancel.
    if (code == 13) {
        Command1_Click();
        return;
    }
    if (code == 27) {
        Command2_Click();
        return;
    }
    // Every other code goes through the entry's filter. The box then shows as many characters as
    // digits are kept, and the yellow label shows the count.
    m_eingabe.taste(code);
    m_text1->anzeigen(m_eingabe.anzahl());
    m_label2->setText(QString::number(m_eingabe.anzahl()));
}

void F11::Command1_Click()
{
    Jobstart::Eingabe e;
    e.datenNeu = m_check1->isChecked();
    // When the list was cleared (no automatic port), the station text is empty. In a batch the
    // list is hidden but still holds its selection.
    e.station = m_combo1->currentText();
    const Jobstart::Folge folge = m_start.starten(m_eingabe, e);
    // Redrawn from the entry after the start; a count of 0 blanks the counter label instead of
    // showing 0.
    m_text1->anzeigen(m_eingabe.anzahl());
    m_label2->setText(m_eingabe.anzahl() ? QString::number(m_eingabe.anzahl()) : QString());
    // Bleibt keeps the window open for another try; every result is still reported by the signal.
    if (folge != Jobstart::Folge::Bleibt)
        hide();
    emit gestartet(folge);
}

void F11::Command2_Click()
{
    eingabeLeeren();
    hide();
    emit abgebrochen();
}

void F11::Label4_Click()
{
    const QDate heute = m_u.k.clock.today();
    // The calendar is set to the configured language, capped at today and opened on today.
    kalenderSprache(*m_mv13, m_u.k.einstellungen.Sprachname);
    m_mv13->setMaximumDate(heute);
    m_mv13->setSelectedDate(heute);
    // As a popup it is a window of its own, so it is placed at the label's top-left corner in
    // screen coordinates.
    m_mv13->move(m_label4->mapToGlobal(QPoint(0, 0)));
    m_mv13->setEnabled(true);
    m_mv13->show();
    m_mv13->setFocus(Qt::OtherFocusReason);
}

void F11::MV13_DateDblClick(const QDate& datum)
{
    // The chosen date replaces both the label text and the shared history-from value, in the same
    // format as Form_Load's default.
    const QString text = datum.toString(DatumFormat);
    m_label4->setText(text);
    m_u.historie.HistorieAbDatum = text;
    m_mv13->hide();
    m_mv13->setEnabled(false);
    setFocus(Qt::OtherFocusReason);
    update();
}
