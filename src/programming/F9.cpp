/*
 * Builds and drives the transfer window: the constructor lays out every widget once in twips and
 * leaves it unloaded, Form_Load fills captions and the lock's lines from what schlossSetzen
 * stored, and the view methods below switch labels, ticks, the marker and the bars as the radio
 * link reports. Several widgets share one spot (Label13 and Label4; Label14, Label6 and
 * ProgressBar2; Label1 and Label16; the five battery pictures), so each state shows one of them
 * and hides the rest. Progress values are kept in m_fortschritt and m_animation and reach the bars
 * only when the single-shot m_balkenTakt fires. The cancel key only sets Abbruch_Anforderung in
 * the shared Funkauftrag; the close key unloads the window and emits geschlossen.
 */
#include "programming/F9.h"

#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Wait.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "programming/Programmierbilder.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QColor Hintergrund(0xB3, 0xB3, 0xB3);
const QColor Gelb(255, 255, 0);
const QColor Hellgrau(0xE0, 0xE0, 0xE0);
constexpr int Warten_Links = 7560, Warten_Breite = 1935; // the wait labels as set up
constexpr int CheckLinks = 240, CheckOben = 360, CheckAbstand = 450, CheckBreite = 6135, CheckHoehe = 375;

// Converts a rectangle given as left, top, width and height in twips to pixels, each value on its
// own through Twips::toPx.
QRect twips(int l, int t, int b, int h)
{
    return QRect(Twips::toPx(l), Twips::toPx(t), Twips::toPx(b), Twips::toPx(h));
}

// Changes one colour role on a copy of the widget's palette and sets the copy back, so the
// widget's other roles stay as they were.
void farbe(QWidget* w, QPalette::ColorRole rolle, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(rolle, c);
    w->setPalette(p);
}

} // namespace

F9::F9(Kontext& kontext, Funkauftrag& auftrag)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_k(kontext), m_a(auftrag)
{
    setObjectName(QStringLiteral("F9"));
    setFixedSize(Twips::toPx(10245), Twips::toPx(5280));
    setAutoFillBackground(true);
    farbe(this, QPalette::Window, Hintergrund);

    m_label1 = label("Label1", 120, 120, 9495, 540, 12, true, Qt::white);
    // The line the reading layout leaves free names the history file at the end of a reading.
    m_label16 = label("Label16", 120, 120, 9495, 540, 10, true, Qt::white);
    m_label16->setTextFormat(Qt::PlainText);

    m_frame1 = new QGroupBox(this);
    m_frame1->setObjectName(QStringLiteral("Frame1"));
    m_frame1->setGeometry(twips(120, 600, 7215, 3495));
    farbe(m_frame1, QPalette::WindowText, Qt::white);
    // Box 0, the lock, sits at 360 twips and box 5 at 360 + 5 * 450 = 2610, all inside Frame1;
    // only box 0 has a bold caption.
    for (int i = 0; i < 6; ++i) {
        auto* c = new QCheckBox(m_frame1);
        c->setObjectName(QStringLiteral("Check%1").arg(i + 1));
        c->setGeometry(twips(CheckLinks, CheckOben + i * CheckAbstand, CheckBreite, CheckHoehe));
        QFont f = c->font();
        f.setPointSizeF(9.75);
        f.setBold(i == 0);
        c->setFont(f);
        farbe(c, QPalette::WindowText, Hellgrau);
        // The list shows what is done; the operator does not tick it.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
        m_check[size_t(i)] = c;
    }
    // The marker is a child of Frame1 like the boxes, so zeigerAuf can take a box's y as it
    // stands.
    m_image6 = new QLabel(m_frame1);
    m_image6->setObjectName(QStringLiteral("Image6"));
    m_image6->setScaledContents(true);
    m_image6->setPixmap(Programmierbilder::zeiger());

    m_label2 = label("Label2", 7560, 720, 930, 300, 12, true, Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    m_label8 = label("Label8", 8640, 720, 1620, 300, 12, true, Qt::white);
    m_label3 = label("Label3", 7560, 1200, 1020, 345, 12, true, Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    m_label9 = label("Label9", 8640, 1200, 1620, 300, 12, true, Qt::white);
    // Right-aligned beside the picture, wide enough for its caption at 12 pt.
    m_label15 = label("Label15", 7200, 1800, 1575, 375, 12, true, Qt::white, Qt::AlignRight | Qt::AlignVCenter);
    // All five pictures lie on one spot; picture i shows level 5 - i, so Image1 is level 5 and
    // Image5 level 1, and batterieZeigen shows at most one of them.
    for (int i = 0; i < 5; ++i) {
        auto* b = new QLabel(this);
        b->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        b->setGeometry(twips(8880, 1680, 480, 480));
        b->setPixmap(Programmierbilder::batterie(5 - i));
        b->setScaledContents(true);
        m_batterie[size_t(i)] = b;
    }
    // Two wait texts on one spot: the reading layout shows Label4, Form_Load shows Label13.
    m_label13 = label("Label13", Warten_Links, 3720, Warten_Breite, 420, 14, true, Gelb, Qt::AlignCenter);
    m_label4 = label("Label4", Warten_Links, 3720, Warten_Breite, 375, 13, true, Gelb, Qt::AlignCenter);
    m_label14 = label("Label14", 120, 4320, 3975, 855, 13, false, Qt::white);
    m_label14->setWordWrap(true);
    m_label6 = label("Label6", 120, 4320, 4095, 465, 18, true, Qt::white, Qt::AlignCenter);

    m_bar2 = new QProgressBar(this);
    m_bar2->setObjectName(QStringLiteral("ProgressBar2"));
    m_bar2->setGeometry(twips(240, 4320, 5970, 300));
    m_bar1 = new QProgressBar(this);
    m_bar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar1->setGeometry(twips(240, 4800, 5970, 300));
    for (QProgressBar* b : {m_bar1, m_bar2})
        b->setTextVisible(false);

    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twips(4680, 4320, 2655, 735));
    QFont fett = m_command2->font();
    fett.setPointSizeF(9.75);
    fett.setBold(true);
    m_command2->setFont(fett);
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twips(6360, 4560, 1164, 492));
    connect(m_command1, &QPushButton::clicked, this, &F9::Command1_Click);
    // Each set call starts the timer only when no paint is pending, so values set within one
    // interval are painted once.
    m_balkenTakt.setSingleShot(true);
    connect(&m_balkenTakt, &QTimer::timeout, this, &F9::balkenZeigen);
    connect(m_command2, &QPushButton::clicked, this, &F9::Command2_Click);

    // The window starts unloaded, with geladen() false, until the first Form_Load.
    entladen();
}

QLabel* F9::label(const char* name, int l, int t, int b, int h, int punkte, bool fett, const QColor& farbe_,
                  Qt::Alignment ausrichtung)
{
    auto* w = new QLabel(this);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(twips(l, t, b, h));
    QFont f = w->font();
    // A size of 13 is set as 13.5 points and every other size as given, so Label4 and Label14 get
    // 13.5.
    f.setPointSizeF(punkte == 13 ? 13.5 : punkte);
    f.setBold(fett);
    w->setFont(f);
    w->setAlignment(ausrichtung);
    farbe(w, QPalette::WindowText, farbe_);
    return w;
}

void F9::schlossSetzen(const QString& schlossname, const Datensatz::Anzeige& anzeige)
{
    // Only stored; nothing shows until the next Form_Load reads them.
    m_schlossname = schlossname;
    m_anzeige = anzeige;
}

void F9::entladen()
{
    // As loaded for the first time: no ticks, the marker at the lock, no battery display.
    for (QCheckBox* c : m_check)
        c->setChecked(false);
    zeigerAuf(0);
    batterieVerbergen();
    m_label14->hide();
    m_label16->hide();
    m_command1->setVisible(true);
    m_geladen = false;
}

void F9::Form_Load()
{
    // Only when the opener's position is known does the window go 4200 twips right and 2200 down
    // from it; otherwise it stays where it was.
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt() + QPoint(Twips::toPx(4200), Twips::toPx(2200)));
    farbe(m_command1, QPalette::Button, QColor(0x7F, 0x7F, 0x7F));
    m_label4->hide();
    m_label6->hide();
    m_label14->hide();
    m_label16->hide();
    m_command2->hide();
    m_label13->show();
    setWindowTitle(m_k.texte.oder(ZusatzTexte::TransferTitel, QStringLiteral("DOWN- UPLOAD")));
    m_label15->setText(m_k.texte.oder(ZusatzTexte::Batterie, QStringLiteral("Battery :")));
    m_label1->setText(m_k.text(86));
    m_label14->setText(m_k.text(109));
    m_label2->setText(m_k.text(55));
    m_label3->setText(m_k.text(56));
    m_command1->setText(Woertlich::beschriftung(m_k.text(83)));
    m_command2->setText(Woertlich::beschriftung(m_k.text(87)));
    m_label6->setText(m_k.text(84));
    m_label4->setText(m_k.text(81));
    for (QLabel* l : {m_label1, m_label2, m_label3, m_label8, m_label9})
        l->show();
    // A pending paint from the last transfer is dropped and both stored values are zeroed, so no
    // old progress reaches the new bars.
    m_balkenTakt.stop();
    m_fortschritt = m_animation = 0;
    // The frame counter runs 0 to 1500 and the activity bar 0 to 30; balkenZeigen clamps values to
    // these ranges.
    m_bar1->setRange(0, 1500);
    m_bar1->setValue(0);
    m_bar1->show();
    m_bar2->setRange(0, 30);
    m_bar2->setValue(0);
    m_bar2->show();
    // The wait captions are placed only after their texts are set, since the placement measures
    // the text.
    m_label13->setText(m_k.text(81));
    wartenPlatzieren(m_label13, twips(Warten_Links, 3720, Warten_Breite, 420));
    wartenPlatzieren(m_label4, twips(Warten_Links, 3720, Warten_Breite, 375));
    for (int i = 0; i < 6; ++i)
        m_check[size_t(i)]->setGeometry(twips(CheckLinks, CheckOben + i * CheckAbstand, CheckBreite, CheckHoehe));

    // The lock of this transfer: its line, the check list of the lock and its units, and the
    // date and time it receives.
    if (!m_schlossname.isNull()) {
        // Reached for any name that is not null; an empty name set through schlossSetzen still
        // replaces the caption, with nothing after the colon.
        m_label1->setText(m_k.text(9) + QStringLiteral(" : ") + m_schlossname);
        m_frame1->setTitle(Woertlich::beschriftung(m_schlossname + QStringLiteral(" \\ ") + m_k.text(205)));
    }
    // Box 0 takes the lock's caption and boxes 1 to 5 the units'; a unit not free in Einheit_Frei
    // is shown disabled.
    m_check[0]->setText(Woertlich::beschriftung(m_anzeige.Check1));
    for (int i = 0; i < 5; ++i) {
        m_check[size_t(i + 1)]->setText(Woertlich::beschriftung(m_anzeige.Einheit[size_t(i)]));
        m_check[size_t(i + 1)]->setEnabled(m_anzeige.Einheit_Frei[size_t(i)]);
    }
    m_label8->setText(m_anzeige.Label8);
    m_label9->setText(m_anzeige.Label9);

    // Upload_Modus 1 switches to the read layout; every other mode keeps the transfer layout set
    // above.
    if (m_a.Upload_Modus == 1)
        leseLayout();
    m_geladen = true;
}

void F9::wartenPlatzieren(QLabel* label, const QRect& ort)
{
    // Where it was set up while its caption fits there; a longer caption in the screen language
    // takes the room between the frame of the check list and the window's edge, centred in it.
    const int links = m_frame1->geometry().right() + 4;
    // The fit test adds 6 px to the text: a caption 100 px wide keeps a rectangle at least 106 px
    // wide.
    if (label->fontMetrics().horizontalAdvance(label->text()) + 6 <= ort.width())
        label->setGeometry(ort);
    else
        label->setGeometry(links, ort.y(), width() - 4 - links, ort.height());
}

void F9::leseLayout()
{
    // Only the read wait text, the activity bar and the cancel key remain; the lock's lines and
    // the frame counter go.
    m_label4->show();
    for (QLabel* l : {m_label1, m_label2, m_label8, m_label3, m_label9, m_label13})
        l->hide();
    m_command1->show();
    m_bar1->hide();
    m_bar2->show();
}

void F9::balkenVerbergen()
{
    m_bar1->hide();
    m_bar2->hide();
}

void F9::Command1_Click()
{
    // The cancel only asks: setting Abbruch_Anforderung to 1 leaves the end of the transfer to the
    // radio side, and from now on the window offers only its close key.
    m_label14->setText(m_k.text(82));
    m_label14->setEnabled(true);
    m_label14->show();
    m_command2->show();
    balkenVerbergen();
    m_command1->hide();
    for (QLabel* l : {m_label1, m_label2, m_label3, m_label4, m_label6, m_label8, m_label13})
        l->hide();
    m_a.Abbruch_Anforderung = 1;
}

void F9::Command2_Click()
{
    batterieVerbergen();
    // Disabled while it hides and resets, then enabled before geschlossen, so the next showing
    // starts enabled.
    setEnabled(false);
    m_label14->hide();
    hide();
    entladen();
    setEnabled(true);
    emit geschlossen();
}

void F9::closeEvent(QCloseEvent* event)
{
    // The desktop's close never closes the widget itself; only while the close key is shown does
    // it run Command2_Click, which hides the window. During a transfer the request is dropped.
    event->ignore();
    if (m_command2->isVisible())
        Command2_Click();
}

// ---------------------------------------------------------------------------------------------
// What the radio link writes

void F9::haken(int box)
{
    // A box outside 0 to 5 is ignored, here and in zeigerAuf.
    if (box >= 0 && box < 6)
        m_check[size_t(box)]->setChecked(true);
}

void F9::zeigerAuf(int box)
{
    if (box < 0 || box >= 6)
        return;
    const QRect c = m_check[size_t(box)]->geometry();
    // The marker sits at a fixed x inside the frame, at the top of the box it points to: for box 2
    // that is 360 + 2 * 450 = 1260 twips, in pixels.
    m_image6->setGeometry(Twips::toPx(6600), c.y(), Twips::toPx(375), Twips::toPx(255));
}

void F9::zeigen()
{
    show();
    raise();
}

void F9::haekchenLoeschen()
{
    for (QCheckBox* c : m_check)
        c->setChecked(false);
    zeigerAuf(0);
}

void F9::endeAnzeigen(const QString& text, bool fertig)
{
    m_label14->setText(text);
    m_label14->setEnabled(true);
    m_label14->show();
    m_command1->hide();
    m_command2->show();
    balkenVerbergen();
    // Nothing is awaited any more.
    m_label13->hide();
    m_label4->hide();
    setEnabled(true);
    // True only when box 0, the lock, is ticked and the caller reports fertig; a finished transfer
    // whose lock box stayed unticked reports false.
    emit ergebnis(m_check[0]->isChecked() && fertig);
}

void F9::abgelehntAnzeigen()
{
    balkenVerbergen();
    for (QLabel* l : {m_label1, m_label2, m_label3, m_label4, m_label6, m_label8, m_label13})
        l->hide();
    // Refused: the lock's lines and the wait texts go, the refusal text and the close key stay,
    // and the result is false.
    m_label14->setText(m_k.text(78));
    m_label14->setEnabled(true);
    m_label14->show();
    m_command2->show();
    m_command1->hide();
    emit ergebnis(false);
}

void F9::vorgangBeendetAnzeigen(const QString& historiendatei)
{
    // The file the reading wrote (none when the lock had no record).
    m_label16->setText(m_k.text(ZusatzTexte::Historiendatei) + QStringLiteral(" : ") + historiendatei);
    // The text is set either way, but shown only for a non-empty file name.
    m_label16->setVisible(!historiendatei.isEmpty());
    m_label6->show();
    // A finished reading ticks the lock's box and reports true, whatever the other ticks are.
    m_check[0]->setChecked(true);
    m_label14->hide();
    m_command1->hide();
    m_command2->show();
    balkenVerbergen();
    m_label4->hide();
    setEnabled(true);
    emit ergebnis(true);
}

void F9::leerenUndVerbergen(bool nachEnde)
{
    // Only after an end are the final text and the close key put away; the window is left hidden
    // and disabled, with geladen() unchanged.
    if (nachEnde) {
        m_label6->hide();
        m_command2->hide();
    }
    haekchenLoeschen();
    batterieVerbergen();
    setEnabled(false);
    m_label14->hide();
    hide();
}

void F9::einheitenBeginnen()
{
    // Units begin once the lock is done: box 0 ticked, the marker on box 1, the cancel key enabled
    // again, and the activity bar set to 1 directly rather than through the timer.
    m_check[0]->setChecked(true);
    zeigerAuf(1);
    m_label14->hide();
    m_label14->setText(QString());
    m_command1->setEnabled(true);
    m_command1->show();
    m_animation = 1;
    m_bar2->setValue(1);
    m_bar2->show();
}

void F9::schliessenStattAbbrechen()
{
    m_command2->show();
    m_command1->hide();
    balkenVerbergen();
}

void F9::zuruecksetzenUndZeigen()
{
    // Form_Load keeps ticks, marker and battery, so the window shown here goes on with the same
    // check list.
    Form_Load();
    zeigen();
}

void F9::schliessen()
{
    // Gives up: the false result goes out before the window hides and unloads, and no geschlossen
    // is emitted.
    emit ergebnis(false);
    setEnabled(false);
    m_label14->hide();
    hide();
    entladen();
    setEnabled(true);
}

int F9::fortschrittMaximum() const
{
    // 1500 once Form_Load has run.
    return m_bar1->maximum();
}

void F9::setFortschritt(int wert)
{
    m_fortschritt = wert;
    // A later value only replaces the stored one: 10, 20 and 30 set within one interval give a
    // single paint of 30.
    if (!m_balkenTakt.isActive())
        m_balkenTakt.start(Wait::ms(100));
}

void F9::setAnimation(int wert)
{
    m_animation = wert;
    if (!m_balkenTakt.isActive())
        m_balkenTakt.start(Wait::ms(100));
}

void F9::balkenZeigen()
{
    // Out-of-range values are clamped: 1600 paints as 1500 on the frame counter, -1 as 0.
    m_bar1->setValue(qBound(m_bar1->minimum(), m_fortschritt, m_bar1->maximum()));
    m_bar2->setValue(qBound(m_bar2->minimum(), m_animation, m_bar2->maximum()));
}

void F9::abschlussZeigen()
{
    // The closing phase shows its text with neither key, so the window offers no way out until
    // another call.
    m_label14->setText(m_k.text(115));
    m_label14->show();
    m_command1->hide();
    m_command2->hide();
    balkenVerbergen();
    for (QLabel* l : {m_label4, m_label6, m_label13})
        l->hide();
}

void F9::historieBeginntZeigen(bool leseauftrag)
{
    // A reading job switches to the read layout; any other job only gets its cancel key back.
    if (leseauftrag)
        leseLayout();
    else
        m_command1->show();
}

void F9::batterieZeigen(int stufe)
{
    m_label15->show();
    for (QLabel* b : m_batterie)
        b->hide();
    // Level 5 shows Image1 (index 0) and level 1 Image5 (index 4); a level outside 1 to 5 shows
    // the caption with no picture.
    if (stufe >= 1 && stufe <= 5)
        m_batterie[size_t(5 - stufe)]->show();
}

void F9::batterieVerbergen()
{
    m_label15->hide();
    for (QLabel* b : m_batterie)
        b->hide();
}
