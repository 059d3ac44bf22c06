#pragma once

#include "common/Speicherstand.h"
#include "common/Zeitgruppen.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QWidget>

class CellEditor;
class Fingerabdruck;
class GridHighlight;
class GridModel;
class GridView;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolBar;
class Schluesselanlernen;
class Schlossnamen;
struct Benutzerzustand;
struct Kontext;

// The user window: the 250 user slots against the 200 locks in the grid FGK4 (rows and columns
// as Benutzerspalten names them), edited in place, saved into the user file, exported as CSV,
// searched (the search window F16), and the frame of the key and finger popups.
//
// The grid's rules live in Benutzerdatei, Benutzerraster and Benutzerbearbeitung; the key and
// finger popups act through Schluesselanlernen and Fingerabdruck. The window turns the operator's
// clicks and keys into their calls, holds the cell editors, the pointer cross and the freezing
// of the name column.
//
// "Zurück" asks to save (Speicherfrage, text 60) exactly when a save would write other records than the window
// read or last saved: opening a popup, an editor or a teach-in that brought nothing is no change.
// A save that the gap test refuses or
// that cannot be written, or the question left by Esc or its close box, keeps the window open
// with its changes. It then hands its position on,
// hides and reports geschlossen(); its owner gives the main window back and destroys it.
class F5 : public QWidget {
    Q_OBJECT
public:
    // The set-up (Form.Load): controls, grid, editors and popups; no file is read.
    F5(Kontext& k, Benutzerzustand& zustand, Zeitgruppen& gruppen, const Schlossnamen& schlossnamen,
       Schluesselanlernen& schluessel, Fingerabdruck& finger);
    ~F5() override;

    // F5_FormLaden: position, texts, lock names, groups, users and key colours read; the pointer
    // cross started. Only when the window opens: it reads the users anew.
    void F5_FormLaden();
    // After a search or an E-Key synchronisation: the key colours from the channel file, the
    // pointer cross and the freezing of the name column back. Nothing is read from the user file,
    // so the operator's unsaved edits stay.
    void Ansicht_Auffrischen();
    // The popups' captions from the text table (also at a change of language).
    void Beschriften();

    void Toolbar1_ButtonClick(const QString& schluessel);
    // Benutzer_Speichern: the gap test (its message), then the file written; a failure reported.
    // True when the file was written.
    bool Benutzer_Speichern();
    bool geaendert() const;
    // The save question of "Zurück", without leaving: open editors into their cells first, then,
    // when a save would store something else, text 60 titled text 105 (Yes saves). True when the window may go:
    // nothing to save, saved, or No. The program's end asks every window through it, with the
    // window in front, and leaves the windows to the end.
    bool endeFragen();

    // --- grid events (FGK4)
    void FGK4_MouseDown(Qt::MouseButton button, const QPoint& globalPos);
    void FGK4_Click();
    void FGK4_KeyPress(int code);
    void FGK4_KeyDown(int key);
    void FGK4_DblClick();
    void FGK4_Scroll();
    void F5_Loeschen_Click();
    // Markierung_Entfernen: the pointer cross taken off.
    void Markierung_Entfernen();

    // --- cell editors
    // Every open editor written into its cell, without the duplicate tests. A PIN code that breaks
    // the rules (6 to 8 characters, or none) is not taken: its rule is told (text 337), its editor
    // stays open and false is returned, so that the click, key or popup that asked goes no further.
    bool Editoren_Uebernehmen();
    void Text1_KeyPress(int& code);
    void Text1_DblClick();
    void Text2_KeyPress(int& code);
    void Text2_DblClick();
    void Text7_KeyPress(int& code);
    void Text7_DblClick();
    void Liste_KeyPress(QListWidget* liste, int& code);
    void Liste_DblClick(QListWidget* liste);

    GridView& grid() const { return *m_fgk4; }
    GridModel& raster() const;
    GridHighlight& kreuz() const { return *m_kreuz; }
    QMenu* menue(const QString& name) const;

signals:
    void geschlossen();
    void suchenOeffnen();
    void fingerAnlernen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // What a save would write now: the user file's records.
    Speicherstand::Abbild speicherabbild() const;
    void toolbarAnlegen();
    void editorenAnlegen();
    void popupsAnlegen();
    void zurueck();
    void kopfzeileAnpassen();
    void naechsteSpalte();
    void gridFreigeben();
    void listeOeffnen(CellEditor* editor, QListWidget* liste, int zellen, int hoeher);
    void popupZeigen(QMenu* menue, const QPoint& globalPos);
    bool editorOffen() const;
    static bool codeErlaubt(const QString& code);
    void codeRegelZeigen();

    Kontext& m_k;
    Benutzerzustand& m_z;
    Zeitgruppen& m_gruppen;
    const Schlossnamen& m_schlossnamen;
    Schluesselanlernen& m_schluessel;
    Fingerabdruck& m_finger;

    QToolBar* m_toolbar = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    GridView* m_fgk4 = nullptr;
    GridHighlight* m_kreuz = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    QLineEdit* m_text7 = nullptr;
    QListWidget* m_list1 = nullptr;
    QListWidget* m_list2 = nullptr;
    CellEditor* m_namenEditor = nullptr;
    CellEditor* m_codeEditor = nullptr;
    CellEditor* m_bezeichnungEditor = nullptr;
    CellEditor* m_gruppenEditor = nullptr;
    CellEditor* m_statusEditor = nullptr;
    QMenu* m_mFgk4 = nullptr;
    QMenu* m_eKey = nullptr;
    QMenu* m_fingerscan = nullptr;

    Speicherstand m_stand; // the user file's records as read or last saved
    int m_editZeile = 2;      // the edit cell
    int m_editSpalte = 1;
    int m_startTaste = 0;
    QString m_alterText;
    bool m_freigegeben = false; // the frozen name column was released by a press
    bool m_geschlossen = false;
};
