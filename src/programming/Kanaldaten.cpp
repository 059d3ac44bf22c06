/*
 * Reads a lock's channel record and turns it into the start of its job: laden gives the three
 * Kanal_Info values with per-field defaults, and waehlen derives the channel change and the
 * channel the login goes out on. When the file exists but cannot be read, Info stays 0, 0, 0, so
 * no change is needed and the system channel is used, with a warning.
 */
#include "programming/Kanaldaten.h"

#include "common/Einstellungen.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"
#include "link/stations/KanalDiffDatei.h"

namespace Kanaldaten {

namespace {

// Example: "7" gives 7, "0" gives 0.
std::optional<quint8> feld(const QByteArray& f)
{
    const QByteArray t = KanalDiffRec::getrimmt(f);
    const long long wert = zahlWert(t);
    if (t == "0" || wert != 0)
        return quint8(wert);
    return std::nullopt;
}

} // namespace

std::optional<std::array<quint8, 3>> laden(const AppPaths& paths, int schloss, int funkkanal)
{
    if (!Hilfsroutinen::Datei_Existiert(KanalDiffDatei::pfad(paths)))
        return std::array<quint8, 3>{};
    const auto satz = KanalDiffDatei::lesen(paths, schloss);
    if (!satz)
        return std::nullopt;
    return std::array<quint8, 3>{feld(satz->Schlosskanal).value_or(1), feld(satz->Systemkanal).value_or(quint8(funkkanal)),
                                 feld(satz->Schlossdiff).value_or(1)};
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
    // Example: Info 5, 3, 0 needs a change and 5 lies in 1 to 12, so it sends on 5; Info 15, 3, 1
    // needs a change but 15 is out of range, so the system channel.
    w.Sende_Kanal = w.Wechsel && kanal >= 1 && kanal <= 12 ? kanal : quint8(funkkanal);
    return w;
}

} // namespace Kanaldaten
