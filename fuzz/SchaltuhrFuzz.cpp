// The time-slot file and the two time-group files as the person and the lock time switch read
// them when they open (slots, groups, each group's slots in the info grid) and write them on
// "Speichern" without a change. Input: TX33Y98BSG9.TZG #ZEV# TIMGRP33T7.PBG #ZEV# TIMGRP44T8_S.SBS
// (a missing part: the file is missing).
//
// Promised: a switch writes only its own slot records, and each of them byte for byte as it was
// read (a time cut at its first NUL; a record never written, zero bytes or past the end of the
// file, as the off slot) until the first record whose day code cannot be read; the group records it shows come
// back byte for byte, the records past 8 stay; opening and saving again changes no byte.
#include "Programmordner.h"

#include "common/GridModel.h"
#include "common/Zeitgruppen.h"
#include "timeprog/Schaltuhrart.h"
#include "timeprog/Schaltuhrtabelle.h"
#include "timeprog/Zeitfenster.h"

using namespace Fuzz;

namespace {

const QString Slotdatei = QStringLiteral("DAT/") + QString::fromLatin1(Zeitfenster::Dateiname);

QString gruppendatei(const Schaltuhrart& art)
{
    return QStringLiteral("DAT/") + QString::fromLatin1(art.layout.dateiname);
}

// The switch opened and saved.
void oeffnenUndSpeichern(Programmordner& p, const Schaltuhrart& art, Zeitgruppen& gruppen)
{
    const auto slotsVorher = p.lesen(Slotdatei);
    const QByteArray gruppenVorher = p.lesen(gruppendatei(art)).value_or(QByteArray());

    GridModel slotGrid, gruppenGrid, info;
    Schaltuhrtabelle t(art, slotGrid, gruppenGrid, info, gruppen, p.k().texte);
    t.gridsEinrichten();
    t.Gruppen_Laden(p.paths());
    t.Schaltuhr_GridInit();
    t.Zeitfenster_Laden(p.paths());
    if (art.ersteGruppe > 1)
        t.festeGruppenSetzen();
    t.zeitfensterliste();
    for (int r = 1; r <= art.gruppen; ++r) {
        t.maske(r);
        t.infoFuellen(r);
    }
    t.csv();
    pruefen(t.Zeitfenster_Speichern(p.paths()), "slots and groups are written");

    // The slot records: the switch's own as read (a missing file was made with off slots), each
    // time cut at its first NUL as the grid shows it.
    const QByteArray alt = slotsVorher.value_or(QByteArray());
    const QByteArray neu = p.lesen(Slotdatei).value_or(QByteArray());
    const int erster = art.ersterSlotSatz;
    const int letzter = erster + art.slotZahl - 1;
    bool lesbar = slotsVorher.has_value();
    for (int k = 1; k <= qMax(letzter, int(alt.size() / Zeitfenster::Laenge)) + 1; ++k) {
        const QByteArray a = satz(alt, Zeitfenster::Laenge, k);
        if (k >= erster && k <= letzter) {
            lesbar = lesbar && quint8(a[Zeitfenster::Tag]) <= Zeitfenster::TagLeer;
            const auto zeit = [&](int ab) { return alsZelle(a.mid(ab, Zeitfenster::Zeit_Breite), Zeitfenster::Zeit_Breite); };
            if (lesbar && Zeitfenster::nieGeschrieben(a))
                pruefen(satz(neu, Zeitfenster::Laenge, k) == Zeitfenster::aus(), "a slot never written is written as the off slot");
            else if (lesbar)
                pruefen(satz(neu, Zeitfenster::Laenge, k) == a.left(1) + zeit(Zeitfenster::Von) + zeit(Zeitfenster::Bis),
                        "a slot read is written back byte for byte");
        } else if (slotsVorher) {
            pruefen(satz(neu, Zeitfenster::Laenge, k) == a, "the other switch's slot records stay");
        }
    }
    pruefen(gleichAb(alt, neu, qsizetype(letzter) * Zeitfenster::Laenge), "slot bytes past the switch's stay");

    // The group records shown (the fixed groups are written anew), and those past 8.
    const QByteArray gruppenNeu = p.lesen(gruppendatei(art)).value_or(QByteArray());
    const int L = art.layout.laenge;
    for (int r = art.ersteGruppe; r <= art.gruppen; ++r)
        pruefen(satz(gruppenNeu, L, r) == satz(gruppenVorher, L, r), "a group record read comes back byte for byte");
    pruefen(gleichAb(gruppenVorher, gruppenNeu, qsizetype(Zeitgruppen::Eintraege) * L), "group records past 8 stay");
}

void beideOeffnen(Programmordner& p)
{
    Zeitgruppen gruppen; // shared by both switches for the whole run
    oeffnenUndSpeichern(p, Schaltuhrart::Person, gruppen);
    oeffnenUndSpeichern(p, Schaltuhrart::Schloss, gruppen);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    p.datSchreiben({QString::fromLatin1(Zeitfenster::Dateiname), QString::fromLatin1(PbGruppe::Dateiname),
                    QString::fromLatin1(SbGruppe::Dateiname)},
                   teile(data, size));
    beideOeffnen(p);
    nochmalGleich(p, [&] { beideOeffnen(p); });
    return 0;
}
