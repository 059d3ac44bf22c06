/*
 * Builds the warning shown when a save fails and sends it both to standard error and to a warning
 * box titled Titel::Programm. meldung joins the failed-file text, the path and, where one is
 * given, the reason made readable by Speichergrund::text. Both entry points start from that text
 * and hand the result to zeigen. The second form also lists the files saved together, split by
 * whether their bytes changed.
 */
#include "common/Speicherfehler.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Speichergrund.h"
#include "common/ZusatzTexte.h"

#include <cstdio>

namespace {

QString meldung(Kontext& k, const QString& pfad, const QString& grund)
{
    QString text = k.text(ZusatzTexte::DateiNichtGespeichert) + QStringLiteral("\r\n") + pfad;
    // An empty reason adds no line, so the message then ends with the path.
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n") + Speichergrund::text(k.texte, grund);
    return text;
}

void zeigen(Kontext& k, const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text)); // for the desktop's log too
    k.dialogs.warning(Titel::Programm, text);
}

} // namespace

void Speicherfehler_Melden(Kontext& k, const QString& pfad, const QString& grund)
{
    zeigen(k, meldung(k, pfad, grund));
}

void Speicherfehler_Melden(Kontext& k, const QString& pfad, const QString& grund, const QStringList& alle,
                           const QStringList& geaendert)
{
    const QString zeile = QStringLiteral("\r\n");
    // Two line breaks leave a blank line between the failure and the list of files.
    QString text = meldung(k, pfad, grund) + zeile + zeile;
    if (geaendert.isEmpty()) {
        text += k.text(ZusatzTexte::ZusammenNichtGespeichert) + zeile + alle.join(zeile);
    } else {
        // rest keeps the order of alle, minus the files named in geaendert; a changed file missing
        // from alle still appears among the changed ones.
        QStringList rest;
        for (const QString& p : alle)
            if (!geaendert.contains(p))
                rest << p;
        text += k.text(ZusatzTexte::ZusammenTeilweise) + zeile + geaendert.join(zeile) + zeile + zeile +
                k.text(ZusatzTexte::ZusammenUnveraendert) + zeile + rest.join(zeile);
    }
    zeigen(k, text);
}
