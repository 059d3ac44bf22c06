/*
 * Builds and runs the start-time picker of a deferred batch: the calendar, the hour list and the
 * minute list each write one part of the Spaetstart held in m_start, and every change rewrites the
 * summary label from it. F92_FormLaden must run before each showing: it places the window, presets
 * m_start from the clock, sets the screen language and selects the preset in the widgets. The two
 * keys hide the window and emit zurueck, or starten with m_start.start(); a close by the desktop
 * is turned into "<<".
 */
#include "programming/F92.h"

#include "common/Clock.h"
#include "common/Dialogs.h"
#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Sprachgebiet.h"
#include "common/Twips.h"
#include "common/ZusatzTexte.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

// Converts a rectangle given in twips (left, top, width, height) to pixels, each value separately
// through Twips::toPx.
QRect twips(int l, int t, int b, int h)
{
    return QRect(Twips::toPx(l), Twips::toPx(t), Twips::toPx(b), Twips::toPx(h));
}

QLabel* beschriftung(QWidget* eltern, const char* name, const QString& text, const QRect& ort)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(ort);
    weissFett(l);
    return l;
}

// Items are two-digit, zero-padded numbers ("00", "07", "23"), so row i shows value i; List1_Click
// and List2_Click take the row index as the hour or minute.
QListWidget* liste(QWidget* eltern, const char* name, int anzahl, const QRect& ort)
{
    auto* l = new QListWidget(eltern);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(ort);
    for (int i = 0; i < anzahl; ++i)
        l->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    return l;
}

} // namespace

// Only the title hint is set with CustomizeWindowHint, so the title bar carries no close box.
F92::F92(Kontext& kontext) : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_k(kontext)
{
    setObjectName(QStringLiteral("F92"));
    setWindowTitle(Titel::Programm);
    setFixedSize(Twips::toPx(6600), Twips::toPx(3900));
    grauFaerben(this);

    m_mv92 = new QCalendarWidget(this);
    m_mv92->setObjectName(QStringLiteral("MV92"));
    m_mv92->setGeometry(twips(120, 120, 3600, 2900));
    m_mv92->setGridVisible(true);
    m_mv92->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    connect(m_mv92, &QCalendarWidget::clicked, this, &F92::MV92_DateClick);

    m_label3 = beschriftung(this, "Label3", QString(), twips(3840, 120, 2000, 300)); // text 56 at every opening
    // Hours 00 to 23 and minutes 00 to 59: item i is hour i, minute i.
    m_list1 = liste(this, "List1", 24, twips(3840, 480, 900, 1800));
    m_label1 = beschriftung(this, "Label1", QStringLiteral(":"), twips(4800, 1200, 200, 300));
    m_label1->setAlignment(Qt::AlignCenter);
    m_list2 = liste(this, "List2", 60, twips(5040, 480, 900, 1800));
    m_label2 = beschriftung(this, "Label2", QStringLiteral("hh:mm"), twips(3840, 2340, 2100, 300));
    // currentRowChanged reports -1 when no row is current; the guard keeps that from reaching
    // List1_Click.
    connect(m_list1, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            List1_Click(r);
    });
    connect(m_list2, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            List2_Click(r);
    });

    m_label4 = beschriftung(this, "Label4", QString(), twips(120, 3120, 3600, 375));
    m_label4->setFrameShape(QFrame::Box);
    m_label4->setAlignment(Qt::AlignCenter);
    QPalette p = m_label4->palette();
    p.setColor(QPalette::WindowText, QColor(0xE0, 0xE0, 0xE0));
    m_label4->setPalette(p);

    m_command1 = new QPushButton(QStringLiteral("<<"), this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(twips(3840, 3120, 1200, 375));
    m_command2 = new QPushButton(QStringLiteral(">>"), this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(twips(5160, 3120, 1200, 375));
    connect(m_command1, &QPushButton::clicked, this, &F92::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &F92::Command2_Click);
}

void F92::F92_FormLaden()
{
    // Over the batch window's rows, below its title.
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt() + QPoint(Twips::toPx(2400), Twips::toPx(1800)));
    // The window always opens on the present date and time, never on an earlier choice.
    m_start.voreinstellen(m_k.clock.now());
    // Month and day names, the caption over the hour and minute lists and the keys' tooltips (back,
    // start) in the screen language.
    kalenderSprache(*m_mv92, m_k.einstellungen.Sprachname);
    m_label3->setText(m_k.text(56));
    m_command1->setToolTip(m_k.text(ZusatzTexte::SpaetstartZurueck));
    m_command2->setToolTip(m_k.text(ZusatzTexte::SpaetstartStarten));
    m_mv92->setSelectedDate(m_start.Start_Datum);
    // Signals are blocked so that selecting the preset rows does not call List1_Click and
    // List2_Click; m_start already holds these values, and the summary is written once below.
    for (QListWidget* l : {m_list1, m_list2})
        l->blockSignals(true);
    m_list1->setCurrentRow(m_start.Start_Stunde);
    m_list2->setCurrentRow(m_start.Start_Minute);
    for (QListWidget* l : {m_list1, m_list2})
        l->blockSignals(false);
    // The lists are shorter than their items, so the preset row is scrolled to the middle to be
    // seen.
    m_list1->scrollToItem(m_list1->currentItem(), QAbstractItemView::PositionAtCenter);
    m_list2->scrollToItem(m_list2->currentItem(), QAbstractItemView::PositionAtCenter);
    zusammenfassen();
}

void F92::zusammenfassen()
{
    m_label4->setText(m_start.zusammenfassung());
}

void F92::MV92_DateClick(const QDate& datum)
{
    m_start.Start_Datum = datum;
    zusammenfassen();
}

void F92::List1_Click(int stunde)
{
    // Rows are 0 to 23, so the clamp only matters when this is called directly with another value.
    m_start.Start_Stunde = qBound(0, stunde, 23);
    zusammenfassen();
}

void F92::List2_Click(int minute)
{
    m_start.Start_Minute = qBound(0, minute, 59);
    zusammenfassen();
}

void F92::Command1_Click()
{
    // The window is hidden before the signal, so whatever the receiver shows next is not covered
    // by it.
    hide();
    emit zurueck();
}

void F92::Command2_Click()
{
    hide();
    emit starten(m_start.start());
}

// Ignoring the event keeps Qt from closing the widget; Command1_Click hides it and emits zurueck,
// so a desktop close never starts the countdown.
void F92::closeEvent(QCloseEvent* event)
{
    // No close box: "<<" is the way back (a close by the desktop goes the same way).
    event->ignore();
    Command1_Click();
}
