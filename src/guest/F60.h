#pragma once

#include "guest/Gastfenster.h"
#include "guest/Gastkartentabelle.h"
#include "guest/Gastoffsetdatei.h"
#include "guest/Kartenansicht.h"

#include <QDate>
#include <QStringList>

struct Kontext;
class GridView;
class Kartenschreiber;
class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Zeitfeld;

// The guest card window: the lock grid FGK60 with the marks ("X" on this card, "P" on every
// card), the search box Text3 with its key Command1, the validity (start and end time Text1,
// Text2 in Frame1; the days in the calendars MV1, MV2 of Frame2), on an object card the group
// (List1, new group Command3), the write key Command2 with the writing indicator Label12, and the
// guest windows' frame and toolbar (Gastfenster).
//
// A click on a lock's mark steps it empty, "X", "P", empty. "Zurück" asks to save (text 60, titled
// text 39) when the "P" marks differ from the permanent selection file as read or last saved
// (Editorfenster). "Speichern" (and Yes) writes the "P" marks to that file; not while the lock
// list or that file could not be read (the marks of the locks it cannot show would be lost). A
// save that fails is reported and keeps asking; "Zurück" then stays in the window.
//
// The write key builds the card (Kartenaufbau) and hands it to the card writing
// (Kartenschreiber), which shows its progress here (Kartenansicht). Leaving the window gives up a
// card being written.
class F60 : public Gastfenster, public Kartenansicht {
    Q_OBJECT
public:
    // Form.Load: controls, the grid's set-up; no file is read.
    F60(Kontext& kontext, Kartenschreiber& schreiber);
    ~F60() override;

    // F60_FormLaden: position, today in both calendars, then the offsets, the guest times, the
    // lock list, the permanent selection, the door modes, the guest mode and the group number;
    // the controls of the guest mode; the permanent selection noted as what its file holds (for
    // the question on leaving). The files that exist but cannot be read are named in one message
    // (text 291). The caller shows the window.
    void F60_FormLaden();
    void GruppenNr_Laden();
    // The newest group number into the group number file; a failure is told (text 283, then
    // text 327) and gives false.
    bool GruppenNr_Speichern();
    bool PermSelect_Speichern();

    bool hotel() const { return m_hotel; }
    int gruppenzaehler() const { return m_gruppenzaehler; }
    GridView& grid() const { return *m_fgk60; }
    Gastkartentabelle& tabelle() { return m_tabelle; }

    // Handlers.
    void FGK60_Click();
    void Command1_Click();
    void Command3_Click();
    void List1_Click(int index);
    void MV1_DateClick(const QDate& tag);
    void MV2_DateClick(const QDate& tag);
    void Command2_Click();

    // Kartenansicht.
    void schreibtKarte(bool an) override;
    void xMarkenLeeren() override;
    void zeigen() override;

private:
    void steuerelementeAnlegen();
    void rahmen1Anlegen();
    void rahmen2Anlegen();
    void dateiUnlesbar(const QString& pfad);
    void modusZeigen();
    bool speichern() override;
    Speicherstand::Abbild speicherabbild() const override;

    Kartenschreiber& m_schreiber;
    GridView* m_fgk60;
    Gastkartentabelle m_tabelle;
    QLineEdit* m_text3 = nullptr;
    QPushButton* m_command1 = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QLineEdit* m_text1 = nullptr;
    QLineEdit* m_text2 = nullptr;
    Zeitfeld* m_start = nullptr;
    Zeitfeld* m_ende = nullptr;
    QLabel* m_label8 = nullptr;
    QComboBox* m_list1 = nullptr;
    QPushButton* m_command3 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    QLabel* m_label10 = nullptr;
    QLabel* m_label11 = nullptr;
    QCalendarWidget* m_mv1 = nullptr;
    QCalendarWidget* m_mv2 = nullptr;
    QLabel* m_label12 = nullptr;
    QPushButton* m_command2 = nullptr;

    // Window state while it is open.
    QString m_gaststart; // lines 2 and 3 of the guest time file as read
    QString m_gastende;
    QDate m_startdatum;
    QDate m_enddatum;
    int m_gruppenzaehler = 0;
    bool m_hotel = true;
    quint8 m_timermaske = 0;
    Gastoffsetdatei::Offsets m_offsets{};
    // The file that keeps "Speichern" from writing the permanent selection (empty: none).
    QString m_permGesperrt;
    // The files that exist but could not be read, named once the window has loaded.
    QStringList m_unlesbar;
};
