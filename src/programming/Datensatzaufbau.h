#pragma once

#include "programming/Datensatz.h"
#include "programming/Schlosszeile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class AppPaths;
class Clock;
struct Sprachtexte;

// PrgDaten_laden: the data set of one lock, assembled afresh from the data files in DAT, so that a
// change saved in any editor reaches the lock at its next programming run. Without widgets and
// without shared state: the caller shows or keeps the messages and takes the data set over
// (Datensatz::uebernehmen) when it is ready.
//
// The steps, in this order:
//  1. the serial from the address: user limit, time-table layout, six-character-code limit;
//  2. the lock time group's mask ("SBSCLKZU.SB1", "TIMGRP44T8_S.SBS");
//  3. the time tables ("TX33Y98BSG9.TZG") when the time-program option is set;
//  4. the options from the row;
//  5.-6. the user entries ("BX10X52WUJ9.UZG", templates from "TEmpTCD0UPK.FSD");
//  7. priority ("CPRT88X3FDA.PRT") and EMI value ("LSOEMIPART.LMT");
//  8. the attached units ("T6WRSSISN.TSD") and the transfer window's check list;
//  9. the holidays ("KL10X49WTTI.CZG") when the holiday option is set;
// 10. (transfer list only) the transfer window's lock, date and time lines;
// 11. the result.
// A missing file gives its part's default (no group, empty tables, no users, priority 2, EMI not
// sent, no units, no holidays). An end of the user pass (too many users, six-character codes or
// premium fingerprints, a missing template) still assembles steps 7 to 10. A file that exists but
// cannot be read, a date or time that cannot be converted, a slot the lock receives whose day a
// time switch cannot show (or that such a day hides in its switch), or an address that names no
// lock ends the assembly at once with its own result and message. The lock time switch's slot 1,
// which only a network gateway takes, refuses the gateway alone (Datensatz::Netz_Ergebnis).
class Datensatzaufbau {
public:
    Datensatzaufbau(const AppPaths& paths, const Clock& clock, const Sprachtexte& texte);

    Datensatz laden(const Schlosszeile& zeile, Datensatz::Form form) const;

private:
    struct Lauf;

    // A per-lock record, or records erster.. of a file. Nothing when the file is missing; the
    // run ends (DateiUnlesbar) when it cannot be read.
    bool lesen(Lauf& l, const char* datei, int laenge, int erster, int anzahl,
               std::optional<QList<QByteArray>>& saetze) const;
    void scheitern(Lauf& l, Datensatz::Grund grund, const QString& text) const;
    QString pfad(const char* datei) const;
    // The message of a day the time switches cannot show: the person switch's rows and the lock
    // switch's rows to set, and the file; empty when there are none.
    QString tageZuSetzen(const QList<int>& person, const QList<int>& schloss) const;

    bool seriennummer(Lauf& l) const;
    bool zeittabellen(Lauf& l) const;
    bool optionen(Lauf& l) const;
    bool benutzer(Lauf& l) const;
    bool prioritaetUndEmi(Lauf& l) const;
    bool einheiten(Lauf& l) const;
    bool feiertage(Lauf& l) const;
    void beschriften(Lauf& l) const;

    const AppPaths& m_paths;
    const Clock& m_clock;
    const Sprachtexte& m_texte;
};

// The same as one call.
Datensatz PrgDaten_laden(const Schlosszeile& zeile, Datensatz::Form form, const AppPaths& paths, const Clock& clock,
                         const Sprachtexte& texte);
