// The user file as the user window reads it when it opens (with the lock names of the lock list,
// the person time groups and the key colours of the channel file) and writes it on "Speichern"
// without a change. Input: BX10X52WUJ9.UZG #ZEV# C64UX12H3D.EZG #ZEV# TIMGRP33T7.PBG #ZEV#
// RFCHANDIF12.RFX (a missing part: the file is missing).
//
// Promised: the save writes the user file, records past slot 250 stay byte for byte and the other
// files are not touched; opening and saving again changes no byte.
#include "Programmordner.h"

#include "common/GridModel.h"
#include "common/PbGruppe.h"
#include "common/Zeitgruppen.h"
#include "link/stations/KanalDiffDatei.h"
#include "locks/Tuereinstellung.h"
#include "users/Benutzerdatei.h"
#include "users/Benutzerraster.h"
#include "users/Benutzersatz.h"
#include "users/Schlosslistendatei.h"

using namespace Fuzz;

namespace {

const QStringList Namen{QString::fromLatin1(Benutzersatz::Dateiname), QString::fromLatin1(Tuereinstellung::Dateiname),
                        QString::fromLatin1(PbGruppe::Dateiname), KanalDiffDatei::Dateiname};

// The window's loading as it opens, then its save.
void oeffnenUndSpeichern(Programmordner& p)
{
    GridModel m;
    Benutzerraster::einrichten(m, p.k().texte);
    const Schlosslistendatei schlossliste(p.paths());
    const int laenge = Benutzerraster::Schlossnamen_Laden(m, schlossliste);
    Zeitgruppen gruppen;
    Benutzerraster::PbGruppen_Laden(p.paths(), gruppen.PbGruppen);
    pruefen(Benutzerdatei::Benutzer_Laden(p.paths(), m, gruppen.PbGruppen), "the user file is read");
    Benutzerraster::EKey_Farben_Setzen(m, p.paths());
    Benutzerraster::Namenszeile_Anpassen(m, laenge);
    Benutzerraster::Gruppenliste(gruppen.PbGruppen);
    Benutzerdatei::Luecke_Suchen(m);
    pruefen(Benutzerdatei::schreiben(p.paths(), m, gruppen.PbGruppen), "the user file is written");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    p.datSchreiben(Namen, t);

    oeffnenUndSpeichern(p);
    const QByteArray alt = t.value(0);
    const auto nachher = p.lesen(QStringLiteral("DAT/") + Namen[0]);
    pruefen(nachher.has_value(), "the user file is there");
    const qsizetype ende = qsizetype(Benutzersatz::Slots) * Benutzersatz::Laenge;
    pruefen(nachher->size() == qMax(alt.size(), ende), "the file grows only to slot 250");
    pruefen(gleichAb(alt, *nachher, ende), "records past slot 250 stay byte for byte");
    for (qsizetype i = 1; i < Namen.size(); ++i)
        unberuehrt(p, Namen[i], t, i);
    nochmalGleich(p, [&] { oeffnenUndSpeichern(p); });
    return 0;
}
