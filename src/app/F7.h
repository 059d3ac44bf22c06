#pragma once

#include "app/Historienraster.h"

#include <QWidget>

#include <memory>

struct Kontext;
class F2;
class F8;
class GridView;
class QAction;
class QLabel;
class QPlainTextEdit;
class QToolBar;

// The history viewer: a history file from HIST in the grid FGV (at most 2024 lines, rows of some
// events shaded), a search over one column (the search dialog F8) with its hits listed in Text1.
// It only reads; nothing is written back to a history file.
class F7 : public QWidget {
    Q_OBJECT
public:
    F7(Kontext& kontext, F2& hauptfenster);
    ~F7() override;

    // Lets the operator choose a history file in HIST and shows it in the viewer, over the hidden
    // main window. True when the viewer is open afterwards: a cancelled choice from the main
    // window leaves the main window as it was and the viewer closed; from the viewer it leaves
    // the viewer with its rows. A chosen file that cannot be read is named (text 291), and the
    // rows show only what could be read of it.
    bool Historie_Oeffnen();

    // Placed at FensterLinks, FensterOben, sized, titled and captioned; the grid enabled and shown.
    void F7_FormLaden();

    // "Öffnen": another file; "Suchen": the search dialog; "S89QJT35": back to the main window
    // (the adapter poll starts again).
    void Toolbar1_ButtonClick(const QString& schluessel);

    // The search dialog's search: the cells of column `spalte` (1 to 4) equal to `text` turn
    // yellow and their rows are listed in Text1; the viewer is enabled again and the first hit
    // becomes the current cell and is brought into view (row 0 when nothing matched).
    void suchen(int spalte, const QString& text);
    // The search dialog closed: the viewer shown and enabled.
    void sucheBeendet();

    GridView& FGV() { return *m_fgv; }

protected:
    // Closing the viewer by any way: the main window comes back at the viewer's position.
    void closeEvent(QCloseEvent* event) override;

private:
    void beschriften();
    void rasterZeigen();

    Kontext& m_k;
    F2& m_f2;
    QToolBar* m_toolbar = nullptr;
    QLabel* m_label1 = nullptr;
    GridView* m_fgv = nullptr;
    QPlainTextEdit* m_text1 = nullptr;
    Historienraster m_raster;
    std::unique_ptr<F8> m_f8;
};
