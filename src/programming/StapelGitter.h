#pragma once

// The batch grid FGK91: rows 1 to Prg_Zeilen hold the batch, one marked lock per row in ascending
// lock number (row 0 the headers); its columns.
namespace StapelGitter {

constexpr int Zeilen = 201; // MaxSchlossAnz
constexpr int Spalten = 18;

// Columns 0 to 8 and 12 to 14 are copies of the transfer list's columns of the same number.
constexpr int Nummer = 0;         // lock number 1 to 200
constexpr int Name = 1;
constexpr int Adresse = 2;        // dotted hex a.b.c.d
constexpr int Opt1 = 4;           // options 1 to 5: columns 4 to 8
constexpr int Opt5 = 8;
constexpr int Kanal = 12;
constexpr int StationName = 13;
constexpr int StationSerial = 14; // identity of the lock's radio station
constexpr int Marke = 16;         // "*" ready, "-" refused or passed over, ">>" done, "#" failed, "<<" history read
constexpr int Status = 17;        // the row's text

} // namespace StapelGitter
