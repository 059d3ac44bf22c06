/*
 * Clears the per-scan unit columns of rows 0 to 11; the bound Zeilen - 1 leaves row 12 untouched.
 */
#include "link/transfer/EinheitTabelle.h"

void EinheitTabelle::UnitFlags_Reset()
{
    for (int i = 0; i < Zeilen - 1; ++i) {
        auto& z = Einheit_Tabelle[size_t(i)];
        for (int s : {Adresse, Adresse + 1, Adresse + 2, Adresse + 3, Pegel, Byte6, Typ, Kanal, Zustand})
            z[size_t(s)] = 0;
    }
    Einheiten_Gefunden = 0;
}
