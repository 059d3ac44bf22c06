#pragma once

#include "programming/Schlosszeile.h"

#include <QString>

#include <array>

class GridModel;
struct Kontext;
struct PortZustand;
struct Stationszustand;

// The transfer list's grid without widgets: set-up, the lock rows from the lock list
// "C64UX12H3D.EZG" (name, address, guest offset, options), the station columns, the dead job cells
// of locks without a complete address, and the batch marks. The columns are TransferGitter's.
class Transferliste {
public:
    Transferliste(GridModel& grid, Kontext& kontext);

    GridModel& grid() const { return m_g; }

    // Rows, columns, widths, alignments, headers, row heights; every lock row numbered and given
    // its job pictures. No file is read.
    void einrichten();
    // The column headers from the text table (also after a change of language).
    void kopfBeschriften();
    // TuerInfo_laden, then the station columns by the stations the last scan found: with two or
    // more each lock's assignment from "LOCKCLASSCOMX.CMB", with one that station for every lock
    // with an address (Stationswahl::einzigeStation), with none nothing. A file that exists but
    // cannot be read is reported (text 291 and its path); its columns stay empty.
    void laden(const Stationszustand& stationen, const PortZustand& ports);

    // Del_FGK13_ICON: columns 9 to 12 of row `zeile` dead (no text, the empty picture, red 12 pt
    // text on white). A dead cell stays dead until the list is loaded again, whatever paints over it.
    void Del_FGK13_ICON(int zeile);
    bool tot(int zeile, int spalte) const;

    // The batch mark of a row with a name and an address toggles between "X" and " " (grey,
    // 16 pt). False, and nothing changes, for any other row.
    bool markeUmschalten(int zeile);

    // The row's values as the data-set assembly takes them.
    Schlosszeile schlosszeile(int zeile) const;

private:
    void stationsspaltenLaden(const Stationszustand& stationen);
    void unlesbar(const QString& pfad);

    GridModel& m_g;
    Kontext& m_k;
    std::array<bool, 201> m_tot{};
};
