#pragma once

#include <QWidget>

struct Kontext;
class GridView;
class QLabel;
class QProgressBar;
class QPushButton;
class Stapellauf;

// The batch window "ZEV Programmierung" (text 346): the batch's rows with their marks and status
// texts (a status longer than its cell shows whole as its tooltip, whichever window is active), the
// phase line, the network progress bar, the countdown lines of a deferred start, and the keys Stop
// and Close. It only shows the batch (Stapellauf) and turns its keys into calls. Closing
// it while the batch waits for its start time or runs asks whether to stop the batch (text 339,
// default No): No closes the window and the batch goes on, as hiding it or showing it again does.
class F91 : public QWidget {
    Q_OBJECT
public:
    F91(Kontext& kontext, Stapellauf& stapel);

    // F91_FormLaden: placed, captioned, the grid set up, and the batch's rows and state shown.
    void F91_FormLaden();

    // Stop: no further row starts (the lock under way finishes).
    void Command2_Click();
    // Close: a pending or running batch asks whether to stop it (Yes stops it as Stop does); then
    // the window hidden. geschlossen() tells the owner.
    void Command1_Click();

    GridView& grid() const { return *m_fgk91; }

signals:
    void geschlossen();

protected:
    // Closed by the desktop: as Close.
    void closeEvent(QCloseEvent* event) override;

private:
    void kopfBeschriften();
    void zeileZeigen(int zeile);
    void zeilenZeigen();
    void anzeigeZeigen();

    Kontext& m_k;
    Stapellauf& m_stapel;
    QLabel* m_label1 = nullptr;
    GridView* m_fgk91 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label5 = nullptr;
    QProgressBar* m_bar1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command1 = nullptr;
};
