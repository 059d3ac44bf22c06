#pragma once

#include "common/GridModel.h"

#include <QColor>

#include <algorithm>

// The lock grid FGK12 of the lock table: row k is lock k (1 to 200, row 0 the headers), its
// columns and the pictures of its option cells. A picture cell's state is which of the three
// pictures it shows (GridModel::cellPicture); a cell that shows none counts as neither on nor off.
namespace SchlossGitter {

constexpr int Zeilen = 201; // MaxSchlossAnz
constexpr int Schloesser = Zeilen - 1;

// The locks a grid holds: its rows after the header, at most 200. The table's loading and saving
// go over these: the window's grid holds all 200 locks; a grid of the first n locks reads and
// writes records 1 to n of each file alone, and every other record stays as stored.
inline int schloesser(const GridModel& g)
{
    return std::clamp(g.rows() - 1, 0, Schloesser);
}

// Columns.
constexpr int Nummer = 0;        // " 1" to " 200"
constexpr int Name = 1;
constexpr int SerienNr = 2;
constexpr int Leer = 3;          // hidden, always ""
constexpr int Opt1 = 4;          // options 1 to 5: columns 4 to 8
constexpr int Opt5 = 8;
constexpr int Prioritaet = 9;
constexpr int Emi = 10;
constexpr int Einheit = 11;      // kind of the lock's radio unit
constexpr int Zeitgruppe = 12;
constexpr int StationName = 13;
constexpr int StationSerial = 14; // hidden
constexpr int OffsetName = 15;
constexpr int OffsetId = 16;      // hidden
constexpr int Tuermodus = 17;
constexpr int Tuerstempel = 18;   // hidden
constexpr int Spalten = 19;

// Pictures: the three states of an option or EMI cell, and the header icons of columns 4 to 11.
constexpr int Image3 = 3, Image4 = 4, Image5 = 5, Image6 = 6, Image7 = 7, Image8 = 8;
constexpr int Image9 = 9;   // on
constexpr int Image10 = 10; // off
constexpr int Image11 = 11; // not available
constexpr int Image12 = 12, Image13 = 13;

// The look of the priority cells: blue at 16 points.
inline void prioritaetFormat(GridModel& g, int zeile)
{
    g.setCellForeColor(zeile, Prioritaet, QColor(0, 0, 255));
    g.setCellFontSize(zeile, Prioritaet, 16);
}

// The picture of an option or EMI cell as the files store it: "X" for on, else `sonst`.
inline char alsZeichen(const GridModel& g, int zeile, int spalte, char sonst = ' ')
{
    return g.cellPicture(zeile, spalte) == Image9 ? 'X' : sonst;
}

} // namespace SchlossGitter
