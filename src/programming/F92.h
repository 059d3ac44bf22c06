#pragma once

#include "programming/Spaetstart.h"

#include <QWidget>

struct Kontext;
class QCalendarWidget;
class QLabel;
class QListWidget;
class QPushButton;

// The start-time window of a deferred batch: a date on the month calendar, an hour and a minute
// from two lists, their summary line, "<<" back to the transfer list (the batch does not start)
// and ">>" to start the countdown. It has no close box: it is left by its two keys. The start
// time lives in memory only.
class F92 : public QWidget {
    Q_OBJECT
public:
    explicit F92(Kontext& kontext);

    // F92_FormLaden: the present date, hour and minute.
    void F92_FormLaden();

    void MV92_DateClick(const QDate& datum);
    void List1_Click(int stunde);
    void List2_Click(int minute);
    // "<<": zurueck(); ">>": starten() with the start time. Both hide the window.
    void Command1_Click();
    void Command2_Click();

    const Spaetstart& startzeit() const { return m_start; }
    QCalendarWidget& kalender() const { return *m_mv92; }
    QListWidget& stunden() const { return *m_list1; }
    QListWidget& minuten() const { return *m_list2; }

signals:
    void zurueck();
    void starten(const QDateTime& start);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void zusammenfassen();

    Kontext& m_k;
    Spaetstart m_start;
    QCalendarWidget* m_mv92 = nullptr;
    QLabel* m_label3 = nullptr;
    QListWidget* m_list1 = nullptr;
    QLabel* m_label1 = nullptr;
    QListWidget* m_list2 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label4 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
};
