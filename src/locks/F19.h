#pragma once

#include "locks/Einheitenauswahl.h"

#include <QWidget>

struct EinheitTabelle;
struct Kontext;
struct Schlossumgebung;
class GridView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// The unit selection window: what a radio scan heard on channels 1 to 12, one grid row a channel
// (address, type, a green or red answer cell, the level and its bar of 32 cells), the strongest
// complete answer chosen at once. The operator may take another row by a double-click and set
// the opening time of a unit that has one. OK hands the chosen unit to the window that started
// the scan, Cancel empties the scan table; both end the window (its owner destroys it), so every
// scan starts afresh.
//
// For the lock table (the lock's serial learned by radio) OK writes the lock's unit-settings
// record and its channel record and then reports fuerSchloss(); for the attached-unit window it
// reports fuerEinheit(), and that window takes the unit. OK is usable only while a row with a
// unit's address is chosen.
class F19 : public QWidget {
    Q_OBJECT
public:
    // Form.Load. `fuerEinheiten`: the scan was started by the attached-unit window.
    F19(Schlossumgebung& umgebung, bool fuerEinheiten);

    // F19_FormLaden: the grid from the scan table, then the strongest complete answer chosen.
    void F19_FormLaden();

    void FGK19_DblClick();
    void Check1_Click();
    void Command2_Click(); // OK
    void Command1_Click(); // cancel

    bool fuerEinheiten() const { return m_fuerEinheiten; }
    Einheitenauswahl& auswahl() { return m_auswahl; }
    GridView& grid() const { return *m_fgk19; }

signals:
    // OK for the lock table, after the lock's records were written: lock `zeile` gets the
    // unit's serial, kind and the EMI cell by the serial.
    void fuerSchloss(int zeile, const QString& sn, const QByteArray& art, quint32 wert);
    // OK for the attached-unit window: the unit with serial `sn` (its value `wert`) found on
    // channel `kanal`.
    void fuerEinheit(const QString& sn, quint32 wert, int kanal);
    void abgebrochen();

protected:
    // Closed by the desktop: as Cancel.
    void closeEvent(QCloseEvent* event) override;

private:
    void gitterEinrichten();
    void anordnen();
    void zeileZeigen(int i);
    void waehlen(int i);
    void dauerZeigen();
    bool satzSchreiben();

    Schlossumgebung& m_u;
    Kontext& m_k;
    const bool m_fuerEinheiten;
    Einheitenauswahl m_auswahl;
    bool m_beendet = false;

    QLabel* m_label3 = nullptr;
    GridView* m_fgk19 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QLabel* m_label1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QLabel* m_label2 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QComboBox* m_combo3 = nullptr;
    QComboBox* m_combo4 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command1 = nullptr;
};
