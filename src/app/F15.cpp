#include "app/F15.h"

#include "common/Dialogs.h"
#include "common/Fensterlage.h"
#include "common/Kontext.h"
#include "common/Sprachgebiet.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

F15::F15(Kontext& kontext, QWidget& hauptfenster) : QWidget(nullptr, Qt::Window), m_k(kontext), m_hauptfenster(hauptfenster)
{
    setObjectName(QStringLiteral("F15"));
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(true);
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMinimumWidth(180);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    auto* zeile = new QHBoxLayout(this);
    zeile->addWidget(m_combo, 1);
    zeile->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &F15::Command1_Click);
    connect(m_combo->lineEdit(), &QLineEdit::returnPressed, this, &F15::Command1_Click);
}

void F15::Form_Load()
{
    m_hauptfenster.setEnabled(false);
    setEnabled(true);
    setWindowTitle(Titel::Programm);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    m_combo->clear();
    for (const char* name : Sprachen)
        m_combo->addItem(QString::fromLatin1(name));
    m_combo->setEditText(m_k.einstellungen.sprache());
    adjustSize();
    Fensterlage::zentrieren(*this, m_hauptfenster);
}

void F15::Command1_Click()
{
    // The name becomes line 1 of the settings file: a line break or other control character
    // in it would shift the lines that follow, so none is taken.
    QString name = m_combo->currentText();
    name.removeIf([](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    m_k.einstellungen.setSprache(name);
    emit spracheGewaehlt();
    setEnabled(false);
    close();
}

void F15::closeEvent(QCloseEvent* event)
{
    m_hauptfenster.setEnabled(true);
    QWidget::closeEvent(event);
}
