#pragma once

#include "timeprog/Kalendertabelle.h"
#include "timeprog/Zeitprogrammfenster.h"

#include <QDate>

class CellEditor;
class GridView;
class QCalendarWidget;
class QListWidget;
class QMenu;

// The holiday calendars: F3, the single holidays, and F10, the permanent ones (records 1-20 and
// 22-41 of the holiday file). A date cell is edited in the month calendar MV1 (MV10), which
// offers no day before today; F3's type cell toggles between the two holiday kinds or, when
// empty, opens the type list List1. The popup M_FGK3 (M_FGK10) empties the selected rows.
//
// An end date before the start date of its row, or a start after the row's end, is refused with
// text 141 and the calendar stays open. A date or type always goes into the cell whose editing
// opened the calendar or the list.
//
// "Speichern", "Zurück" and the desktop's close first commit an open calendar or type list as
// its double-click does, once the operator chose in it (a refused date keeps the calendar open
// and stops there); one merely opened closes without a change, as it opens on a preset. A row
// left with a start but no end (or an end but no start) is not saved as a free record: the save
// names the row (text 336) and writes nothing, and the window keeps it.
class Kalenderfenster : public Zeitprogrammfenster {
    Q_OBJECT
public:
    using Art = Kalendertabelle::Art;

    // The window's set-up (Form.Load): controls, grid, and the holiday file read.
    Kalenderfenster(Kontext& kontext, Art art);

    // F3_FormLaden / F10_FormLaden: placed at FensterLinks, FensterOben, titled; the caller shows
    // it. A holiday file F3 could not create, or one that cannot be read or whose length does not
    // fit, is told.
    void FormLaden();

    // Handlers of the grid, the popup item, the calendar and the type list.
    void FGK_DblClick();
    void FGK_KeyPress(int code);
    void FGK_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void Loeschen_Click();
    void MV_DateDblClick(const QDate& datum);
    void List1_DblClick();

    GridView& grid() const { return *m_grid; }
    Kalendertabelle& tabelle() { return m_tabelle; }

protected:
    bool speichern() override;
    Speicherstand::Abbild speicherabbild() const override;
    bool dateienSchreiben(QString* pfad, QString* fehler) override;
    void csvDrucken() override;
    QString frageTitel() const override;
    bool editorenSchliessen() override;

private:
    Art m_art;
    GridView* m_grid;
    Kalendertabelle m_tabelle;
    QCalendarWidget* m_kalender = nullptr;
    CellEditor* m_kalenderEditor = nullptr;
    QListWidget* m_typListe = nullptr;
    CellEditor* m_typEditor = nullptr;
    QMenu* m_popup = nullptr;
    int m_datumZeile = 0; // the cell the calendar fills
    int m_datumSpalte = 0;
    int m_typZeile = 0;   // the row whose type the list sets
    bool m_datumGewaehlt = false; // the operator picked in the open calendar
    bool m_typGewaehlt = false;   // ... in the open type list
    QString m_nichtAngelegt;      // why F3 could not create the missing holiday file (told by FormLaden)
};
