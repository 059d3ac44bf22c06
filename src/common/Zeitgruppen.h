#pragma once

#include "common/PbGruppe.h"
#include "common/SbGruppe.h"

#include <QByteArray>

#include <array>

// The time-group tables shared by the time switches, the user window and the lock table for the
// whole run: entry i is record i + 1 of its group file, held as the record's raw bytes with every
// field at its full width. An entry never filled holds NUL bytes and is written back so.
struct Zeitgruppen {
    static constexpr int Eintraege = 8;
    using Tabelle = std::array<QByteArray, Eintraege>;

    Tabelle PbGruppen = leer(PbGruppe::Laenge);
    Tabelle SbGruppen = leer(SbGruppe::Laenge);

    static Tabelle leer(int laenge)
    {
        Tabelle t;
        t.fill(QByteArray(laenge, '\0'));
        return t;
    }
};
