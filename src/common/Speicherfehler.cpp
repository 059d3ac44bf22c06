#include "common/Speicherfehler.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Speichergrund.h"
#include "common/ZusatzTexte.h"

#include <cstdio>

void Speicherfehler_Melden(Kontext& k, const QString& pfad, const QString& grund)
{
    QString text = k.text(ZusatzTexte::DateiNichtGespeichert) + QStringLiteral("\r\n") + pfad;
    if (!grund.isEmpty())
        text += QStringLiteral("\r\n") + Speichergrund::text(k.texte, grund);
    std::fprintf(stderr, "%s\n", qPrintable(text)); // for the desktop's log too
    k.dialogs.warning(Titel::Programm, text);
}
