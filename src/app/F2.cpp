#include "app/F2.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"

#include <QCloseEvent>
#include <QMenuBar>

F2::F2(Kontext& kontext, QWidget* parent) : QMainWindow(parent), m_k(kontext)
{
    setObjectName(QStringLiteral("F2"));
    setWindowTitle(Titel::Programm);
    resize(1024, 768);
    m_datei = menuBar()->addMenu(QString());
    m_datei->setObjectName(QStringLiteral("F2_Datei"));
    m_ende = m_datei->addAction(QString());
    m_ende->setObjectName(QStringLiteral("F2_Ende"));
    connect(m_ende, &QAction::triggered, this, [this] { emit endeAngefordert(); });
    beschriften();
}

void F2::beschriften()
{
    m_datei->setTitle(m_k.text(116));
    m_ende->setText(m_k.text(24));
}

void F2::closeEvent(QCloseEvent* event)
{
    // Closing the main window ends the program; the application saves and quits.
    event->ignore();
    emit endeAngefordert();
}
