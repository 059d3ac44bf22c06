#include "timeprog/Zeitprogrammfenster.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Speicherfehler.h"
#include "common/Twips.h"
#include "common/Werkzeugleiste.h"

#include <QCloseEvent>
#include <QLabel>
#include <QToolBar>

Zeitprogrammfenster::Zeitprogrammfenster(Kontext& kontext, const QString& name, bool schliessfeld)
    : QWidget(nullptr, Qt::Window), m_k(kontext)
{
    setObjectName(name);
    if (!schliessfeld)
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x7F, 0x7F, 0x7F));
    setPalette(p);
    setWindowTitle(Titel::Programm);
    const QSize groesse(Twips::toPx(15360), Twips::toPx(11520));
    if (schliessfeld)
        resize(groesse);
    else
        setFixedSize(groesse);

    m_toolbar = Werkzeugleiste::anlegen(*this, width(),
                                        {QStringLiteral("Neu"), QStringLiteral("CSV-Print"), QStringLiteral("Speichern"),
                                         QStringLiteral("Zurück")},
                                        [this](const QString& taste) { Toolbar1_ButtonClick(taste); }, true);
    Werkzeugleiste::beschriften(*m_toolbar, m_k);
    // "Neu" does nothing in these windows: shown, but visibly not usable.
    m_toolbar->findChild<QAction*>(QStringLiteral("Neu"))->setEnabled(false);
}

void Zeitprogrammfenster::rahmenSetzen()
{
    if (m_k.fenster.gesetzt())
        move(m_k.fenster.punkt());
    setWindowTitle(Titel::Programm);
}

QLabel* Zeitprogrammfenster::titelLabel(const QString& name, int left, int top, int width, int height, double punkte,
                                        const QColor& farbe)
{
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setGeometry(Twips::toPx(left), Twips::toPx(top), Twips::toPx(width), Twips::toPx(height));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(punkte);
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, farbe);
    l->setPalette(p);
    return l;
}

void Zeitprogrammfenster::Toolbar1_ButtonClick(const QString& schluessel)
{
    if (schluessel == QStringLiteral("Zurück"))
        zurueck();
    else if (schluessel == QLatin1String("Speichern"))
        speichern();
    else if (schluessel == QLatin1String("CSV-Print"))
        csvDrucken();
    // "Neu" does nothing.
}

bool Zeitprogrammfenster::speichern()
{
    QString pfad;
    QString fehler;
    if (!dateienSchreiben(&pfad, &fehler)) {
        Speicherfehler_Melden(m_k, pfad, fehler);
        return false;
    }
    m_geaendert = false;
    return true;
}

void Zeitprogrammfenster::zurueck()
{
    if (m_geschlossen)
        return;
    if (m_geaendert && m_k.dialogs.askYesNo(frageTitel(), m_k.text(60)) && !speichern())
        return; // not saved: the window stays with its changes
    m_geschlossen = true;
    anhalten();
    if (positionAbgeben())
        m_k.fenster.setzen(pos());
    hide();
    emit geschlossen();
}

void Zeitprogrammfenster::closeEvent(QCloseEvent* event)
{
    event->ignore();
    zurueck();
}
