#include "common/Dateipruefung.h"

#include "common/Dialogs.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"

#include <QFileInfo>

namespace Dateipruefung {

bool passt(const Format& f)
{
    if (!Hilfsroutinen::Datei_Existiert(f.pfad) || f.satzLaenge <= 0)
        return true;
    const qint64 laenge = QFileInfo(f.pfad).size();
    if (laenge == 0)
        return true; // no records yet: the loaders show their defaults
    return laenge % f.satzLaenge == 0 && laenge / f.satzLaenge >= f.saetze;
}

QStringList melden(Kontext& k, const QList<Format>& formate)
{
    QStringList falsch;
    for (const Format& f : formate)
        if (!passt(f) && !falsch.contains(f.pfad))
            falsch << f.pfad;
    if (!falsch.isEmpty())
        k.dialogs.warning(Titel::Programm, k.text(ZusatzTexte::DateiLaengeFalsch) + QStringLiteral("\r\n") +
                                               falsch.join(QStringLiteral("\r\n")));
    return falsch;
}

} // namespace Dateipruefung
