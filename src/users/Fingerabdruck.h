#pragma once

#include "link/frames/Rahmenzustand.h"

#include <QString>

class Anlernanzeige;
class GridModel;
struct Benutzerzustand;
struct Kontext;
struct Stationszustand;

// The finger column of the user grid: the station's enrolment answers (161 states, 162 template
// data), storing an enrolled template (Template_Speichern) with its fingerprint slot, and the
// finger popup's delete, premium and standard. No widgets: it works on the open user window's
// grid (setRaster) and drives the enrolment window through Anlernanzeige.
class Fingerabdruck {
public:
    static inline const QString FalscheZeile = QStringLiteral("ERROR ! WRONG ROW-NUMBER !! ");
    static inline const QString FalscherSlot = QStringLiteral("ERROR ! WRONG SLOT-NUMBER ");
    static inline const QString SlotDoppelt = QStringLiteral("ERROR ! Slotnummer Doppelt belegt ");

    Fingerabdruck(Kontext& k, Benutzerzustand& zustand, Stationszustand& stationen);

    void setRaster(GridModel* raster) { m_raster = raster; }
    void setAnzeige(Anlernanzeige* anzeige) { m_anzeige = anzeige; }

    // Answer 162: byte 3 = 1 begins a new template text; the byte 4 values from byte 5 on are
    // appended, each followed by " : ".
    void Kartendaten(const Puffer& rx);
    // Answer 161: the enrolment state in byte 13 (10 done: the template is stored first, for the
    // user in grid row `zeile`).
    void Anlernstatus(const Puffer& rx, int zeile);

    // Template_Speichern: the collected template into the template file under the lowest free
    // slot, and into grid row `zeile`: FsId, the finger picture and "Slot_Nr: " with the slot.
    // Without a row, without a free slot, with a template longer than the file's field (3000
    // characters), or when the file cannot be written, the row is left as it was (and the
    // operator told).
    void Template_Speichern(int zeile);
    // The fingerprint slot a designation names ("Slot_Nr: 007" is 7, read by the digits of its
    // characters 10 to 12); 0 when it names none.
    static int slotNummer(const QString& bezeichnung);
    // FsSlot_Suchen: the lowest slot 1 to 250 that neither the saved user file nor a row of the
    // table holds in its designation; 0 when none (or when the saved file cannot be read). Two
    // rows showing the same slot are reported.
    int FsSlot_Suchen();

    // The finger popup on row BenutzerZeile(1) (delete) or the current row (premium, standard).
    void FS_loeschen();
    void F5_FSpremium();
    void F5_FSstandard();

private:
    // The fingerprint marked premium ("PR" before its identifier) or standard.
    void fingerArt(bool premium);
    void melden(const QString& text);

    Kontext& m_k;
    Benutzerzustand& m_z;
    Stationszustand& m_s;
    GridModel* m_raster = nullptr;
    Anlernanzeige* m_anzeige = nullptr;
};
