#pragma once

#include "programming/Auftragsstart.h"
#include "programming/Transferliste.h"

#include <QWidget>

struct Programmierumgebung;
class GridHighlight;
class GridView;
class QLabel;
class QToolBar;

// The transfer lock list: the 200 locks of the lock table with their names, addresses and the
// cells of their jobs (program, read, change the admin code) and batch marks. The row under the
// mouse is shaded, following the pointer as it moves (nothing polls). A click on a job cell starts
// that lock's job (Auftragsstart); the admin-code window then takes over. Of the toolbar, "Zurück"
// leaves; "Prog." and "SaveHistory" hand the marked locks to the batch window and stay disabled
// while there is none.
//
// The window has no close box: "Zurück" hands its position on, hides it and reports geschlossen();
// its owner shows the main window, restarts the adapter poll and destroys the window.
class F13 : public QWidget {
    Q_OBJECT
public:
    F13(Programmierumgebung& umgebung, BatterieView* batterie);
    ~F13() override;

    // F13_FormLaden: position, F11_Modus 3, the lock rows and station columns loaded afresh.
    void F13_FormLaden();
    // The captions and tooltips from the text table.
    void Sprache_Beschriften();

    void Toolbar1_ButtonClick(const QString& schluessel);
    // A click on cell (zeile, spalte): the grid is disabled while the job's questions are open;
    // opening the admin-code window (admincode()) or the code-change window (codewechsel()) leaves
    // the window disabled until it is given back.
    void FGK13_Click(int zeile, int spalte);
    // The pointer moved to cell (zeile, spalte): that row is shaded and its cell made current.
    void FGK13_MouseMove(int zeile, int spalte);

    GridView& grid() const { return *m_fgk13; }
    Transferliste& liste() { return m_liste; }
    Auftragsstart& start() { return m_start; }
    GridHighlight& markierung() const { return *m_markierung; }

    // The result of a lock's job in its job cell: ">>" done (green), "#" failed (red).
    void ergebnisZeigen(int zeile, int spalte, bool ok);

signals:
    // The admin-code window is to be opened for the lock just set up.
    void admincode();
    // The code-change window is to be opened for the lock just set up.
    void codewechsel();
    void geschlossen();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void spaltenAnpassen();

    Programmierumgebung& m_u;
    Auftragsstart m_start;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_label1 = nullptr;
    GridView* m_fgk13 = nullptr;
    Transferliste m_liste;
    GridHighlight* m_markierung = nullptr;
};
