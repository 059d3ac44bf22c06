/*
 * Builds the wait box with fixed geometry and drives it through the WarteBoxView calls. m_geladen
 * records whether Form_Load has run: anzeigen and Fortschritt_F18 load the box on first use, and
 * the cancel key clears the mark so the next use loads it again. verbergen only hides and disables
 * the box and keeps it loaded.
 */
#include "app/F18.h"

#include "app/FortschrittBild.h"
#include "common/Dialogs.h"
#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Woertlich.h"

#include <QLabel>

#include <algorithm>
#include <QPushButton>

F18::F18(Kontext& kontext) : QWidget(nullptr, Qt::Window), m_k(kontext)
{
    setObjectName(QStringLiteral("F18"));
    setFixedSize(506, 75);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setGeometry(8, 8, 401, 25);
    m_abbrechen = new QPushButton(this);
    m_abbrechen->setObjectName(QStringLiteral("Command1"));
    m_abbrechen->setGeometry(432, 8, 65, 25);
    m_bild = new FortschrittBild(this);
    m_bild->setObjectName(QStringLiteral("Picture1"));
    m_bild->setGeometry(0, 40, 505, 25);
    connect(m_abbrechen, &QPushButton::clicked, this, &F18::Command1_Click);
}

void F18::Form_Load()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    grauFaerben(this);
    grauFaerben(m_label);
    grauFaerben(m_abbrechen);
    QPalette schrift = m_label->palette();
    schrift.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(schrift);
    setWindowTitle(Titel::Programm);
    m_label->setText(m_k.text(146));
    m_abbrechen->setText(Woertlich::beschriftung(m_k.text(83)));
    // The cancel key as wide as its caption in the screen language, its right edge kept; the
    // label gives way to it.
    const int rechts = 497;
    // The key keeps its right edge at 497. A caption 120 pixels wide gives a key 136 wide starting
    // at 361 and a label 345 wide; a short caption keeps the minimum width of 65.
    const int breite = std::max(65, m_abbrechen->fontMetrics().horizontalAdvance(m_abbrechen->text()) + 16);
    m_abbrechen->setGeometry(rechts - breite, 8, breite, 25);
    m_label->setGeometry(8, 8, std::min(401, rechts - breite - 16), 25);
    m_bild->leeren();
    m_geladen = true;
}

void F18::laden()
{
    if (!m_geladen)
        Form_Load();
}

void F18::Command1_Click()
{
    emit abgebrochen();
    setEnabled(false);
    hide();
    m_geladen = false; // the next use loads the box afresh
}

void F18::anzeigen(bool abbruchFreigeben)
{
    laden();
    setEnabled(true);
    // With false, the key keeps whatever enabled state it already had.
    if (abbruchFreigeben)
        m_abbrechen->setEnabled(true);
    show();
}

void F18::verbergen()
{
    hide();
    setEnabled(false);
}

void F18::Fortschritt_F18(int16_t wert, int16_t tief, int16_t hoch)
{
    laden();
    if (hoch < wert || wert < tief || tief >= hoch)
        return;
    // The integer division comes first. With tief 0, hoch 12 and wert 3, 100 / 12 = 8, times 3 =
    // 24, and the caption ends in "-4". With wert 12 the result is 96, past 72, so the bar has no
    // caption.
    const int prozent = (100 / (hoch - tief)) * (wert - tief);
    QString text;
    if (prozent > 0 && prozent <= 72)
        text = (m_k.text(35) + QStringLiteral("-") + QString::number(prozent / 6.0, 'g', 15)).trimmed();
    m_bild->setzen(prozent, text);
}
