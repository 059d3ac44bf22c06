/*
 * Builds the language chooser as a list and an OK key in one row. Form_Load disables the main
 * window and fills the list from the installed language files. closeEvent gives the main window
 * back, and Command1_Click reaches closeEvent through close after it stores the new name and sends
 * spracheGewaehlt.
 */
#include "app/F15.h"

#include "app/SprachDatei.h"
#include "common/Dialogs.h"
#include "common/Fensterlage.h"
#include "common/Kontext.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

F15::F15(Kontext& kontext, QWidget& hauptfenster) : QWidget(nullptr, Qt::Window), m_k(kontext), m_hauptfenster(hauptfenster)
{
    setObjectName(QStringLiteral("F15"));
    // Only a language whose file is installed can be chosen: no name is typed.
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("Combo1"));
    m_combo->setEditable(false);
    m_combo->setMinimumWidth(180);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command1"));
    auto* zeile = new QHBoxLayout(this);
    zeile->addWidget(m_combo, 1);
    zeile->addWidget(m_ok);
    connect(m_ok, &QPushButton::clicked, this, &F15::Command1_Click);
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
    m_combo->addItems(SprachDatei::installiert(m_k.paths));
    // findText gives -1 for a language that is not in the list, and qMax turns that into the first
    // entry.
    m_combo->setCurrentIndex(qMax(0, m_combo->findText(m_k.einstellungen.sprache())));
    m_ok->setEnabled(m_combo->count() > 0);
    adjustSize();
    Fensterlage::zentrieren(*this, m_hauptfenster);
}

void F15::Command1_Click()
{
    const QString name = m_combo->currentText();
    if (name.isEmpty())
        return; // no language installed: nothing to choose
    m_k.einstellungen.setSprache(name);
    // The signal goes out while the chooser is still open and the main window still disabled, so
    // its receiver already sees the new name set.
    emit spracheGewaehlt();
    setEnabled(false);
    close();
}

void F15::closeEvent(QCloseEvent* event)
{
    m_hauptfenster.setEnabled(true);
    QWidget::closeEvent(event);
}

void F15::keyPressEvent(QKeyEvent* event)
{
    // The list passes Enter on when it is closed.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_ok->isEnabled()) {
        m_ok->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
