#pragma once

#include "programming/Codeeingabe.h"
#include "programming/Jobstart.h"

#include <QDate>
#include <QTimer>
#include <QWidget>

struct Programmierumgebung;
class Codefeld;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The admin-code window: the operator types the lock's six-digit admin code (as asterisks), with
// several stations picks the station, sets the history-from date (a calendar over its label) and
// the data-start box, and starts the job its opener set up (Jobstart), or cancels (also Esc). For
// a serial read the data-start box and the history-from date are hidden. It is loaded once and
// then hidden and shown; every opening runs its set-up (Form_Load).
class F11 : public QWidget {
    Q_OBJECT
public:
    F11(Programmierumgebung& umgebung, Jobstart& start);

    // The set-up: placed beside the opener, captions, the station list, the history-from date,
    // the entry cleared, the focus on the code box half a second later.
    void Form_Load();

    // Start: the job, then started() with what follows; the window hides itself unless it stays.
    void Command1_Click();
    // Cancel: the entry cleared, the window hidden, abgebrochen().
    void Command2_Click();
    // A key in the code box: Enter is OK (fewer than six digits: the start says what is
    // missing), Esc is Cancel, every other key goes through the filter.
    void Text1_KeyPress(int code);
    // The history-from date: the calendar over its label (no date after today); a double-click on
    // a date takes it.
    void Label4_Click();
    void MV13_DateDblClick(const QDate& datum);

    Codeeingabe& eingabe() { return m_eingabe; }
    Codefeld& codefeld() const { return *m_text1; }
    QCalendarWidget& kalender() const { return *m_mv13; }

signals:
    void gestartet(Jobstart::Folge folge);
    void abgebrochen();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Esc anywhere in the window: Cancel.
    void keyPressEvent(QKeyEvent* event) override;
    // Closed by the desktop: as Cancel, so that its opener is given back.
    void closeEvent(QCloseEvent* event) override;

private:
    void Stationsliste_Laden();
    void eingabeLeeren();

    Programmierumgebung& m_u;
    Jobstart& m_start;
    Codeeingabe m_eingabe;

    QLabel* m_image1 = nullptr;
    QComboBox* m_combo1 = nullptr;
    QCheckBox* m_check1 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label1 = nullptr;
    Codefeld* m_text1 = nullptr;
    QLabel* m_label2 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command1 = nullptr;
    QCalendarWidget* m_mv13 = nullptr;
    QTimer m_timer1;
};
