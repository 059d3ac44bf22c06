#pragma once

#include "link/views/WarteBoxView.h"

#include <QWidget>

struct Kontext;
class FortschrittBild;
class QLabel;
class QPushButton;

// The wait box: "please wait" while a radio job tries the channels, a bar that grows with the
// channels tried, and a cancel key. Its first use after it was unloaded loads it afresh at
// FensterLinks, FensterOben.
class F18 : public QWidget, public WarteBoxView {
    Q_OBJECT
public:
    explicit F18(Kontext& kontext);

    // Placed at FensterLinks, FensterOben, grey, titled and captioned (texts 146 and 83).
    void Form_Load();
    // The cancel key: tells the job (abgebrochen), then the box is disabled, hidden and unloaded.
    void Command1_Click();
    bool geladen() const { return m_geladen; }

    void anzeigen(bool abbruchFreigeben) override;
    void verbergen() override;
    bool sichtbar() const override { return isVisible(); }
    // Percent = whole part of 100 / (hoch - tief), times (wert - tief). Nothing is drawn for a
    // value outside tief..hoch or tief >= hoch; percent 0 leaves the picture empty; up to 72 % the
    // bar carries text 35, "-" and percent / 6 (the channel index).
    void Fortschritt_F18(int16_t wert, int16_t tief, int16_t hoch) override;

signals:
    // The operator cancelled: the running channel job ends at its next step.
    void abgebrochen();

private:
    void laden();

    Kontext& m_k;
    QLabel* m_label = nullptr;
    QPushButton* m_abbrechen = nullptr;
    FortschrittBild* m_bild = nullptr;
    bool m_geladen = false;
};
