#pragma once

#include <QColor>
#include <QString>

class GridModel;
struct Sprachtexte;

// The content of the history viewer's grid FGV: the lines of a history file in rows 1 to 2024
// (the row number, also the line number, in column 0; the TAB-separated fields in columns 1 to
// 4: name, date, time, event), shaded by their event texts, and the column search. Works on the
// grid model alone.
//
// Shading: a row whose event text is text 16 switches the grey on or off from that row on; a
// row with text 17 or text 20 stands out against its neighbours (grey inside unshaded stretches,
// normal inside shaded ones). Columns 2 to 4 carry it.
class Historienraster {
public:
    static constexpr int Zeilen = 2024;
    static inline const QColor Grau{0xC0, 0xC0, 0xC0};
    static inline const QColor Gelb{0xFF, 0xFF, 0x00};

    Historienraster(GridModel& model, const Sprachtexte& texte);

    // 2025 rows and 5 columns, widths, alignments and the row numbers.
    void aufbauen();
    // The header row from the text table: texts 37, 54, 55, 56, 57.
    void beschriften();

    // Empties rows 1 to 2024, then fills them with the file's first 2024 lines (Windows-1252,
    // ended by CR LF) and shades them; the current cell is row 1, column 1. False when the file
    // could not be read: one that cannot be opened leaves the rows empty, a read error ends the
    // loading with the rows read so far.
    bool laden(const QString& pfad);
    // Rows 1 to 2024 emptied and unshaded; the current cell is row 1, column 1.
    void leeren();

    // Every cell of columns 1 to 4 back to the normal background (the shading goes too).
    void farbenLoeschen();

    struct Treffer {
        int erste = 0;  // first row whose cell matched, 0 when none did
        QString liste;  // one line per hit: the row's four fields, joined by 13, 17, 17 blanks
    };
    // Compares every cell of `spalte` (1 to 4), in upper case and without trailing blanks, with
    // `text` in upper case; a matching cell turns yellow, every other cell normal.
    Treffer suchen(int spalte, const QString& text);

private:
    void zeilenLeeren();

    GridModel& m_m;
    const Sprachtexte& m_t;
};
