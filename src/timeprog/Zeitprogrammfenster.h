#pragma once

#include "common/Editorfenster.h"

class QColor;
class QLabel;

// What the holiday windows and the time switches share on top of the editor window's frame:
// placed at FensterLinks, FensterOben, the toolbar Toolbar1 with the pictures of its keys "Neu"
// (does nothing here, so shown disabled), "CSV-Print" (tooltip text 25), "Speichern" (text 120)
// and "Zurück" (text 119), and saving through the window's files, whose failure is reported here.
// Leaving hands the window's position on unless the window says otherwise; its owner then shows
// the main window, restarts the adapter poll and destroys the window.
class Zeitprogrammfenster : public Editorfenster {
    Q_OBJECT
protected:
    Zeitprogrammfenster(Kontext& kontext, const QString& name, bool schliessfeld);

    // The loader's frame: position, size, caption, colour.
    void rahmenSetzen();
    // A title label as the windows draw it: bold, transparent.
    QLabel* titelLabel(const QString& name, int left, int top, int width, int height, double punkte, const QColor& farbe);

    // Writes the window's files in the order of its Abbild (speicherabbild), keyed by their paths,
    // and stops at the first that fails: then its path and the reason.
    virtual bool dateienSchreiben(QString* pfad, QString* fehler) = 0;
    virtual void csvDrucken() = 0;
    bool positionAbgeben() const override { return true; }

    // "Speichern": the files written and noted as saved, or the failure reported (the files not
    // written keep asking).
    bool speichern() override;

private:
    void weitereTaste(const QString& schluessel) override;
};
