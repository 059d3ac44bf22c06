#include "programming/Kanaldaten.h"

#include "common/Einstellungen.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"
#include "link/stations/KanalDiffDatei.h"

namespace Kanaldaten {

namespace {

// A field's number as the start of a job reads it: the digits after leading blanks, up to the
// first other character; nothing when there is no digit. Zero bytes (a record cut short, or never
// written) are no blanks and end the number.
std::optional<quint8> zahl(const QByteArray& f)
{
    qsizetype i = 0;
    while (i < f.size() && f[i] == ' ')
        ++i;
    if (i == f.size() || f[i] < '0' || f[i] > '9')
        return std::nullopt;
    return quint8(zahlWert(f.mid(i)));
}

} // namespace

std::optional<std::array<quint8, 3>> laden(const AppPaths& paths, int schloss, int funkkanal)
{
    if (!Hilfsroutinen::Datei_Existiert(KanalDiffDatei::pfad(paths)))
        return std::array<quint8, 3>{};
    const auto satz = KanalDiffDatei::lesen(paths, schloss);
    if (!satz)
        return std::nullopt;
    using R = KanalDiffRec;
    const quint8 schlosskanal = R::leer(satz->Schlosskanal) ? 1 : zahl(satz->Schlosskanal).value_or(1);
    const quint8 standard = R::leer(satz->Systemkanal) ? quint8(funkkanal) : zahl(satz->Systemkanal).value_or(0);
    const quint8 differenz = R::leer(satz->Schlossdiff) ? 1 : zahl(satz->Schlossdiff).value_or(0);
    return std::array<quint8, 3>{schlosskanal, standard, differenz};
}

Wahl waehlen(const Kontext& k, int schloss)
{
    const int funkkanal = k.einstellungen.funkkanalZahl();
    Wahl w;
    if (const auto info = laden(k.paths, schloss, funkkanal))
        w.Info = *info;
    else
        w.Warnung = k.text(ZusatzTexte::DateiNichtGelesen) + QStringLiteral("\r\n") + KanalDiffDatei::pfad(k.paths);
    w.Wechsel = wechselNoetig(w.Info);
    const quint8 kanal = w.Info[0];
    w.Sende_Kanal = w.Wechsel && kanal >= 1 && kanal <= 12 ? kanal : quint8(funkkanal);
    return w;
}

} // namespace Kanaldaten
