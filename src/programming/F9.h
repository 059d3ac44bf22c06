#pragma once

#include "link/views/BatterieView.h"
#include "link/views/TransferFensterView.h"
#include "link/views/TransferPhasenView.h"
#include "link/views/TransferView.h"
#include "programming/Datensatz.h"

#include <QTimer>
#include <QWidget>

#include <array>

struct Funkauftrag;
struct Kontext;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The transfer window "DOWN- UPLOAD" (text 347; the battery caption is text 348): one radio
// transfer with one lock while it runs. The lock's line, the date and time the lock receives, the
// check list of the lock and its attached units with the marker at the one being worked on, the
// frame counter and the activity bar, the wait text, the battery level, and at the end a closing
// text with the close key. Its own code is the reset (Form_Load), the cancel key and the close key;
// the radio link writes the rest through the view interfaces (TransferFensterView, TransferView,
// TransferPhasenView, BatterieView).
//
// The window is "unloaded" by its close key: hidden, its ticks, marker and battery display back to
// the start, so the next transfer starts afresh. Closing it tells geschlossen(): the transfer
// list is given back.
class F9 : public QWidget,
           public TransferFensterView,
           public TransferView,
           public TransferPhasenView,
           public BatterieView {
    Q_OBJECT
public:
    F9(Kontext& kontext, Funkauftrag& auftrag);

    // The lock of the next transfer: its name and what its data set shows (the check list of the
    // lock and its units, the date and time it receives). Kept for every reset of this transfer.
    void schlossSetzen(const QString& schlossname, const Datensatz::Anzeige& anzeige);

    // The reset: placed beside the transfer list, captions, wait text, progress bars, the lock's
    // lines; the read layout for a reading job. Ticks, marker and battery display stay.
    void Form_Load();
    // Cancel: the closing text 82 with the close key; the radio protocol ends the transfer at the
    // next frame that arrives (Abbruch_Anforderung).
    void Command1_Click();
    // Close: hidden, unloaded, the transfer list given back.
    void Command2_Click();
    bool geladen() const { return m_geladen; }

    // --- TransferFensterView
    bool sichtbar() const override { return isVisible(); }
    void haken(int box) override;
    void zeigerAuf(int box) override;
    void zeigen() override;
    void haekchenLoeschen() override;
    void endeAnzeigen(const QString& text, bool fertig) override;
    void abgelehntAnzeigen() override;
    void vorgangBeendetAnzeigen(const QString& historiendatei) override;
    void leerenUndVerbergen(bool nachEnde) override;
    void einheitenBeginnen() override;
    void schliessenStattAbbrechen() override;
    void zuruecksetzenUndZeigen() override;
    void schliessen() override;
    // --- TransferView
    int fortschrittMaximum() const override;
    void setFortschritt(int wert) override;
    void setAnimation(int wert) override;
    // --- TransferPhasenView
    void abschlussZeigen() override;
    void historieBeginntZeigen(bool leseauftrag) override;
    // --- BatterieView
    void batterieZeigen(int stufe) override;
    void batterieVerbergen() override;

protected:
    // Closed by the desktop: as the close key while it is offered, else nothing (the transfer runs).
    void closeEvent(QCloseEvent* event) override;

signals:
    // The close key: the transfer list is to be enabled and shown again.
    void geschlossen();
    // The transfer shows its end: `ok` when the lock's part was done (its box ticked) and it ended
    // as finished or as a reading done; false when it was refused, cancelled, failed or given up.
    void ergebnis(bool ok);

private:
    // The bars take the values the radio link sets at most every tenth of a second: a transfer
    // sends a frame every few tens of milliseconds, and painting each step costs more than the
    // frame itself.
    void balkenZeigen();
    void entladen();
    void balkenVerbergen();
    void leseLayout();
    void wartenPlatzieren(QLabel* label, const QRect& ort);
    QLabel* label(const char* name, int l, int t, int b, int h, int punkte, bool fett, const QColor& farbe,
                  Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter);

    Kontext& m_k;
    Funkauftrag& m_a;
    QString m_schlossname;
    Datensatz::Anzeige m_anzeige;
    bool m_geladen = false;

    QLabel* m_label1 = nullptr;
    QLabel* m_label16 = nullptr; // the history file a reading job wrote, in Label1's place
    QGroupBox* m_frame1 = nullptr;
    std::array<QCheckBox*, 6> m_check{};
    QLabel* m_image6 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label8 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label9 = nullptr;
    QLabel* m_label15 = nullptr;
    std::array<QLabel*, 5> m_batterie{}; // Image1 (full) .. Image5
    QLabel* m_label13 = nullptr;
    QLabel* m_label4 = nullptr;
    QLabel* m_label14 = nullptr;
    QLabel* m_label6 = nullptr;
    QProgressBar* m_bar2 = nullptr;
    QProgressBar* m_bar1 = nullptr;
    QPushButton* m_command2 = nullptr;
    QPushButton* m_command1 = nullptr;
    QTimer m_balkenTakt;
    int m_fortschritt = 0;
    int m_animation = 0;
};
