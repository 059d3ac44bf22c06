// The records of the lock list and the per-lock files as the lock table reads each of them into
// its lock's grid row and writes the row back on "Speichern" without a change: the record layer of
// the lock files, on a grid of only the rows the input holds, in memory (the whole window's
// loading and saving through its files is the target schlossdateien). Input: C64UX12H3D.EZG #ZEV#
// CPRT88X3FDA.PRT #ZEV# LSOEMIPART.LMT #ZEV# SBSCLKZU.SB1 #ZEV# LOCKCLASSCOMX.CMB #ZEV#
// DOOR1MODEDT.DTA #ZEV# T4OFFSETGST.FST #ZEV# TIMGRP44T8_S.SBS, as the target schlossdateien
// takes them; locks 1 to n are taken, n the records of the lock list (1 to 8), zero bytes past
// the end of a file.
//
// Promised: every record comes back at its file's length; the lock's name comes back as stored,
// and so do the serial groups of a lock with a serial (each up to a NUL or "."); an option stays
// "X" where the row shows the lock's options, and every option is "X" for a lock with neither
// name nor serial; the priority as stored, "3" for none (and for a lock with neither name nor
// serial); the EMI flag "X" or "Y" as stored, anything else not available; a lock without serial
// has no station, one with a serial its station's name and serial as stored (up to a NUL, as a
// grid cell keeps a text); the door mode "AA" or "BB" as stored, blanks for any other. Loading
// and saving the saved records again changes no byte (the time group's record where the group
// names tell the groups apart and none is "-", as the lock time switch keeps them).
#include "Programmordner.h"

#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/Leerzeichen.h"
#include "common/RecordFile.h"
#include "common/SbGruppe.h"
#include "common/Zeitgruppen.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"
#include "locks/EmiFlag.h"
#include "locks/GastOffset.h"
#include "locks/Gastzuordnung.h"
#include "locks/PrioRec.h"
#include "locks/SbZuordnung.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlosslistendateien.h"
#include "locks/Seriennummer.h"
#include "locks/StationZuordnung.h"
#include "locks/Stationszuordnung.h"
#include "locks/TuerModusRec.h"
#include "locks/Tuereinstellung.h"
#include "locks/Zeitgruppenzuordnung.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace Fuzz;
namespace T = Tuereinstellung;
namespace S = StationZuordnung;
namespace M = TuerModusRec;
using L = Schlosslistendateien;

namespace {

enum Datei { Liste, Prio, Emi, Gruppe, Station, Modus, Eigene };
constexpr int Laengen[Eigene] = {T::Laenge, PrioRec::Laenge, EmiFlag::Laenge, SbZuordnung::Laenge, S::Laenge, M::Laenge};
using Saetze = std::array<QByteArray, Eigene>;

// The table's parts over one grid, as the window holds them.
struct Tabelle {
    Tabelle(GridModel& g, const Kontext& k, const GastOffset::Tabelle& offsets)
        : g(g), offsets(offsets), gruppen(g, k.paths, zeitgruppen), stationen(g, k.paths, stationszustand, ports),
          gast(g, k.paths, k.texte)
    {
    }

    // Row r from the records, in the order of the table's loading; the records from row r.
    void laden(int r, const Saetze& s)
    {
        gruppen.SbZuordnung_satzLaden(r, s[Gruppe]);
        L::Prioritaet_satzLaden(g, r, s[Prio]);
        L::EmiFlag_satzLaden(g, r, s[Emi]);
        L::Tuereinstellung_satzLaden(g, r, s[Liste], offsets);
        stationen.StationZuordnung_satzLaden(r, s[Station]);
        gast.Tuermodus_satzLaden(r, s[Modus]);
    }
    Saetze speichern(int r) const
    {
        return {L::Tuereinstellung_satz(g, r), L::Prioritaet_satz(g, r),      L::EmiFlag_satz(g, r),
                gruppen.SbZuordnung_satz(r),   stationen.StationZuordnung_satz(r), gast.Tuermodus_satz(r)};
    }

    GridModel& g;
    const GastOffset::Tabelle& offsets;
    Zeitgruppen zeitgruppen;
    Stationszustand stationszustand;
    PortZustand ports;
    Zeitgruppenzuordnung gruppen;
    Stationszuordnung stationen;
    Gastzuordnung gast;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Kontext& k = Programmordner::frisch().k(); // texts and paths; no file is read or written
    const QList<QByteArray> t = teile(data, size);
    const int n = int(std::clamp<qsizetype>((t.value(Liste).size() + T::Laenge - 1) / T::Laenge, 1, 8));

    GastOffset::Tabelle offsets;
    for (int i = 0; i < GastOffset::Anzahl; ++i) {
        const GastOffset::Gast_Offset o = GastOffset::satzLesen(satz(t.value(6), GastOffset::Laenge, i + 1));
        offsets[size_t(i)] = {o.Name, o.Id};
    }
    // Rows 1 to n: the first loading; rows n + 1 to 2n: the saved records loaded again.
    GridModel g;
    g.setRedraw(false);
    g.setSize(2 * n + 1, SchlossGitter::Spalten);
    Tabelle tabelle(g, k, offsets);
    if (t.size() > 7)
        for (int i = 0; i < 5; ++i)
            tabelle.zeitgruppen.SbGruppen[size_t(i)] = satz(t[7], SbGruppe::Laenge, i + 1);
    // The table shows a lock's group by its name (up to a NUL) and saves the group of that name:
    // names that tell the groups apart, none of them "-" (the table's mark of no group), as the
    // lock time switch keeps them, keep every lock's group.
    bool eindeutig = true;
    QStringList gezeigt;
    for (const QByteArray& slot : tabelle.zeitgruppen.SbGruppen) {
        if (Field::trimField(Field::raw(slot, SbGruppe::ID, SbGruppe::ID_Breite)).trimmed().isEmpty())
            continue;
        const QString name = Leerzeichen::links(CodePage::fromCp1252(alsZelle(Field::raw(slot, SbGruppe::Name, SbGruppe::Name_Breite))));
        eindeutig = eindeutig && Leerzeichen::rechts(name) != QLatin1String("-") && !gezeigt.contains(name);
        gezeigt << name;
    }

    for (int schloss = 1; schloss <= n; ++schloss) {
        Saetze alt;
        for (int d = 0; d < Eigene; ++d)
            alt[size_t(d)] = satz(t.value(d), Laengen[d], schloss);
        tabelle.laden(schloss, alt);
        const Saetze neu = tabelle.speichern(schloss);
        for (int d = 0; d < Eigene; ++d)
            pruefen(neu[size_t(d)].size() == Laengen[d], "a record at its file's length");

        const QByteArray &liste = alt[Liste], &listeNeu = neu[Liste];
        const QString name = Field::text(liste, T::Name, T::Name_Breite);
        pruefen(Field::text(listeNeu, T::Name, T::Name_Breite) == name, "the lock's name comes back as stored");
        const bool seriennummer = !Seriennummer::gruppeLeer(liste, T::SN1, 1) && !Seriennummer::gruppeLeer(liste, T::SN1, 3);
        if (seriennummer)
            for (int i = 0; i < 4; ++i) // a group up to a NUL or ".", blank-padded as written from the cell
                pruefen(Field::raw(listeNeu, T::SN1 + 3 * i, 3) ==
                            Seriennummer::gruppenAusSatz(liste, T::SN1)[size_t(i)].leftJustified(3, ' '),
                        "a serial comes back group by group");
        const bool vorgaben = !seriennummer && name.isEmpty(); // neither name nor serial: the defaults
        for (int i = 0; i < T::Optionen; ++i)
            pruefen(listeNeu[T::Opt1 + i] == (vorgaben || liste[T::Opt1 + i] == 'X' ? 'X' : ' '), "an option stays as stored");

        const QString prio = Field::text(alt[Prio], PrioRec::Prio, PrioRec::Prio_Breite).trimmed();
        pruefen(Field::text(neu[Prio], PrioRec::Prio, PrioRec::Prio_Breite) ==
                    (vorgaben || prio.isEmpty() ? QString::fromLatin1(PrioRec::Vorgabe) : prio),
                "the priority comes back as stored");
        for (int r : PrioRec::Reserve)
            pruefen(neu[Prio][r] == '3', "the priority's reserve holds 3");

        const char emi = alt[Emi][0];
        pruefen(neu[Emi][0] == (emi == EmiFlag::Ein || emi == EmiFlag::Aus ? emi : EmiFlag::NichtVerfuegbar),
                "the EMI flag comes back as stored");

        // The table's serial cell, as the station's record and the door mode's record take it.
        const bool zelle = !g.text(schloss, SchlossGitter::SerienNr).trimmed().isEmpty();
        if (!zelle)
            pruefen(neu[Station] == QByteArray(S::Laenge, ' '), "a lock without serial has no station");
        else
            for (const auto& [feld, breite] : {std::pair{S::StationName, S::StationName_Breite}, {S::StationSerial, S::StationSerial_Breite}})
                pruefen(Field::raw(neu[Station], feld, breite) == alsZelle(Field::raw(alt[Station], feld, breite), breite),
                        "a lock keeps its station as stored (up to a NUL, as a cell keeps it)");

        const QByteArray modus = Field::raw(alt[Modus], M::Mode, M::Mode_Breite);
        pruefen(Field::raw(neu[Modus], M::Mode, M::Mode_Breite) ==
                    (modus == M::ModusA || modus == M::ModusB ? modus : QByteArray(M::Mode_Breite, ' ')),
                "the door mode comes back as stored");

        tabelle.laden(n + schloss, neu);
        Saetze nochmal = tabelle.speichern(n + schloss);
        if (!eindeutig)
            nochmal[Gruppe] = neu[Gruppe];
        pruefen(nochmal == neu, "loading and saving again changes no byte");
    }
    return 0;
}
