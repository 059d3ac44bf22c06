#include "common/Dateipruefung.h"

#include "common/Dialogs.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"

#include <QFile>
#include <QFileInfo>

namespace Dateipruefung {

namespace {

// One message: the text, then each path on a line of its own.
void zeigen(Kontext& k, int text, const QStringList& pfade)
{
    if (!pfade.isEmpty())
        k.dialogs.warning(Titel::Programm, k.text(text) + QStringLiteral("\r\n") + pfade.join(QStringLiteral("\r\n")));
}

} // namespace

bool lesbar(const QString& pfad)
{
    // Whatever stands at the path (a folder too) is something a save must not replace.
    if (!QFileInfo::exists(pfad))
        return true;
    // Only its first byte is read: a file that cannot be opened or read (no permission, a read
    // error, a folder in its place) fails there, and a large file is not read whole just to tell.
    if (!FileStore::isPlainFile(pfad))
        return false;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    char c = 0;
    return f.read(&c, 1) >= 0;
}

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
    QStringList unlesbar;
    QStringList falsch;
    for (const Format& f : formate) {
        if (unlesbar.contains(f.pfad) || falsch.contains(f.pfad))
            continue;
        if (!lesbar(f.pfad))
            unlesbar << f.pfad;
        else if (!passt(f))
            falsch << f.pfad;
    }
    zeigen(k, ZusatzTexte::DateiNichtGelesen, unlesbar);
    zeigen(k, ZusatzTexte::DateiLaengeFalsch, falsch);
    return unlesbar + falsch;
}

} // namespace Dateipruefung
