/*
 * The fingerprint enrolment window. The constructor builds three pictures, two labels, a progress
 * bar, two buttons and two timers in twips-based geometry, then resets them all through
 * F51_FormSetup. The enrolment reports through the Anlernanzeige overrides: fortschritt moves the
 * bar, schritt replaces the step text, hinweis shows the error picture and text until Timer2
 * clears them, and erfolg shows the success picture and starts Timer1, which closes the window.
 * The buttons, Timer1 and the close box all end in schliessen, which hides and disables the window
 * rather than destroying it, and emits geschlossen.
 */
#include "users/F51.h"

#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Wait.h"
#include "common/Woertlich.h"
#include "users/Fingerbilder.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The interval for both timers, passed through Wait::ms before it is used.
constexpr int Zeitgeber = 2000;

// All three pictures share one square at the same place, so which one the operator sees is chosen
// only by showing and hiding them.
QLabel* bildLabel(QWidget* eltern, const char* name, const QPixmap& bild)
{
    auto* l = new QLabel(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(Twips::toPx(240), Twips::toPx(240), Twips::toPx(960), Twips::toPx(960));
    l->setPixmap(bild);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Copies the widget's palette, changes one role and sets it back, so the widget's other roles keep
// their values.
void farbe(QWidget* w, QPalette::ColorRole rolle, const QColor& c)
{
    QPalette p = w->palette();
    p.setColor(rolle, c);
    w->setPalette(p);
}

} // namespace

// With CustomizeWindowHint, Qt shows only the listed hints, so the title bar has no close,
// minimise or maximise buttons.
F51::F51(Kontext& k) : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_k(k)
{
    setObjectName(QStringLiteral("F51"));
    setFixedSize(Twips::toPx(5400), Twips::toPx(2880));
    setAutoFillBackground(true);
    farbe(this, QPalette::Window, Qt::white);

    const int kante = Twips::toPx(960);
    m_image1 = bildLabel(this, "Image1", Fingerbilder::erfolg(kante));
    m_image2 = bildLabel(this, "Image2", Fingerbilder::fehler(kante));
    m_image3 = bildLabel(this, "Image3", Fingerbilder::finger(kante));

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setGeometry(Twips::toPx(1440), Twips::toPx(240), Twips::toPx(3720), Twips::toPx(360));
    m_label1->setAutoFillBackground(true);
    farbe(m_label1, QPalette::WindowText, QColor(0, 0, 255));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->setGeometry(Twips::toPx(1440), Twips::toPx(660), Twips::toPx(3720), Twips::toPx(600));
    m_label2->setWordWrap(true);
    farbe(m_label2, QPalette::WindowText, QColor(255, 0, 0));
    for (QLabel* l : {m_label1, m_label2}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    m_bar = new QProgressBar(this);
    m_bar->setObjectName(QStringLiteral("ProgressBar1"));
    m_bar->setGeometry(Twips::toPx(240), Twips::toPx(1440), Twips::toPx(4920), Twips::toPx(300));
    m_bar->setTextVisible(false);

    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(Twips::toPx(2760), Twips::toPx(2040), Twips::toPx(1200), Twips::toPx(375));
    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(Twips::toPx(1440), Twips::toPx(2040), Twips::toPx(1200), Twips::toPx(375));
    connect(m_command1, &QPushButton::clicked, this, &F51::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &F51::Command2_Click);

    m_timer1.setObjectName(QStringLiteral("Timer1"));
    m_timer2.setObjectName(QStringLiteral("Timer2"));
    connect(&m_timer1, &QTimer::timeout, this, &F51::Timer1_Timer);
    connect(&m_timer2, &QTimer::timeout, this, &F51::Timer2_Timer);

    // Form.Load: placed once, beside the window it was opened from.
    setWindowTitle(QStringLiteral("Fingerscan Enrollment"));
    // Only when the context holds a window position: the window is placed 4000 by 5500 twips from
    // it.
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt() + QPoint(Twips::toPx(4000), Twips::toPx(5500)));
    // The same reset that later openings use, so the first showing starts from the same state.
    F51_FormSetup();
}

void F51::F51_FormSetup()
{
    QFont f1 = m_label1->font();
    f1.setPointSize(10);
    m_label1->setFont(f1);
    farbe(m_label1, QPalette::Window, Qt::white);
    m_label1->setText(QStringLiteral("Swipe finger - 1x"));
    QFont f2 = m_label2->font();
    f2.setPointSize(12);
    m_label2->setFont(f2);
    m_label2->setText(QStringLiteral("!!ERROR!!"));
    m_label2->hide();
    // fortschritt passes its values through unchanged, so callers must report progress on this 0
    // to 1500 scale.
    m_bar->setRange(0, 1500);
    m_bar->setValue(0);
    m_bar->show();
    // Both timers are stopped first, so one left running from an earlier enrolment cannot close
    // the window or hide a fresh hint.
    m_timer1.stop();
    m_timer2.stop();
    m_timer1.setInterval(Wait::ms(Zeitgeber));
    m_timer2.setInterval(Wait::ms(Zeitgeber));
    m_image1->hide();
    m_image2->hide();
    m_image3->show();
    m_command2->setText(Woertlich::beschriftung(m_k.text(279)));
    m_command1->setText(Woertlich::beschriftung(m_k.text(280)));
}

void F51::fortschritt(int wert)
{
    m_bar->setValue(wert);
}

void F51::schritt(const QString& text)
{
    m_label1->setText(text);
}

void F51::erfolg()
{
    m_image1->show();
    m_image3->hide();
    // The timer repeats until Timer1_Timer stops it, and that first timeout closes the window.
    m_timer1.start();
}

void F51::hinweis(const QString& text)
{
    m_image3->hide();
    m_label2->setText(text);
    m_label2->show();
    m_image2->show();
    // A QTimer that is already running restarts on start(), so a second hint gets the full
    // interval again.
    m_timer2.start();
}

void F51::Timer1_Timer()
{
    // Stopped first because the timer is not single-shot and would fire again.
    m_timer1.stop();
    schliessen();
}

void F51::Timer2_Timer()
{
    m_timer2.stop();
    m_image3->show();
    m_label2->hide();
    m_image2->hide();
}

void F51::schliessen()
{
    // geschlossen is emitted last, so its receiver finds the window already hidden.
    setEnabled(false);
    hide();
    emit geschlossen();
}

void F51::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the widget alive, so it can be shown again for a later enrolment.
    event->ignore();
    schliessen();
}
