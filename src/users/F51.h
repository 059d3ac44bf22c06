#pragma once

#include "users/Anlernanzeige.h"

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;
struct Kontext;

// The fingerprint enrolment window: the station's progress (five swipes), its retry hints and
// the success, shown while the user window waits disabled. Its two buttons, and Timer1 2000 ms
// after a success, close it and give the user window back; "OK" (Command2) leaves the enrolment
// waiting for the station, "Cancel" (Command1) cancels it. Created on its first use and afterwards only hidden and shown, so it keeps the
// position of its first opening.
class F51 : public QWidget, public Anlernanzeige {
    Q_OBJECT
public:
    explicit F51(Kontext& k);

    // F51_FormSetup: "Swipe finger - 1x", progress 0, no hint, the finger prompt picture.
    void F51_FormSetup();

    void fortschritt(int wert) override;
    void schritt(const QString& text) override;
    void erfolg() override;
    void hinweis(const QString& text) override;

    void Command1_Click()
    {
        emit abgebrochen();
        schliessen();
    }
    void Command2_Click() { schliessen(); }
    // Hidden and disabled; geschlossen() is told.
    void schliessen();
    void Timer1_Timer();
    void Timer2_Timer();

    QTimer& timer1() { return m_timer1; }
    QTimer& timer2() { return m_timer2; }

signals:
    // The window closed: the user window is enabled and brought to the front.
    void geschlossen();
    // Its cancel key: the enrolment is cancelled (before the window closes).
    void abgebrochen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Kontext& m_k;
    QLabel* m_label1;
    QLabel* m_label2;
    QProgressBar* m_bar;
    QLabel* m_image1;
    QLabel* m_image2;
    QLabel* m_image3;
    QPushButton* m_command1;
    QPushButton* m_command2;
    QTimer m_timer1;
    QTimer m_timer2;
};
