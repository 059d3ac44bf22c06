#include "guest/Gastfenster.h"

#include "common/Dialogs.h"
#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Twips.h"
#include "common/Werkzeugleiste.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QToolBar>

Gastfenster::Gastfenster(Kontext& kontext, const QString& name)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_k(kontext)
{
    setObjectName(name);
    setWindowTitle(Titel::Programm);
    setFixedSize(Twips::toPx(15360), Twips::toPx(11520));
    setAutoFillBackground(true);
    weissAufGrau(this);
}

void Gastfenster::werkzeugleisteAnlegen()
{
    // The keys as pictures with the language's tooltips (their names are no screen texts).
    m_toolbar = Werkzeugleiste::anlegen(*this, width(),
                                        {QStringLiteral("Neu"), QString::fromUtf8("Öffnen"), QStringLiteral("Speichern"),
                                         QStringLiteral("Zurück")},
                                        [this](const QString& taste) { Toolbar1_ButtonClick(taste); }, true);
    Werkzeugleiste::beschriften(*m_toolbar, m_k);
    // Keys without a function in these windows.
    m_toolbar->findChild<QAction*>(QStringLiteral("Neu"))->setEnabled(false);
    m_toolbar->findChild<QAction*>(QString::fromUtf8("Öffnen"))->setEnabled(false);
}

QLabel* Gastfenster::label(QWidget* eltern, const QString& name, const QString& text, int left, int top, int width,
                           int height)
{
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    l->setGeometry(Twips::rect(left, top, width, height));
    weissAufGrau(l);
    return l;
}

QGroupBox* Gastfenster::rahmen(QWidget* eltern, const QString& name, const QString& titel)
{
    auto* g = new QGroupBox(titel, eltern);
    g->setObjectName(name);
    weissAufGrau(g);
    return g;
}

void Gastfenster::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (schluessel == QLatin1String("Speichern"))
        speichern();
    else if (schluessel == QStringLiteral("Zurück"))
        zurueck();
    // "Neu", "Öffnen" and any other key do nothing.
}

void Gastfenster::zurueck()
{
    if (m_geschlossen)
        return;
    editorenSchliessen();
    if (m_geaendert && m_k.dialogs.askYesNo(m_k.text(39), m_k.text(60)) && !speichern())
        return; // not saved: the window stays with its changes
    m_geschlossen = true;
    hide();
    emit geschlossen();
}

void Gastfenster::closeEvent(QCloseEvent* event)
{
    // No close box; the desktop's close leaves as "Zurück" does.
    event->ignore();
    zurueck();
}
