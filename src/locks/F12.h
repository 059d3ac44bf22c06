#pragma once

#include "locks/Schlossumgebung.h"
#include "locks/Schlosstabelle.h"

#include <QPoint>
#include <QWidget>

#include <array>

class CellEditor;
class GridHighlight;
class GridView;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolBar;
class Namensfeld;
class Serienboxen;
struct Schreibfehler;

// The lock table window: the grid FGK12 of the 200 locks with its cell editors, the row popup
// F12_del (reset rows, row highlight on and off), the serial popup FGK12_AN (learn the serial
// by radio, type it, the attached units) and the toolbar "Neu", "Initial", "CSV-Print",
// "Speichern", "Zurück". The grid is the working copy of the per-lock files (Schlosstabelle).
//
// Editors (all placed over the cell they edit; each writes into the cell it was opened on):
//   Text1        the name (column 1): at most 19 characters, only what Namen_Filter passes,
//                pasted text included; a name held by another lock is refused with text 62.
//   Text3..Text6 the four serial bytes (column 2): hexadecimal digits only; the commit sets the
//                EMI cell by the serial's range.
//   List1        priority (column 9, also opened from the hidden column 3), question "PRIO.":
//                Yes takes the chosen priority, No the standard 3; Esc or the question's close
//                box leaves the cell as it was.
//   List3        lock time group (column 12);  List2 station (column 13);
//   List4        guest offset (column 15);     List5 door mode (column 17).
//   A list commits on Enter (List3 also Tab) or a double-click; Esc, or a click elsewhere in the
//   window, closes it without a change (that click does nothing else).
// Columns 12, 15 and 17 are refused (text 251) for locks of the serial range 01D00001..02000000.
// At most one of Text1 and the serial boxes is open: opening an editor, a click on the grid
// outside the serial column and every toolbar key first write an open one into its cell.
//
// "Zurück" (or the desktop's close) asks text 60 (Speicherfrage) when a save would store something else than the
// lock files hold (Speicherstand: as the window read or last saved them; a file not written keeps
// asking); a save that fails is reported and the window stays open with its changes, as it does
// when the question is left by Esc or its close box. Then it hands its position on, hides and
// reports geschlossen(): its owner shows the main window, restarts the adapter poll and destroys
// the window.
class F12 : public QWidget {
    Q_OBJECT
public:
    // Form.Load: controls, grid set-up, popup captions; no file is read.
    explicit F12(Schlossumgebung& umgebung);
    ~F12() override;

    // F12_FormLaden: position, the per-lock files into the grid, the choice lists; the caller
    // shows the window.
    void F12_FormLaden();
    // The language loader's part: the captions of the popup items.
    void Sprache_Beschriften();

    // A save now would store something else than the lock files hold (as read or last saved).
    bool geaendert() const;
    // The save question of "Zurück", without leaving: open editors into their cells first, then,
    // when a save would store something else, text 60 (Yes saves). True when the window may go:
    // nothing to save, saved, or No. The program's end asks every window through it, with the
    // window in front, and leaves the windows to the end.
    bool endeFragen();
    void Toolbar1_ButtonClick(const QString& schluessel);

    // Grid handlers.
    void FGK12_Click();
    void FGK12_DblClick();
    void FGK12_KeyPress(int code);
    void FGK12_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void FGK12_Scroll();
    // Popup items.
    void F12_delete_Click();
    void F12_COURon_Click();
    void F12_COURoff_Click();
    void SNA_save_Click();
    void SNA_Input_Click();
    void SNA_Function_Click();
    // Editors.
    void Text1_DblClick();
    void Serienbox_KeyPress(int box, int& code);
    void SN_uebernehmen();
    void SN_abbrechen();
    // Writes an open name box or open serial boxes into their cell. False when the name box holds
    // a name of another lock (text 62 shown, the box stays open).
    bool Editoren_schliessen();
    void List1_DblClick();
    void List2_DblClick();
    void List3_DblClick();
    void List4_DblClick();
    void List5_DblClick();

    // Enabled (its grid too), shown and in front: the unit windows give it back.
    void freigeben();
    // The unit selection's OK: lock `zeile` gets the unit's serial, its kind and the EMI cell by
    // the serial's range.
    void einheitUebernehmen(int zeile, const QString& sn, const QByteArray& art, quint32 wert);
    // The attached-unit window's save: the unit column of lock `zeile` for kind `art`.
    void einheitartSetzen(int zeile, const QByteArray& art);

    GridView& grid() const { return *m_fgk12; }
    Schlosstabelle& tabelle() { return m_tabelle; }
    GridHighlight& zeilenmarkierung() const { return *m_markierung; }

signals:
    void geschlossen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void editorenAnlegen();
    void popupsAnlegen();
    void listeFuellen(QListWidget* liste, const QStringList& eintraege);
    // The unit column as wide as the widest kind's three letters in the screen language.
    void einheitSpalteAnpassen();
    void listeOeffnen(int nummer, int links, int breiteDazu, bool gitterSperren);
    // Hides an open list and enables the grid again; false when the list was not open.
    bool listeSchliessen(int nummer);
    bool gesperrt(int zeile);
    void namenfeldOeffnen(int zeile);
    void serienboxenOeffnen(int zeile);
    void serienboxenSchliessen();
    int listenZeile(int nummer) const { return m_listenZeile[size_t(nummer)]; }
    void gitterZurueck();
    bool speichern();
    void zurueck();
    void melden(const Schreibfehler& fehler);

    Schlossumgebung& m_u;
    Kontext& m_k;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_label1 = nullptr;
    GridView* m_fgk12 = nullptr;
    Schlosstabelle m_tabelle;
    GridHighlight* m_markierung = nullptr;

    Namensfeld* m_namen = nullptr;           // Text1
    QLineEdit* m_text1 = nullptr;
    Serienboxen* m_boxen = nullptr;          // Text3..Text6
    std::array<QListWidget*, 6> m_list{};    // List1..List5 at 1..5
    std::array<CellEditor*, 6> m_listEditor{};
    std::array<int, 6> m_listenZeile{};      // the row each list was opened on

    QMenu* m_f12del = nullptr;
    QMenu* m_fgk12an = nullptr;

    Speicherstand m_stand; // the lock files as read or last saved
    int m_startTaste = 0;     // Start_Taste
    int m_editZeile = 0;      // Edit_Zeile: the row of the open serial boxes
    QString m_alterText;      // Alter_Text of the serial boxes
    QPoint m_mausPos;         // where the last press on the grid was
    bool m_geschlossen = false;
};
