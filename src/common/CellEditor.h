#pragma once

#include <QObject>

#include <functional>

class GridView;
class QLineEdit;
class QWidget;

// A floating cell editor: one of the window's own controls (a QLineEdit, a QListWidget, ...),
// hidden until the window places it over a grid cell and opens it. The window owns the widget
// and decides every rule; CellEditor only places it and reports the operator's input the way the
// windows' rules are written:
//
//   setKeyHandler(h)   h(code) runs for every character typed into the editor before the editor
//                      sees it, with the program's codes: Enter 13, Tab 9, Esc 27, Backspace 8,
//                      other characters their code. The handler may change the code (the editor
//                      then gets the new character) or set it to 0 (the key is dropped). Tab never
//                      moves the focus: left at 9 it is dropped after the handler.
//   doubleClicked()    a double-click inside the editor (or a list's item area): the commit.
//   pressed(button)    any mouse button pressed inside the editor.
//   cancelled()        only after setCancelable(true) (a choice list): Esc, or a mouse press
//                      anywhere else in the editor's window, closed the editor without a choice.
//                      That press does nothing else (it is not passed on, as with a drop-down
//                      list); Esc reaches the key handler first, which may take it (code 0).
//
// Placement follows the rules' formula "grid left + cell left": placeTwips takes left and top
// relative to the grid's top-left corner and a size, all in twips, e.g. a list three cells high
// and 1400 twips wider to the left:
//     const QRect z = grid.cellRectTwips(row, col);
//     list.placeTwips(grid, z.x() - 1400, z.y(), z.width() + 1400, 3 * z.height());
// A click on the grid while an editor is open is the grid's event (GridView::cellClicked or
// cellPressed): the window's rule decides whether it commits the editor.
class CellEditor : public QObject {
    Q_OBJECT
public:
    using KeyHandler = std::function<void(int& code)>;

    // `editor` gets hidden; the CellEditor is a child of it.
    explicit CellEditor(QWidget* editor);

    QWidget* widget() const { return m_editor; }
    void setKeyHandler(KeyHandler handler) { m_keyHandler = std::move(handler); }
    void setCancelable(bool on) { m_cancelable = on; }

    // What a text editor holds as it opens on a cell, the same in every grid. `startKey` is the
    // key typed on the cell that opens it, after the column's filter (0 when a double-click or a
    // menu opens it, or the filter refused the key). A key that stands for a character (32 or
    // above, not Del) is the editor's text alone, the caret behind it. Any other opening (Enter,
    // Return on the keypad, Tab, Esc, Backspace, Del, a refused key) shows `cellText`, all of it
    // selected, as a double-click does: only a typed character takes the place of what the cell
    // holds, and a second Enter commits the text unchanged.
    static void startText(QLineEdit& box, const QString& cellText, int startKey);
    static bool isStartCharacter(int startKey) { return startKey >= 32 && startKey != 127; }

    void placeTwips(const GridView& grid, int left, int top, int width, int height);
    // Over the cell, 8 twips smaller in both directions: the text editors' place.
    void placeOverCell(const GridView& grid, int row, int col);

    // Shown in front of its siblings and focused.
    void open();
    void close();
    bool isOpen() const;
    // An editor of `fenster` is open, also while the window itself is hidden.
    static bool offenIn(const QWidget& fenster);

signals:
    void doubleClicked();
    void pressed(Qt::MouseButton button);
    void cancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    class Elsewhere;
    void cancel();

    QWidget* m_editor;
    KeyHandler m_keyHandler;
    bool m_retyping = false;
    bool m_cancelable = false;
    Elsewhere* m_elsewhere = nullptr; // watches the application's presses while a cancelable editor is open
};
