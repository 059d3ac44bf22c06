#pragma once

#include "common/Speicherstand.h"
#include "link/views/EinheitenfensterView.h"
#include "locks/Zusatzeinheiten.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

struct Kontext;
struct Schlossumgebung;
class GridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class Namensfeld;
class Serienboxen;

// The attached-unit window: one lock's unit-settings record (Zusatzeinheiten). The kind of the
// lock's radio unit (Combo1), the opening duration of the kind with one (Frame2: hours, minutes,
// seconds, "no opening duration"), the option of the level setting (Frame1), and the lock's up to
// five attached units in the grid FGK20: name (Text1), serial number (the four boxes Text3 to
// Text6), and, hidden, module type and channel.
//
// A unit's serial is typed, or found by radio: the keypad search over channels 1 to 12
// ("Keypad", its progress in F20Prg01) or a serial read after the admin code ("Read_Unit"); both
// end in the unit selection, which puts the unit into the row the search was started on
// (einheitGefunden). A keypad's admin code is changed in the admin-code change window (the
// window waits disabled), offered half a second after a keypad was entered and on "SN_Code";
// without that window these are not offered.
//
// Save (Command2) writes the record (a serial still in its boxes is taken in first, and only the
// next Save writes) and reports gespeichert() with its kind. Cancel (Command1, or the desktop's
// close) first takes names and serials still in their editors into the grid; when a save would
// then write a record other than the file holds (Speicherstand), text 60 asks (titled text 161):
// Yes saves, No drops every change, Cancel stays. Save and Cancel
// end a keypad search that still runs and report geschlossen(). A record that cannot be written
// is reported and the window stays open. While a serial read it started runs, the window is
// disabled.
class F20 : public QWidget, public EinheitenfensterView {
    Q_OBJECT
public:
    // Form.Load.
    explicit F20(Schlossumgebung& umgebung);
    ~F20() override;

    // F20_FormLaden: the record AE_SatzNr into the dialog and the grid.
    void F20_FormLaden();

    // The unit selection's OK: the unit into row `zeile` (a keypad also offers its code change);
    // any other serial gives "Wrong Modul" and the type "0".
    void einheitGefunden(int zeile, const QString& sn, quint32 wert, int kanal);

    // The unit at radio address `adresse` (a keypad after its code change) is on channel `kanal`
    // now: its row says so, and the save keeps it. `gespeichert`: the unit-settings file says so
    // already, so the new channel alone is nothing to ask about on leaving.
    void einheitUmgezogen(const std::array<uint8_t, 4>& adresse, int kanal, bool gespeichert);

    // A save now would store a record other than the file holds (as read, or as written since).
    bool geaendert() const;
    // The question of its cancel key, without the cancel: editors into their cells, then, when a
    // save would store something else, text 60 with Yes, No and Cancel (Yes saves, and the window
    // closes as its save closes it). True when the program may end: nothing to save, saved, or No.
    // The program's end asks through it, with the window in front.
    bool endeFragen();

    // --- controls
    void Combo1_Click(int index);
    void Check1_Click();
    void Check2_Click();
    void Command2_Click(); // save
    void Command1_Click(); // cancel
    void FGK20_KeyPress(int code);
    void FGK20_DblClick();
    // A press on cell (zeile, spalte): the right button opens that cell's popup.
    void FGK20_MouseDown(int zeile, int spalte, Qt::MouseButton button, const QPoint& globalPos);
    void Text1_DblClick();
    void SN_uebernehmen();
    void SN_abbrechen();
    // Writes an open name editor into its cell (false: the name is another unit's, text 62) and
    // commits open serial boxes as Enter does (boxes left empty are cancelled: their cell keeps its
    // text).
    bool Editoren_schliessen();
    // Popup items.
    void SN_Msave_Click();      // "SN_Manuell"
    void SN_Codechange_Click(); // "SN_Code"
    void F20_Keypad_Click();    // "Keypad"
    void F20_Readunit_Click();  // "Read_Unit"
    void F20_deleate_Click();   // "Eintrag loeschen"
    void Timer1_Timer();

    // --- EinheitenfensterView
    void scanFortschritt(int wert) override;
    void scanFortschrittAus() override;

    GridView& grid() const { return *m_fgk20; }
    const Zusatzeinheiten::Dialog& dialog() const { return m_dialog; }
    QTimer& timer1() { return m_timer1; }

signals:
    // Saved: the lock's unit column shows kind `art`.
    void gespeichert(const QByteArray& art);
    void geschlossen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The popup items' captions from the text table.
    void popupsBeschriften();
    // "Keypad" in the screen language.
    QString tastatur() const;
    // A serial number of no keypad and no attached unit ("Wrong Modul").
    void falscheEinheitMelden();
    void steuerelementeAnlegen();
    void popupsAnlegen();
    void dialogZeigen();
    void gruppenSchalten();
    void namenfeldOeffnen(int zeile);
    void serienboxenOeffnen(int zeile);
    void keypadAnbieten(int zeile);
    void codeAendern(int zeile);
    // The save: the record written (the window then closes), or refused or failed (it stays).
    bool speichern();
    // The question before the cancel: the window stays (an editor refused, Cancel, a failed
    // save), it was saved (and closed by its save), or its changes may be dropped (No, or none).
    enum class Frage { Bleibt, Gespeichert, Verwerfen };
    Frage speicherFrage();
    // The record the save would write.
    Speicherstand::Abbild speicherabbild() const;
    void schliessen();

    Schlossumgebung& m_u;
    Kontext& m_k;
    GridView* m_fgk20 = nullptr;
    Zusatzeinheiten m_einheiten;
    Zusatzeinheiten::Dialog m_dialog;

    QLabel* m_label1 = nullptr;
    QComboBox* m_combo1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QComboBox* m_combo3 = nullptr;
    QComboBox* m_combo4 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QCheckBox* m_check2 = nullptr;
    QComboBox* m_combo5 = nullptr;
    QLabel* m_label3 = nullptr;
    QProgressBar* m_prg = nullptr; // F20Prg01
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
    Namensfeld* m_namen = nullptr; // Text1
    Serienboxen* m_boxen = nullptr;
    QMenu* m_popup = nullptr;      // FGK20PopUP
    QMenu* m_loeschen = nullptr;   // F20_Loe
    QTimer m_timer1;

    int m_startTaste = 0;  // the key that opened an editor
    int m_editZeile = 0;   // the row of the open serial boxes
    QString m_alterText;   // their cell's text when they opened
    int m_menueZeile = 1;  // AE_MenueZeile
    int m_keypadZeile = 0; // the row whose keypad the code change question is about
    bool m_geschlossen = false;
    Speicherstand m_stand; // the lock's record as read, or as written since
};
