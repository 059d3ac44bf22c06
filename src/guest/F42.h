#pragma once

#include "guest/Gastfenster.h"
#include "guest/Gasttimertabelle.h"

#include <QPoint>

struct Kontext;
class CellEditor;
class GridView;
class QComboBox;
class QLineEdit;
class QListWidget;
class QMenu;
class Zeitfeld;

// The guest timer window: the guest time window (start box Text1, end box Text2), the guest
// mode list Combo1 (hotel, object), the offset grid FGK42 with its editors and the popup M_FGK42
// ("Löschen"), the selection grid FGK42B of time slots 1 to 8, and the guest windows' frame and
// toolbar (Gastfenster).
//
// Offset grid editors (each writes into the cell it was opened on):
//   Text4   the name (column 1), at most the 20 characters the file keeps, each one that
//           Windows-1252 holds (typed, pasted or dropped);
//   Text3   the time (column 2), typed over as the time boxes are (Zeitfeld); Esc cancels;
//   List1   the reference (column 3): the start or the end time as the boxes show them.
// A double-click or a key on the grid opens the editor of the current cell: in the name column
// a character starts the name with it, Enter, the other control keys and a character the file
// cannot hold with the name as it is;
// in the other columns a digit starts the time with it ("5" gives "50:00", that is "23:00"),
// Enter starts with the cell's time, any other key with "0". Esc closes a name editor and the
// reference list without a change; so does opening another editor for the reference list.
//
// "Zurück" asks to save (text 60, titled text 39) when the offsets, the guest times, the mode or
// the selection differ from what their files hold (Editorfenster). "Speichern" (and Yes) first
// writes an open name or time editor into its cell, then the offsets, the time window and the
// selection as one save: the offsets' references follow the new guest times (Gasttimertabelle),
// and no failure part way leaves an offset on disk that refers to a guest time the time window
// file does not hold (the guest times wait for the offsets; the offsets are put back when the
// guest times fail). A file that could not be read
// when the window opened is not written unless the operator changed what it holds (the offset
// file, whose identifiers the window could not show, not even then). A save that fails names
// every file not saved (text 283, each with its reason), then those saved (text 326); those not
// saved keep asking, and "Zurück" then stays in the window.
class F42 : public Gastfenster {
    Q_OBJECT
public:
    // Form.Load: controls, grids and texts; no file is read.
    explicit F42(Kontext& kontext);
    ~F42() override;

    // F42_FormLaden: position, then the offsets, the guest times, the time slots and the
    // selection, noted as what the files hold (for the question on leaving). The files that exist
    // but cannot be read are named in one message (text 291), an offset or time-slot file whose
    // length does not fit its records in another (text 79), a time-slot file whose day code ends
    // the reading of slots 1 to 8 in a third (text 387). The caller shows the window.
    void F42_FormLaden();
    // OffsetSetup_Laden: the guest times into the boxes; "09:30" and "15:00" without the file
    // (a line that holds no time "hh:mm" shows its default too). Nothing is written.
    void OffsetSetup_Laden();
    // OffsetSetup_Speichern: the time window file from the two boxes.
    bool OffsetSetup_Speichern(QString* fehler = nullptr);

    // Handlers.
    void FGK42_DblClick();
    void FGK42_KeyPress(int code);
    void FGK42_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void F42Loeschen_Click();
    void FGK42B_Click();
    void Text4_KeyPress(int& code);
    void Text4_DblClick();
    void Text3_DblClick();
    void Text3_Abbrechen();
    void List1_KeyPress(int& code);
    void List1_DblClick();

    GridView& offsetGrid() const { return *m_fgk42; }
    GridView& auswahlGrid() const { return *m_fgk42b; }
    Gasttimertabelle& tabelle() { return m_tabelle; }

private:
    void rahmenAnlegen();
    void editorenAnlegen();
    QString start() const;
    QString ende() const;
    // An open name or time editor written into its cell, as its Enter does; an open reference
    // list closed without a choice.
    bool editorenSchliessen() override;
    bool speichern() override;
    Speicherstand::Abbild speicherabbild() const override;
    // The mode and the selection as one number, to tell whether the operator changed them.
    int auswahlStand() const;

    GridView* m_fgk42;
    GridView* m_fgk42b;
    Gasttimertabelle m_tabelle;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    Zeitfeld* m_start = nullptr;
    Zeitfeld* m_ende = nullptr;
    QComboBox* m_combo1 = nullptr;
    QLineEdit* m_text4 = nullptr;
    CellEditor* m_namenEditor = nullptr;
    QLineEdit* m_text3 = nullptr;
    Zeitfeld* m_zeitEditor = nullptr;
    QListWidget* m_list1 = nullptr;
    CellEditor* m_bezugEditor = nullptr;
    QMenu* m_popup = nullptr;

    int m_zeile = 0;       // the remembered cell of the offset grid
    int m_spalte = 0;
    QString m_alterText;   // and its text before editing
    int m_taste = 0;       // the pending key
    int m_loeschZeile = 0;
    // The guest times as written last (or as shown when the window opened): the references
    // that stand for them follow when they change.
    QString m_gespeicherterStart;
    QString m_gespeichertesEnde;
    // Whether the guest time and the selection file were missing or read when the window opened
    // (else they are written only once the operator changed what they hold), and the selection
    // as it showed then.
    bool m_zeitenGelesen = true;
    bool m_auswahlGelesen = true;
    int m_geladeneAuswahl = 0;
};
