#pragma once

#include <QWidget>

struct Kontext;
class QLabel;
class QToolBar;

// What the holiday windows and the time switches share: the window frame (1024 x 768 pixels,
// grey, titled "ZEV 8173 SOFTWARE SYSTEM", placed at FensterLinks, FensterOben), the toolbar
// Toolbar1 with the pictures of its keys "Neu" (does nothing here, so shown disabled),
// "CSV-Print" (tooltip text 25), "Speichern" (text 120) and "Zurück" (text 119), the changed flag
// Geaendert, and leaving.
//
// "Zurück", and the close box or the desktop's close: when something was changed, text 60 asks
// whether to save (title as the window says); Yes saves. A save that fails is reported and the
// window stays open with its changes. Then the window hands its position on (when it does),
// hides and reports geschlossen(): its owner shows the main window, restarts the adapter poll
// and destroys the window.
class Zeitprogrammfenster : public QWidget {
    Q_OBJECT
public:
    bool geaendert() const { return m_geaendert; }

    // Toolbar1.ButtonClick, by the key's name.
    void Toolbar1_ButtonClick(const QString& schluessel);

signals:
    void geschlossen();

protected:
    Zeitprogrammfenster(Kontext& kontext, const QString& name, bool schliessfeld);

    // The loader's frame: position, size, caption, colour.
    void rahmenSetzen();
    // A title label as the windows draw it: bold, transparent.
    QLabel* titelLabel(const QString& name, int left, int top, int width, int height, double punkte, const QColor& farbe);

    // Writes the window's files; on failure the path and the reason.
    virtual bool dateienSchreiben(QString* pfad, QString* fehler) = 0;
    virtual void csvDrucken() = 0;
    virtual QString frageTitel() const = 0;
    virtual bool positionAbgeben() const { return true; }
    // Timers and editors stop before the window goes.
    virtual void anhalten() {}

    // "Speichern": the files written and Geaendert cleared, or the failure reported and Geaendert kept.
    bool speichern();
    void zurueck();
    void closeEvent(QCloseEvent* event) override;

    Kontext& m_k;
    bool m_geaendert = false;
    QToolBar* m_toolbar = nullptr;

private:
    bool m_geschlossen = false;
};
