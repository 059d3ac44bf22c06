#include "common/Editorfenster.h"

#include "common/Dialogs.h"
#include "common/Fensterfarbe.h"
#include "common/Kontext.h"
#include "common/Speicherfrage.h"
#include "common/Twips.h"
#include "common/Werkzeugleiste.h"

#include <QAction>
#include <QCloseEvent>
#include <QToolBar>

namespace {

Qt::WindowFlags rahmenArt(bool schliessfeld)
{
    return schliessfeld ? Qt::WindowFlags(Qt::Window) : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

} // namespace

Editorfenster::Editorfenster(Kontext& kontext, const QString& name, bool schliessfeld)
    : QWidget(nullptr, rahmenArt(schliessfeld)), m_k(kontext)
{
    setObjectName(name);
    setWindowTitle(Titel::Programm);
    const QSize groesse(Twips::toPx(15360), Twips::toPx(11520));
    if (schliessfeld)
        resize(groesse);
    else
        setFixedSize(groesse);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Fenstergrau);
    setPalette(p);
}

void Editorfenster::werkzeugleisteAnlegen(const QStringList& tasten, const QStringList& ohneFunktion)
{
    // The keys as pictures with the language's tooltips (their names are no screen texts).
    m_toolbar = Werkzeugleiste::anlegen(*this, width(), tasten,
                                        [this](const QString& taste) { Toolbar1_ButtonClick(taste); }, true);
    Werkzeugleiste::beschriften(*m_toolbar, m_k);
    for (const QString& taste : ohneFunktion)
        m_toolbar->findChild<QAction*>(taste)->setEnabled(false);
}

void Editorfenster::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (schluessel == QLatin1String("Speichern")) {
        if (editorenSchliessen())
            speichern();
    } else if (schluessel == QStringLiteral("Zurück"))
        zurueck();
    else
        weitereTaste(schluessel);
}

bool Editorfenster::endeFragen()
{
    if (m_geschlossen)
        return true;
    if (!editorenSchliessen())
        return false; // an editor refused what it holds: the window stays with it open
    return !geaendert() || Speicherfrage::verlassen(m_k, frageTitel(), [this] { return speichern(); });
}

void Editorfenster::zurueck()
{
    if (m_geschlossen)
        return;
    if (!endeFragen())
        return; // an editor refused, not saved, or the question dismissed: the window stays
    m_geschlossen = true;
    anhalten();
    if (positionAbgeben())
        m_k.fenster.setzen(pos());
    hide();
    emit geschlossen();
}

void Editorfenster::closeEvent(QCloseEvent* event)
{
    // The close box and the desktop's close leave as "Zurück" does.
    event->ignore();
    zurueck();
}
