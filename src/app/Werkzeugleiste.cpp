/*
 * Builds an editor window's toolbar from key names and later sets its shared tooltips; anlegen
 * tags each action with its name as objectName, and beschriften finds the actions again by that
 * name.
 */
#include "app/Werkzeugleiste.h"

#include "app/Bilder.h"
#include "common/Kontext.h"

#include <QAction>
#include <QToolBar>

namespace Werkzeugleiste {

QToolBar* anlegen(QWidget& fenster, int breite, const QStringList& tasten, const std::function<void(const QString&)>& klick)
{
    auto* leiste = new QToolBar(&fenster);
    leiste->setObjectName(QStringLiteral("Toolbar1"));
    leiste->setIconSize(QSize(24, 24));
    leiste->setGeometry(0, 0, breite, 36);
    for (const QString& name : tasten) {
        QAction* a = leiste->addAction(Bilder::toolbarBild(name), QString());
        a->setObjectName(name);
        // The lambda copies klick and name, so it outlives anlegen's arguments; leiste as context
        // ends the connection with the toolbar.
        QObject::connect(a, &QAction::triggered, leiste, [klick, name] { klick(name); });
    }
    return leiste;
}

void beschriften(QToolBar& leiste, const Kontext& kontext)
{
    const std::pair<QString, int> tooltips[] = {{QStringLiteral("Speichern"), 120}, {QStringLiteral("Zurück"), 119}};
    for (const auto& [name, text] : tooltips)
        if (QAction* a = leiste.findChild<QAction*>(name))
            a->setToolTip(kontext.text(text));
}

} // namespace Werkzeugleiste
