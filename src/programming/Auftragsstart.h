#pragma once

#include "programming/Kanaldaten.h"
#include "programming/Programmierumgebung.h"

#include <QString>

class BatterieView;
class Transferliste;

// F13.FGK13.Click without widgets: a click on a lock's cell of the transfer list starts that lock's
// job. The job columns (program 9, read 10, change the admin code 11) first take the port of the
// lock's station and set the job state the admin-code window, the data-set assembly, the
// code-change window and the radio protocol read; the lock's questions are asked here; then the
// admin-code window (9, 10) or the code-change window (11) takes over. Column 15 toggles the
// lock's batch mark.
//
// What differs from the lock list's first form, so that no job runs on stale or wrong values:
// - a lock's own job neither toggles nor reads the batch mark: the lock is passed on explicitly;
// - "No" to the history question means program only (Hist_Modus 0), and a lock on the standard
//   channel starts without the channel change (Kanalwechsel_Modus 0) whatever an earlier job left;
// - a missing channel file reads as "no channel change" for every lock, not as the last lock's;
// - station ports 1 to 16 are taken, and of several stations with one serial the first counts;
// - with automatic detection and exactly one station found, that station serves the lock whatever
//   its columns say (they show the stations as the list found them when it was loaded), and the
//   one station is the programming station, never a desk station beside it;
// - a port that cannot be opened, and a lock address that is no four hexadecimal pairs, are said;
// - nothing is changed while another radio job has the radio (the operator is told).
class Auftragsstart {
public:
    // What follows the click.
    enum class Folge {
        Nichts,    // the list stays as it is
        Admincode, // the admin-code window is to be opened (its set-up run, shown, enabled)
        Codewechsel, // the code-change window is to be opened (shown, its set-up run, enabled)
    };

    // `batterie`: the transfer window's battery display, hidden when a job starts.
    Auftragsstart(Programmierumgebung& u, BatterieView* batterie = nullptr);

    // The click on cell (zeile, spalte) of the list.
    Folge FGK13_Click(Transferliste& liste, int zeile, int spalte);

    // Einstellung_AEsn: a dotted address into Zieladresse and Hex_SN; Hex_SN, or "FEHLER" for an
    // empty text. An address that is not four hexadecimal pairs is said (text 298) and gives
    // "FEHLER" too; nothing changes then.
    QString Einstellung_AEsn(const QString& adresse);
    // Datum_Uhrzeit_akt: the lock's clock is set when column 8 of row Akt_Zeile is not blank.
    void Datum_Uhrzeit_akt(const Transferliste& liste);

private:
    bool vorspann(Transferliste& liste, int zeile);
    int Schloss_Port_Suchen(const QString& name, const QString& serial);
    // The lock's channel record into Kanal_Info; a file that cannot be read is shown.
    Kanaldaten::Wahl kanaldatenLaden(int zeile);
    Folge programmieren(Transferliste& liste, int zeile);
    Folge lesen(Transferliste& liste, int zeile);
    // The station is told the lock's address and channel (107) before the window opens.
    Folge codeAendern(Transferliste& liste, int zeile);
    bool datensatzLaden(Transferliste& liste, int zeile);
    // The lock's name, address (Einstellung_AEsn) and data set, and whether it takes two passes.
    bool schlossUndDatensatz(Transferliste& liste, int zeile);
    // Text 63: Yes history first, No program only, Cancel (false) nothing.
    bool historieFragen();
    void zweiDurchlaeufe();
    Folge admincode();
    void info(const QString& text);

    Programmierumgebung& m_u;
    BatterieView* m_batterie;
};
