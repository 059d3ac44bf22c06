#pragma once

#include <QString>

#include <functional>

class GridModel;
class Schluesselanlernen;
struct Kontext;

// The user search on the open user window's grid (F16_Suchen, F16_EkeySuchen), for the search
// window and for the stations' E-Key answers. It works on the grid as it stands, not on the file.
// A search text is compared in upper case without the blanks around it; a cell without its
// trailing blanks.
class Benutzersuche {
public:
    // What the user window does after a search that ends without an early hit: `zeigen` brings
    // the window back (enabled, focused) with `zeile` in view in column `spalte`; `auffrischen`
    // gives it back its key colours, pointer cross and name-column freezing. The users in the grid
    // stay as they are: a search, or a station's answer that can come at any moment, never takes
    // the operator's unsaved edits.
    struct Fenster {
        std::function<void(int zeile, int spalte)> zeigen;
        std::function<void()> auffrischen;
    };

    Benutzersuche(Kontext& k, Schluesselanlernen& schluessel);

    void setRaster(GridModel* raster) { m_raster = raster; }
    void setFenster(Fenster f) { m_fenster = std::move(f); }

    // F16_Suchen: the first user row whose cell in column `spalte` (1 name, 4 code, 5 designation,
    // 6 key ID) equals the text gets the hit colours and becomes the current cell (for the key ID
    // column the slot and name are shown). Without a hit the window is refreshed. An empty text
    // shows text 59 and refreshes the window. True when a row was found.
    bool F16_Suchen(int spalte, const QString& text);
    // F16_EkeySuchen: every user row holding the presented key has it synchronised (its channel
    // record, the cell black; text 169 each); then the last such row is brought into view and the
    // window refreshed. The number of rows found.
    int F16_EkeySuchen(int spalte, const QString& text);

    // Suchfarben_Zuruecksetzen: columns 1, 4 and 5 of every user row in the grid's own colours.
    static void Suchfarben_Zuruecksetzen(GridModel& m);

private:
    static QString schluessel(const QString& text);
    bool gleich(int zeile, int spalte, const QString& gesucht) const;

    Kontext& m_k;
    Schluesselanlernen& m_schluessel;
    GridModel* m_raster = nullptr;
    Fenster m_fenster;
};
