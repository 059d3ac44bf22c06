/*
 * Asks for a search of the history viewer: four radio buttons pick the column (1 to 4), a line
 * edit the text. Form_Load resets both at each opening. Each way out ends in close(), and
 * closeEvent hands control back through F7::sucheBeendet, so after a search that runs twice, once
 * inside F7::suchen and once on closing.
 */
#include "app/F8.h"

#include "app/F7.h"
#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Woertlich.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

F8::F8(Kontext& kontext, F7& viewer) : QWidget(nullptr, Qt::Window), m_k(kontext), m_f7(viewer)
{
    setObjectName(QStringLiteral("F8"));
    setAutoFillBackground(true);
    QPalette grau = palette();
    grau.setColor(QPalette::Window, QColor(0x7F, 0x7F, 0x7F));
    grau.setColor(QPalette::Button, QColor(0x7F, 0x7F, 0x7F));
    setPalette(grau);
    setFixedSize(450, 85);

    // Two rows of two: options 0 and 1 on the left, 2 and 3 on the right.
    const QPoint orte[] = {{184, 16}, {184, 40}, {320, 16}, {320, 40}};
    for (int i = 0; i < 4; ++i) {
        m_option[size_t(i)] = new QRadioButton(this);
        m_option[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        m_option[size_t(i)]->setGeometry(orte[i].x(), orte[i].y(), 130, 17);
    }
    m_text1 = new QLineEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setGeometry(10, 13, 151, 23);
    m_command1 = new QPushButton(this);
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command1->setGeometry(8, 48, 65, 25);
    m_command2 = new QPushButton(this);
    m_command2->setObjectName(QStringLiteral("Command2"));
    m_command2->setGeometry(96, 48, 65, 25);

    connect(m_command1, &QPushButton::clicked, this, &F8::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &F8::Command2_Click);
    // Enter in the search text searches.
    connect(m_text1, &QLineEdit::returnPressed, this, &F8::Command1_Click);
}

void F8::Form_Load()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(m_k.text(107));
    for (int i = 0; i < 4; ++i)
        m_option[size_t(i)]->setText(Woertlich::beschriftung(m_k.text(54 + i)));
    m_option[0]->setChecked(true);
    m_command1->setText(Woertlich::beschriftung(m_k.text(108)));
    m_command2->setText(Woertlich::beschriftung(m_k.text(109)));
    m_text1->clear();
    m_text1->setFocus();
}

void F8::Command1_Click()
{
    // The last checked option wins; example: the third one checked gives column 3.
    int spalte = 1; // no option chosen counts as the first
    for (int i = 0; i < 4; ++i)
        if (m_option[size_t(i)]->isChecked())
            spalte = i + 1;
    const QString text = m_text1->text();
    // The empty case closes too, so closeEvent still enables the viewer again.
    if (text.isEmpty()) {
        m_k.dialogs.info(Titel::Programm, m_k.text(59));
        close();
        return;
    }
    m_f7.suchen(spalte, text);
    close();
}

void F8::Command2_Click()
{
    close();
}

void F8::closeEvent(QCloseEvent* event)
{
    m_f7.sucheBeendet();
    event->accept();
}
