/*
 * The user search window. The constructor lays out a fixed-size form in twips: a text field, three
 * options and two buttons; Enter in the text field acts as the first button. F16_Formload sets the
 * position, colours and captions on each opening. Command1 reads the chosen column and text, hides
 * the window, runs the search and emits fertig. Command2, and closing from the title bar, only
 * hide the window and emit fertig. The window is never destroyed by closing, so its owner reuses
 * the same instance.
 */
#include "users/F16.h"

#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzersuche.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

F16::F16(Kontext& k, Benutzersuche& suche)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_k(k), m_suche(suche)
{
    setObjectName(QStringLiteral("F16"));
    setFixedSize(Twips::toPx(4200), Twips::toPx(2760));
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(Twips::toPx(240), Twips::toPx(240), Twips::toPx(3720), Twips::toPx(330));
    for (int i = 0; i < 3; ++i) {
        m_option[i] = new QRadioButton(this);
        m_option[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The options are stacked 360 twips apart from 720 down: 720, 1080, 1440.
        m_option[i]->setGeometry(Twips::toPx(240), Twips::toPx(720 + i * 360), Twips::toPx(2400), Twips::toPx(300));
        grauFaerben(m_option[i]);
    }
    // The name option is checked only here; later openings keep whatever was chosen.
    m_option[0]->setChecked(true);
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(Twips::toPx(2760), Twips::toPx(720), Twips::toPx(1200), Twips::toPx(375));
    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(Twips::toPx(2760), Twips::toPx(1200), Twips::toPx(1200), Twips::toPx(375));
    connect(m_command1, &QPushButton::clicked, this, &F16::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &F16::Command2_Click);
    connect(m_text1, &QLineEdit::returnPressed, this, &F16::Command1_Click);
    QPalette p = palette();
    // The grey background is set once; F16_Formload colours the window and its buttons again on
    // every opening.
    p.setColor(QPalette::Window, QColor(166, 166, 166));
    setPalette(p);
    setAutoFillBackground(true);
}

void F16::F16_Formload()
{
    // Opens where the user window stood when its "Suchen" key was pressed, if a position was
    // stored.
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    grauFaerben(this);
    grauFaerben(m_command1);
    grauFaerben(m_command2);
    setWindowTitle(m_k.text(107));
    m_option[0]->setText(Woertlich::beschriftung(m_k.text(54)));
    m_option[1]->setText(Woertlich::beschriftung(m_k.text(41)));
    m_option[2]->setText(Woertlich::beschriftung(m_k.text(42)));
    m_command1->setText(Woertlich::beschriftung(m_k.text(108)));
    m_command2->setText(Woertlich::beschriftung(m_k.text(109)));
    setEnabled(true);
}

void F16::Command1_Click()
{
    using namespace Benutzerspalten;
    // Option 1 searches the code column, option 2 the designation column, any other state the name
    // column.
    const int spalte = m_option[1]->isChecked() ? Code : (m_option[2]->isChecked() ? Bezeichnung : Name);
    // The text is read before the field is cleared below.
    const QString text = m_text1->text();
    setEnabled(false);
    // Hidden before the search runs, because the search itself brings the user window forward and
    // gives it the current cell.
    hide();
    m_suche.F16_Suchen(spalte, text);
    m_text1->clear();
    emit fertig();
}

void F16::Command2_Click()
{
    setEnabled(false);
    hide();
    m_text1->clear();
    emit fertig();
}

void F16::closeEvent(QCloseEvent* event)
{
    // The close is refused so the instance stays alive; the window is only hidden, as by Command2,
    // and fertig still re-enables the user window.
    event->ignore();
    Command2_Click();
}
