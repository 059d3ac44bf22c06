#pragma once

#include <QObject>
#include <QString>

#include <functional>

struct Kontext;
class CellEditor;
class GridModel;
class GridView;
class QLineEdit;
class QWidget;

// The name editor Text1 of a grid's name cell. Opened by a typed key it holds that character
// alone, the caret behind it; otherwise the cell's text, all of it selected. The cell is emptied
// while the editor is open (so that a test for names held by other rows never meets its own), and
// its text is kept as the old text. Enter, Tab and a double-click commit; Esc puts the old text
// back into the editor and commits. The window decides what the commit does; eintragen() is the
// name's part of it.
class Namensfeld : public QObject {
    Q_OBJECT
public:
    // `vergeben` tells whether another row holds a name.
    Namensfeld(QWidget* fenster, int maxLaenge, const Kontext& kontext, std::function<bool(const QString&)> vergeben);

    QLineEdit* feld() const { return m_feld; }
    // Every other typed key goes through `filter` (0 drops it).
    void setTastenfilter(std::function<void(int&)> filter) { m_filter = std::move(filter); }

    // Over cell (zeile, spalte) of the grid; `startTaste` 0 when no key opened it.
    void oeffnen(GridView& grid, int zeile, int spalte, int startTaste);
    // Hidden and emptied.
    void schliessen();
    bool offen() const;
    QString text() const;
    const QString& alterText() const { return m_alterText; }
    int zeile() const { return m_zeile; }
    int spalte() const { return m_spalte; }

    // The name into the cell the editor was opened on, the editor closed. A name another row holds
    // is refused (text 62): the editor stays open with it and false comes back.
    bool eintragen();

    // The key rule for key `code`, which it may change or clear.
    void taste(int& code);

signals:
    void uebernehmen();

private:
    const Kontext& m_k;
    std::function<bool(const QString&)> m_vergeben;
    QLineEdit* m_feld;
    CellEditor* m_editor;
    std::function<void(int&)> m_filter;
    GridModel* m_grid = nullptr;
    QString m_alterText;
    int m_zeile = 0;
    int m_spalte = 0;
};
