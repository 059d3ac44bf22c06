#pragma once

#include <QObject>
#include <QStringList>

#include <array>

class CellEditor;
class GridView;
class QColor;
class QLineEdit;
class QWidget;

// The four serial byte boxes Text3 to Text6 of a grid's serial cell: placed side by side over the
// cell, each a quarter of its width, each taking at most two hexadecimal digits (whatever way
// they get in). Keys: Enter or Tab moves on to the next box, in the last box it commits; Esc
// cancels; in the first three boxes the second key of a byte moves on to the next box (it is
// still typed into its own). A mouse press in a box empties it.
class Serienboxen : public QObject {
    Q_OBJECT
public:
    Serienboxen(QWidget* fenster, const QColor& hintergrund);

    // Over cell (zeile, spalte) of the grid, the first box holding `erstes` (may be empty) and
    // focused, the caret at its end.
    void oeffnen(const GridView& grid, int zeile, int spalte, const QString& erstes);
    // Emptied and hidden.
    void schliessen();
    bool offen() const;
    QStringList texte() const;
    // Open with at least one digit typed.
    bool getippt() const;
    QLineEdit* box(int i) const { return m_box[size_t(i)]; }

    // The key rule of box `i` (0 to 3) for key `code`, which it may change or clear.
    void taste(int i, int& code);

signals:
    void uebernehmen();
    void abbrechen();

private:
    std::array<QLineEdit*, 4> m_box{};
    std::array<CellEditor*, 4> m_editor{};
};
