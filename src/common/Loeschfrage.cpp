#include "common/Loeschfrage.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"

namespace {

constexpr int Gezeigt = 10; // rows named in the question; more are counted

// The text as a grid cell shows it: up to a NUL, without the field's padding.
QString gezeigt(const QString& zelle)
{
    return zelle.section(QChar(0), 0, 0).trimmed();
}

} // namespace

namespace Loeschfrage {

QString text(const Kontext& k, int frage, const QList<Zeile>& zeilen)
{
    QString t = k.text(frage);
    if (!zeilen.isEmpty())
        t += QStringLiteral("\r\n"); // a blank line between the question and its rows
    for (qsizetype i = 0; i < zeilen.size() && i < Gezeigt; ++i) {
        const QString name = gezeigt(zeilen[i].name);
        t += QStringLiteral("\r\n") + gezeigt(zeilen[i].nummer);
        if (!name.isEmpty())
            t += QStringLiteral(": ") + name;
    }
    if (zeilen.size() > Gezeigt)
        t += QStringLiteral("\r\n...\r\n") + k.text(ZusatzTexte::ZeilenInsgesamt) + QLatin1Char(' ') +
             QString::number(zeilen.size());
    return t;
}

bool bestaetigt(const Kontext& k, int frage, const QList<Zeile>& zeilen)
{
    return k.dialogs.askYesNo(Titel::Programm, text(k, frage, zeilen), Dialogs::Answer::No);
}

} // namespace Loeschfrage
