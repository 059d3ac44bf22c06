/*
 * Carries the transfer list's two batch keys from their checks to the hand-over. Each key first
 * needs a free radio and at least one marked lock. It then asks its Yes/No/Cancel questions,
 * writes the job values and lets uebergeben pass the marked rows to the batch. Any Cancel returns
 * false before a job value is written, and the result is true only when the batch took at least
 * one row.
 */
#include "programming/Stapeluebergabe.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/port/Funkbelegung.h"
#include "programming/Programmierzustand.h"
#include "programming/Stapellauf.h"

namespace {

constexpr int FrageTitel = 90;
constexpr int HistorieZuerst = 63;
constexpr int Spaeter = 269;

} // namespace

Stapeluebergabe::Stapeluebergabe(Programmierumgebung& umgebung, Stapellauf& stapel) : m_u(umgebung), m_stapel(stapel)
{
}

bool Stapeluebergabe::frei()
{
    // Both conditions must hold: the occupancy must be free and no batch may be running. Otherwise
    // the occupancy's refusal is called before false is returned.
    if (m_u.belegung.frei() && !m_stapel.laeuft())
        return true;
    m_u.belegung.verweigern(m_u.k);
    return false;
}

bool Stapeluebergabe::markiert(const GridModel& liste)
{
    if (!Stapellauf::markiert(liste).isEmpty())
        return true;
    m_u.k.dialogs.info(Titel::Programm, m_u.k.text(ZusatzTexte::NichtsMarkiert));
    return false;
}

std::optional<bool> Stapeluebergabe::fragen(int text)
{
    const Dialogs::Answer antwort = m_u.k.dialogs.show(m_u.k.text(FrageTitel), m_u.k.text(text), Dialogs::Icon::Question,
                                                       Dialogs::Buttons::YesNoCancel, Dialogs::Answer::No);
    if (antwort == Dialogs::Answer::Cancel)
        return std::nullopt;
    return antwort == Dialogs::Answer::Yes;
}

bool Stapeluebergabe::Prog(const GridModel& liste)
{
    if (!frei() || !markiert(liste))
        return false;
    // The history question comes first: Yes gives Hist_Modus 255, No gives 0, and Cancel at either
    // question ends the key with nothing set.
    const auto historie = fragen(HistorieZuerst);
    if (!historie)
        return false;
    const auto spaet = fragen(Spaeter);
    if (!spaet)
        return false;
    Funkauftrag& a = m_u.auftrag;
    a.Template_Index = 0;
    a.Hist_Modus = *historie ? 255 : 0;
    a.Upload_Modus = 0;
    a.Historie_Zuerst = 0;
    return uebergeben(liste, *spaet);
}

bool Stapeluebergabe::SaveHistory(const GridModel& liste)
{
    if (!frei() || !markiert(liste))
        return false;
    const auto spaet = fragen(Spaeter);
    if (!spaet)
        return false;
    Funkauftrag& a = m_u.auftrag;
    a.Hist_Modus = 128;
    a.Upload_Modus = 1;
    a.Historie_Zuerst = 0;
    return uebergeben(liste, *spaet);
}

bool Stapeluebergabe::uebergeben(const GridModel& liste, bool spaet)
{
    Programmierzustand& p = m_u.zustand;
    p.Prg_Spaetstart = spaet ? 1 : 0;
    // Prg_Spaetstart is written before the hand-over, so it keeps its value even when no row is
    // taken. The start path, F11_Modus and the cleared station serial are set only after at least
    // one row was taken.
    if (m_stapel.uebernehmen(liste) == 0)
        return false;
    p.Weg = Programmierzustand::Startweg::Stapel;
    p.F11_Modus = 3;
    p.Schloss_StationSN.clear();
    return true;
}
