#pragma once

#include "Programmordner.h"

#include "common/AE_Einstellung.h"
#include "common/GridModel.h"
#include "common/Zeitgruppen.h"
#include "link/port/PortZustand.h"
#include "link/stations/Adapterliste.h"
#include "link/stations/Stationszustand.h"
#include "locks/EmiFlag.h"
#include "locks/PrioRec.h"
#include "locks/SbZuordnung.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlosstabelle.h"
#include "locks/StationZuordnung.h"
#include "locks/TuerModusRec.h"
#include "locks/Tuereinstellung.h"

// What the lock table's targets share: the lock table opened on its files and saved without a
// change, on the window's whole grid or on a grid of the first locks, and the promises of the
// save. Input: C64UX12H3D.EZG #ZEV# CPRT88X3FDA.PRT #ZEV# LSOEMIPART.LMT #ZEV# SBSCLKZU.SB1 #ZEV#
// LOCKCLASSCOMX.CMB #ZEV# DOOR1MODEDT.DTA, and the files the table only reads: #ZEV#
// T4OFFSETGST.FST #ZEV# TIMGRP44T8_S.SBS #ZEV# COMSETUPADAPTER.ADP #ZEV# T6WRSSISN.TSD (a missing
// part: the file is missing). The station scan is taken to have found the first station of the
// list.
namespace Fuzz::Schlosstabellenlauf {

struct Datei {
    QString name;
    int laenge; // 0: the table only reads it
};
inline const Datei Dateien[] = {{QString::fromLatin1(Tuereinstellung::Dateiname), Tuereinstellung::Laenge},
                                {QString::fromLatin1(PrioRec::Dateiname), PrioRec::Laenge},
                                {QString::fromLatin1(EmiFlag::Dateiname), EmiFlag::Laenge},
                                {QString::fromLatin1(SbZuordnung::Dateiname), SbZuordnung::Laenge},
                                {QString::fromLatin1(StationZuordnung::Dateiname), StationZuordnung::Laenge},
                                {QString::fromLatin1(TuerModusRec::Dateiname), TuerModusRec::Laenge},
                                {QString::fromLatin1(GastOffset::Dateiname), 0},
                                {QString::fromLatin1(SbGruppe::Dateiname), 0},
                                {Adapterliste::Dateiname, 0},
                                {QString::fromLatin1(AE_Einstellung::Dateiname), 0}};

// The table opened and saved: on the window's grid (`schloesser` 0: einrichten, all 200 locks)
// or on a grid of the first `schloesser` locks (the headers and the look left out).
inline void oeffnenUndSpeichern(Programmordner& p, int schloesser)
{
    GridModel g;
    Zeitgruppen gruppen;
    Stationszustand stationen;
    PortZustand ports;
    if (const auto liste = Adapterliste::laden(p.paths())) {
        stationen.StationTab[0].Serial = liste->at(0).Serial;
        stationen.StationTab[0].Name = liste->at(0).Name;
        ports.PortKandidaten_Anzahl = 1;
    }
    Schlosstabelle t(g, p.paths(), p.k().texte, gruppen, stationen, ports);
    if (schloesser == 0)
        t.einrichten();
    else
        g.setSize(schloesser + 1, SchlossGitter::Spalten);
    t.laden(2);
    t.csv();
    t.List3_Eintraege();
    t.List4_Eintraege();
    pruefen(t.speichern().leer(), "every file of the table is written");
}

// One input: the files written, the table opened and saved; the save writes every file it owns
// (records 1 to n, the records past them byte for byte as they were), the files the table only
// reads are not touched; opening and saving again changes no byte. `schloesser` as above.
inline int laufen(const uint8_t* data, size_t size, int schloesser)
{
    Programmordner& p = Programmordner::frisch();
    QStringList namen;
    for (const Datei& d : Dateien)
        namen << d.name;
    const QList<QByteArray> t = p.dateien(namen, data, size);

    oeffnenUndSpeichern(p, schloesser);
    const int n = schloesser == 0 ? SchlossGitter::Schloesser : schloesser;
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const int laenge = Dateien[i].laenge;
        if (laenge == 0) {
            unberuehrt(p, namen[i], t, i);
            continue;
        }
        const auto nachher = p.lesen(QStringLiteral("DAT/") + namen[i]);
        pruefen(nachher.has_value(), "the table writes its file");
        const QByteArray alt = t.value(i);
        const qsizetype ende = qsizetype(n) * laenge;
        pruefen(nachher->size() == qMax(alt.size(), ende), "the file grows only to the table's last lock");
        pruefen(gleichAb(alt, *nachher, ende), "records past the table's last lock stay byte for byte");
    }

    nochmalGleich(p, [&] { oeffnenUndSpeichern(p, schloesser); });
    return 0;
}

} // namespace Fuzz::Schlosstabellenlauf
