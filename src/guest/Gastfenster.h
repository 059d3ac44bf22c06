#pragma once

#include <QWidget>

struct Kontext;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QToolBar;

// What the guest timer and the guest card window share: the window frame (1024 x 768 pixels,
// grey with white captions, titled "ZEV 8173 SOFTWARE SYSTEM", no close box), the toolbar
// Toolbar1 with "Neu" and "Öffnen" (both without a function, shown disabled), "Speichern" and
// "Zurück", the changed flag, and leaving.
//
// "Zurück", and the desktop's close: open editors go into their cells first; when something was
// changed, text 60 (titled text 39) asks whether to save, and Yes saves. A save that fails is
// reported by the window, which then stays with its changes. Otherwise it hides and reports
// geschlossen().
class Gastfenster : public QWidget {
    Q_OBJECT
public:
    bool geaendert() const { return m_geaendert; }
    void Toolbar1_ButtonClick(const QString& schluessel);

signals:
    // The window was left: its owner shows the main window and restarts the adapter poll.
    void geschlossen();

protected:
    Gastfenster(Kontext& kontext, const QString& name);

    // The toolbar along the window's top.
    void werkzeugleisteAnlegen();
    // A caption or a frame in white on the window's grey, placed in twips (a frame is placed by
    // its window).
    static QLabel* label(QWidget* eltern, const QString& name, const QString& text, int left, int top, int width,
                         int height);
    static QGroupBox* rahmen(QWidget* eltern, const QString& name, const QString& titel);

    // Writes the window's files; a failure is reported and gives false.
    virtual bool speichern() = 0;
    // Open cell editors written into their cells.
    virtual void editorenSchliessen() {}
    void zurueck();
    void closeEvent(QCloseEvent* event) override;

    Kontext& m_k;
    QToolBar* m_toolbar = nullptr;
    bool m_geaendert = false;

private:
    bool m_geschlossen = false;
};
