#pragma once

#include "timeprog/Schaltuhrtabelle.h"
#include "timeprog/Zeitprogrammfenster.h"

#include <QTimer>
#include <QVector>

class CellEditor;
class GridView;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
struct Schaltuhrart;
class Zeitfeld;

// The time switches: F4, the person time switch (slots 1-10, the fixed groups Timer-A and
// Timer-B and five named person groups), and F41, the lock time switch (slots 1-5, five lock
// groups); Schaltuhrart holds what differs, among it the title that names each.
//
// Slot grid FGK1: the day cell opens the day list List1, a time cell the time editor Text1
// (typed over "hh:mm", the colon skipped, hours at most 23, minute tens at most 5; a digit typed
// on the grid starts the editor from that digit). An end before the start is refused with the
// rule and both times; the editor stays open with the end as typed, to be mended (or Esc). Group
// grid FGK3: the name cell opens the name editor Text2 (a name held by another group is refused
// with text 75; a group named for the first time gets its identifier), the count cell the slot
// check list List2 (an off slot cannot be checked, text 175). The popup F4_FGK3 (F41_FGK3)
// deletes a group; the hover timer Timer2 shows the slots of the group under the pointer in the
// info grid FGK3i.
//
// A click on the group grid commits an open name editor as Enter does. Leaving asks to save when
// the slots or the groups differ from what their files hold (Editorfenster).
//
// "Speichern", "Zurück" and the desktop's close first commit the open editors as their Enter
// does: the name and the time (a refused name or end keeps its editor open and stops there), the
// slot check list, and the day list once the operator chose in it (opened at "OFF", untouched it
// closes without a change).
class Schaltuhrfenster : public Zeitprogrammfenster {
    Q_OBJECT
public:
    // The window's set-up (Form.Load): controls and grids; no file is read.
    Schaltuhrfenster(Kontext& kontext, const Schaltuhrart& art, Zeitgruppen& gruppen);

    // F4_FormLaden / F41_FormLaden: groups, grid texts and slots read, the hover timer started;
    // the caller shows the window.
    void FormLaden();

    // InfoPbS_Anzeigen: the slots of the group in row `zeile` in the info grid.
    void InfoPbS_Anzeigen(int spalte, int zeile);

    // Handlers.
    void FGK1_DblClick();
    void FGK1_KeyPress(int code);
    void List1_DblClick();
    void Text1_Abbrechen(); // Esc: the cell keeps what it held
    void Text1_DblClick();
    void FGK3_Click();
    void FGK3_DblClick();
    void FGK3_KeyPress(int code);
    void FGK3_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void Text2_KeyPress(int& code);
    void Text2_DblClick();
    void List2_ItemCheck(QListWidgetItem* item);
    void List2_DblClick();
    void List2_KeyPress(int& code);
    void Loeschen_Click();
    void Timer2_Timer();

    Schaltuhrtabelle& tabelle() { return m_tabelle; }
    GridView& slotGrid() const { return *m_fgk1; }
    GridView& gruppenGrid() const { return *m_fgk3; }
    GridView& infoGrid() const { return *m_fgk3i; }
    QTimer& hoverTimer() { return m_timer2; }

protected:
    Speicherstand::Abbild speicherabbild() const override;
    bool dateienSchreiben(QString* pfad, QString* fehler) override;
    void csvDrucken() override;
    QString frageTitel() const override;
    bool positionAbgeben() const override;
    void anhalten() override;
    bool editorenSchliessen() override;

private:
    void Zeitfensterliste_Fuellen();
    void infoVerbergen();

    const Schaltuhrart& m_art;
    GridView* m_fgk1;
    GridView* m_fgk3;
    GridView* m_fgk3i;
    Schaltuhrtabelle m_tabelle;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QListWidget* m_list1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QListWidget* m_list2 = nullptr;
    CellEditor* m_tagEditor = nullptr;
    Zeitfeld* m_zeit = nullptr;
    CellEditor* m_zeitEditor = nullptr; // m_zeit's
    CellEditor* m_namenEditor = nullptr;
    CellEditor* m_slotEditor = nullptr;
    QMenu* m_popup = nullptr;
    QTimer m_timer2;

    // The cell each grid's editors were opened on (the slot grid's editors and the group grid's
    // can be open at once).
    int m_slotZeile = 0;
    int m_slotSpalte = 0;
    int m_gruppenZeile = 0;
    int m_gruppenSpalte = 0;
    bool m_tagGewaehlt = false; // the operator moved or clicked in the open day list
    int m_ersteTaste = 0;  // ErsteTaste
    int m_namensTaste = 0; // NamensTaste
    QString m_alterZellText;
    QString m_alterName;
    QVector<bool> m_slotWahl;
    int m_loeschZeile = 0;
    int m_hoverTakt = 0;
};
