#include "users/Anfragezeile.h"

#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Woertlich.h"
#include "users/Ausweisanfrage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int AbbrechenText = 280;
// Top (below the toolbar's 36 pixels), height (up to the grid) and right edge of the line, in twips.
constexpr int Oben = 540;
constexpr int Hoehe = 390;
constexpr int Rechts = 15240;
constexpr int Abstand = 24; // pixels between the heading and the line

} // namespace

Anfragezeile::Anfragezeile(Kontext& k, Ausweisanfrage& anfrage, QWidget* fenster, const QLabel* ueberschrift)
    : QWidget(fenster), m_k(k), m_anfrage(anfrage), m_ueberschrift(ueberschrift)
{
    setObjectName(QStringLiteral("Anfragezeile"));
    setAutoFillBackground(true); // in the window's own colour, over the hint

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("AnfrageText"));
    QFont f = m_text->font();
    f.setBold(true);
    m_text->setFont(f);
    QPalette p = m_text->palette();
    p.setColor(QPalette::WindowText, QColor(255, 255, 0));
    m_text->setPalette(p);
    m_abbrechen = new QPushButton(this);
    m_abbrechen->setObjectName(QStringLiteral("AnfrageAbbrechen"));
    m_abbrechen->setFocusPolicy(Qt::NoFocus); // the grid keeps the keys
    connect(m_abbrechen, &QPushButton::clicked, &m_anfrage, &Ausweisanfrage::abbrechen);

    auto* zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(0, 0, 0, 0);
    zeile->addWidget(m_text, 1);
    zeile->addWidget(m_abbrechen);

    connect(&m_anfrage, &Ausweisanfrage::geoeffnet, this, &Anfragezeile::zeigen);
    connect(&m_anfrage, &Ausweisanfrage::beendet, this, &QWidget::hide);
    beschriften();
    setVisible(m_anfrage.offen());
}

void Anfragezeile::beschriften()
{
    m_abbrechen->setText(Woertlich::beschriftung(m_k.text(AbbrechenText)));
    if (m_anfrage.offen())
        zeigen();
}

void Anfragezeile::zeigen()
{
    // From the heading's end (in the language it is shown in) to the window's right edge.
    const int links = m_ueberschrift ? m_ueberschrift->x() +
                                           m_ueberschrift->fontMetrics().horizontalAdvance(m_ueberschrift->text()) + Abstand
                                     : Twips::toPx(7400);
    setGeometry(links, Twips::toPx(Oben), Twips::toPx(Rechts) - links, Twips::toPx(Hoehe));
    // A text too long for the line ends in "..."; the whole of it is the tooltip.
    const QString text = m_anfrage.text();
    m_text->setToolTip(text);
    const int platz = width() - m_abbrechen->sizeHint().width() - layout()->spacing();
    m_text->setText(m_text->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, platz)));
    show();
    raise();
}
