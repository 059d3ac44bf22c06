#pragma once

// The lock grid FGK13 of the transfer list: row k is lock k (1 to 200, row 0 the headers), its
// columns and the pictures of its job cells.
namespace TransferGitter {

constexpr int Zeilen = 201; // MaxSchlossAnz
constexpr int Schloesser = Zeilen - 1;
constexpr int Spalten = 16;

// Columns. 3 to 8 and 12 to 14 are hidden: they carry what the jobs and the batch read.
constexpr int Nummer = 0;
constexpr int Name = 1;
constexpr int Adresse = 2;        // "SN1.SN2.SN3.SN4", each part as stored with its blank
constexpr int OffsetId = 3;
constexpr int Opt1 = 4;           // options 1 to 5 ("X" or blank): columns 4 to 8
constexpr int Opt5 = 8;           // set the lock's clock from the PC
constexpr int Programmieren = 9;  // the lock's jobs: program, read, change the admin code
constexpr int Lesen = 10;
constexpr int Codewechsel = 11;
constexpr int Kanal = 12;         // no content; dead together with 9 to 11
constexpr int StationName = 13;
constexpr int StationSerial = 14;
constexpr int Marke = 15;         // the batch mark: "X", " " or empty

// Pictures of the job cells: program, read, change the code, and the empty picture of a dead cell.
constexpr int BildProgrammieren = 1;
constexpr int BildLesen = 2;
constexpr int BildCodewechsel = 3;
constexpr int BildLeer = 5;

} // namespace TransferGitter
