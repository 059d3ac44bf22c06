// The lock list and the per-lock files as the lock table reads them when it opens and writes them
// on "Speichern" without a change. Input: C64UX12H3D.EZG #ZEV# CPRT88X3FDA.PRT #ZEV#
// LSOEMIPART.LMT #ZEV# SBSCLKZU.SB1 #ZEV# LOCKCLASSCOMX.CMB #ZEV# DOOR1MODEDT.DTA, and the files it
// only reads: #ZEV# T4OFFSETGST.FST #ZEV# TIMGRP44T8_S.SBS #ZEV# COMSETUPADAPTER.ADP #ZEV#
// T6WRSSISN.TSD (a missing part: the file is missing). The station scan is taken to have found
// the first station of the list.
//
// Promised: the save writes every file it owns; records past lock 200 stay byte for byte, the
// files the table only reads are not touched; opening and saving again changes no byte.
#include "Programmordner.h"

#include "common/AE_Einstellung.h"
#include "common/GridModel.h"
#include "common/Zeitgruppen.h"
#include "link/stations/Adapterliste.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"
#include "locks/EmiFlag.h"
#include "locks/PrioRec.h"
#include "locks/SbZuordnung.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlosstabelle.h"
#include "locks/StationZuordnung.h"
#include "locks/TuerModusRec.h"
#include "locks/Tuereinstellung.h"

using namespace Fuzz;

namespace {

struct Datei {
    QString name;
    int laenge; // 0: the table only reads it
};
const Datei Tabellendateien[] = {{QString::fromLatin1(Tuereinstellung::Dateiname), Tuereinstellung::Laenge},
                                 {QString::fromLatin1(PrioRec::Dateiname), PrioRec::Laenge},
                                 {QString::fromLatin1(EmiFlag::Dateiname), EmiFlag::Laenge},
                                 {QString::fromLatin1(SbZuordnung::Dateiname), SbZuordnung::Laenge},
                                 {QString::fromLatin1(StationZuordnung::Dateiname), StationZuordnung::Laenge},
                                 {QString::fromLatin1(TuerModusRec::Dateiname), TuerModusRec::Laenge},
                                 {QString::fromLatin1(GastOffset::Dateiname), 0},
                                 {QString::fromLatin1(SbGruppe::Dateiname), 0},
                                 {Adapterliste::Dateiname, 0},
                                 {QString::fromLatin1(AE_Einstellung::Dateiname), 0}};

void oeffnenUndSpeichern(Programmordner& p)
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
    t.einrichten();
    t.laden(2);
    t.csv();
    t.List3_Eintraege();
    t.List4_Eintraege();
    pruefen(t.speichern().leer(), "every file of the table is written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    QStringList namen;
    for (const Datei& d : Tabellendateien)
        namen << d.name;
    p.datSchreiben(namen, t);

    oeffnenUndSpeichern(p);
    for (qsizetype i = 0; i < namen.size(); ++i) {
        const int laenge = Tabellendateien[i].laenge;
        if (laenge == 0) {
            unberuehrt(p, namen[i], t, i);
            continue;
        }
        const auto nachher = p.lesen(QStringLiteral("DAT/") + namen[i]);
        pruefen(nachher.has_value(), "the table writes its file");
        const QByteArray alt = t.value(i);
        const qsizetype ende = qsizetype(SchlossGitter::Schloesser) * laenge;
        pruefen(nachher->size() == qMax(alt.size(), ende), "the file grows only to lock 200");
        pruefen(gleichAb(alt, *nachher, ende), "records past lock 200 stay byte for byte");
    }

    nochmalGleich(p, [&] { oeffnenUndSpeichern(p); });
    return 0;
}
