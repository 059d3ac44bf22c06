/*
 * Builds the about box as a top-level window on a grid: the picture spans the three text rows, the
 * support key sits below them, and OK is at the bottom right. The labels stay empty until
 * Form_Load fills them and reads the support address, which Command1_Click later opens. So
 * Form_Load has to run before the support key is pressed.
 */
#include "app/F1.h"

#include "app/Bilder.h"
#include "app/EinstellungenDatei.h"
#include "common/Dialogs.h"
#include "common/Fensterlage.h"
#include "common/Kontext.h"
#include "common/Shell.h"
#include "common/Woertlich.h"
#include "common/ZusatzTexte.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QUrl>

F1::F1(Kontext& kontext, const QWidget& hauptfenster) : QWidget(nullptr, Qt::Window), m_k(kontext), m_hauptfenster(hauptfenster)
{
    setObjectName(QStringLiteral("F1"));
    setWindowTitle(QStringLiteral("ZEV Wireless Software Velmoran"));
    auto* bild = new QLabel(this);
    bild->setObjectName(QStringLiteral("Image1"));
    bild->setPixmap(Bilder::infobild(64));
    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label2 = new QLabel(this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label3 = new QLabel(this);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_adresse = new QPushButton(this);
    m_adresse->setObjectName(QStringLiteral("Command1"));
    auto* raster = new QGridLayout(this);
    raster->addWidget(bild, 0, 0, 3, 1, Qt::AlignTop);
    raster->addWidget(m_label1, 0, 1);
    raster->addWidget(m_label2, 1, 1);
    raster->addWidget(m_label3, 2, 1);
    raster->addWidget(m_adresse, 3, 0, 1, 2);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Command2"));
    m_ok->setDefault(true);
    raster->addWidget(m_ok, 4, 1, Qt::AlignRight);
    connect(m_adresse, &QPushButton::clicked, this, &F1::Command1_Click);
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
}

void F1::Form_Load()
{
    m_label1->setText(Titel::Programm + QStringLiteral(" - Version 4.2c"));
    // The maker's line reads the same in every screen language.
    m_label2->setText(QStringLiteral("\u00A9 Velmoran"));
    // No part of the program learns the adapter's version byte, so the first version shows.
    m_label3->setText(Adapterversion_Text(0));
    // The address is kept so the key opens exactly the text it shows, even if the support file
    // changes while the box is open.
    m_supportAdresse = EinstellungenDatei::Support_Adresse(m_k.paths);
    m_adresse->setText(Woertlich::beschriftung(m_supportAdresse));
    adjustSize();
    // Centring comes after adjustSize, so it uses the size the filled labels need.
    Fensterlage::zentrieren(*this, m_hauptfenster);
    setEnabled(true);
    m_ok->setFocus();
}

void F1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

void F1::Command1_Click()
{
    // No browser to open it (none installed, or the desktop names none): the operator opens the
    // address by hand.
    const QString& adresse = m_supportAdresse;
    // A false return from openUrl is what brings up the warning; the address goes on its own line
    // so the operator can copy it.
    if (!m_k.shell.openUrl(QUrl(adresse)))
        m_k.dialogs.warning(Titel::Programm, m_k.text(ZusatzTexte::BrowserFehlt) + QStringLiteral("\r\n") + adresse);
}

QString F1::Adapterversion_Text(int v)
{
    const QString kopf = QStringLiteral("USB Wireless Adapter - ");
    if (v >= 10)
        return kopf + QString::number((v - v % 10) / 10 + 1) + QLatin1Char('.') + QString::number(v % 10);
    if (v >= 1)
        return kopf + QStringLiteral("VERSION 1. ") + QString::number(v);
    return kopf + QStringLiteral("VERSION 1.1");
}
