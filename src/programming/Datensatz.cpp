/*
 * Copies the assembled payload fields into the program's data set and the unit schedule into the
 * job, leaving every other field as the caller had it.
 */
#include "programming/Datensatz.h"

void Datensatz::uebernehmen(Programmierdaten& d, Funkauftrag& a) const
{
    d.PrgEintraege = Daten.PrgEintraege;
    d.Eintrag_Anzahl = Daten.Eintrag_Anzahl;
    d.Eintrag_Zaehler = Daten.Eintrag_Zaehler;
    d.Template_Bytes = Daten.Template_Bytes;
    d.TimerTabA = Daten.TimerTabA;
    d.TimerTabB = Daten.TimerTabB;
    d.Timer_Modus = Daten.Timer_Modus;
    d.FeiertagTab_Einzel = Daten.FeiertagTab_Einzel;
    d.FeiertagTab_Perm = Daten.FeiertagTab_Perm;
    d.Opt_Zeiteinstellung = Daten.Opt_Zeiteinstellung;
    d.Opt_Zeitumstellung = Daten.Opt_Zeitumstellung;
    d.Opt_Benutzercodeaenderung = Daten.Opt_Benutzercodeaenderung;
    d.Prioritaet_Wert = Daten.Prioritaet_Wert;
    d.EMI_Wert = Daten.EMI_Wert;
    d.Einheit_SN = Daten.Einheit_SN;
    d.AE_Daten = Daten.AE_Daten;
    // Only cleared, never set: without a fingerprint user the flag keeps its earlier value.
    if (Fingerabdruck)
        d.Datenbeginn_Flag = 0;

    a.Einheiten_Folge.Rest = Einheiten_Rest;
    a.Einheiten_Folge.Modus = Einheiten_Modus;
}
