#pragma once

#include "common/Speicherstand.h"
#include "link/stations/Adapterliste.h"

#include <QByteArray>
#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

struct Kontext;
struct PortZustand;
struct Stationszustand;
class CellEditor;
class GridView;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class Portwahl;
class Stationen;

// The port and station window: how the program reaches the radio adapter - automatic detection
// of the adapters with every station behind them, or one COM port chosen by hand - and, in the
// automatic mode, the list of the installation's stations (the station list file), which of
// them are present now, and the renaming of a station by radio.
//
// The main window stays shown and enabled behind it; the adapter poll is stopped while it is open
// (a save starts it again), and "Zurück" starts it with 40 s. "Zurück" asks to save (Speicherfrage,
// text 60) exactly when a save would store something else than the window found or last saved:
// the mode, the port chosen by hand, or the station list. A save writes the grid's rows in either
// mode (by hand the grid is hidden, and still holds what the file or the last scan put there),
// so the box ticked (which scans) and cleared again is a change only where the scan listed other
// stations than the file. Both keys, and closing the window, first take an open name editor's
// text as Enter does.
class F6 : public QWidget {
    Q_OBJECT
public:
    // Cell pictures of the presence column.
    static constexpr int BildFehlt = 1;
    static constexpr int BildDa = 2;

    // `einstellungenSpeichern` writes the two settings files as one (both or neither); on a failure
    // it runs `zuruecknehmen` and then reports the failure itself.
    using Speichern = std::function<bool(const std::function<void()>& zuruecknehmen)>;
    F6(Kontext& kontext, Stationen& stationen, const Stationszustand& tabelle, const PortZustand& ports,
       Portwahl& schnittstelle, Speichern einstellungenSpeichern);

    // The window's load, afresh at every opening: texts, grid, port list, the port prepared, the
    // check box from the settings (in automatic mode the adapters are detected and the stations
    // scanned), then the station list file.
    void Form_Load();
    // The main window's loader: position, name editor reset, the layout of the check box.
    void F6_FormLaden();

    // The check box (`melden`: the operator ticked it, so a scan that finds nothing says so).
    void Check1_Click(bool melden = true);
    // The scan button: the stations asked afresh and listed (rows 1 to 17). With `melden`, no
    // adapter to ask or no station answering is told (text 74).
    void Command1_Click(bool melden = true);
    // "Speichern" and "Zurück"; any other key does nothing.
    void Toolbar1_ButtonClick(const QString& schluessel);

    // A scan or a rename waits for the stations: the window takes no input meanwhile.
    bool beschaeftigt() const { return m_beschaeftigt; }
    bool ungespeichert() const { return m_stand.geaendert(speicherabbild()); }
    // The save question of "Zurück", without leaving: an open name editor's text taken first,
    // then, when a save would store something else, text 60 (Yes saves). True when the window may
    // go: nothing to save, saved, or No. The program's end asks through it, with the window in
    // front, and leaves the window to the end.
    bool endeFragen();

signals:
    // The window was left and is hidden: the main window is enabled and the poll restarted.
    void zurueck();
    // A scan or a rename has ended, with its messages: the window takes input again.
    void frei();

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void layoutSetzen(bool automatisch);
    void gridLeeren();
    void Adapterliste_Laden(const std::optional<Adapterliste::Liste>& datei);
    Adapterliste::Liste liste() const;

    // What a save stores: the mode and the port chosen by hand (none in automatic mode, which
    // detects it) in the settings, and the station list's records; with the mode and the port the
    // window shows, the list as given, or the grid's, which a save writes now.
    Speicherstand::Abbild speicherabbild(const Adapterliste::Liste& liste) const;
    Speicherstand::Abbild speicherabbild() const { return speicherabbild(liste()); }
    // "Speichern"; false when the port cannot be opened or a file cannot be written. The port and
    // the settings change only together with the settings files: a port that does not open, or
    // settings files that cannot be written, leave the program on the port and the settings it
    // had (the choice stays on screen, unsaved).
    bool speichern();
    void zurueckKehren();

    // The name editor.
    void editorOeffnen(int zeile, int spalte, int taste);
    void editorTaste(int& code);
    void editorUebernehmen();
    // An open editor's text taken as Enter takes it (before a save or leaving), a name left as it
    // was by closing it; false when the editor stays open (a name another row holds).
    bool editorSchliessen();
    void editorAbbrechen();
    void gridKlick();
    void umbenennen();
    void umbenennungFehlgeschlagen();
    // The station scan or the rename was refused: another radio job holds the radio.
    void funkBelegt();

    Kontext& m_k;
    Stationen& m_stationen;
    const Stationszustand& m_tabelle;
    const PortZustand& m_ports;
    Portwahl& m_schnittstelle;
    Speichern m_einstellungenSpeichern;

    QToolBar* m_toolbar = nullptr;
    QCheckBox* m_check = nullptr;
    QComboBox* m_combo = nullptr;
    QLabel* m_ueberschrift = nullptr;
    QLabel* m_bild = nullptr;
    GridView* m_grid = nullptr;
    QPushButton* m_suchen = nullptr;
    QLineEdit* m_text3 = nullptr;
    CellEditor* m_editor = nullptr;
    QMenu* m_popup = nullptr;

    Speicherstand m_stand; // as the window found it, or as it last saved it
    bool m_beschaeftigt = false;
    // The edit: the cell, its name before, the row's port text, and the text sent to the station.
    int m_editZeile = 0;
    int m_editSpalte = 0;
    QString m_alterName;
    QString m_portText;
    QString m_gesendet;
};
