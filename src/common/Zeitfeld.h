#pragma once

#include <QObject>
#include <QString>

class CellEditor;
class QLineEdit;

// A time-of-day box "hh:mm", typed over (the guest timer's start and end boxes and its floating
// time editor, the guest card's validity times, the time switches' slot times). The box keeps
// five characters:
//   - while the caret stands just before the colon (position 2) every key is dropped;
//   - a digit replaces the character at the caret; at position 0 a digit above 2 is 2, at
//     position 3 a digit above 5 is 5;
//   - after every change a caret at position 2 moves behind the colon, and hours above 23 make
//     the text "23:" and its minutes (caret behind the colon);
//   - Backspace, Delete, pasting, cutting and any other key change nothing;
//   - the box holds a time at every moment: whatever else changes its text (the desktop's
//     line-editing keys, an input method, a drop, a middle-click paste, an editing function)
//     and leaves no time "hh:mm" is undone at once, and is no change;
//   - Enter and Tab are reported as weiter(), Esc as abbrechen(), a double-click as
//     doppelklick(); what they do is the window's.
// The box's CellEditor places a floating editor over a grid cell; a fixed box is simply shown.
class Zeitfeld : public QObject {
    Q_OBJECT
public:
    // `box` gets the box's settings (five characters, centred, 12 pt); the Zeitfeld is its child.
    explicit Zeitfeld(QLineEdit* box);

    QLineEdit* box() const { return m_box; }
    CellEditor& editor() const { return *m_editor; }

    // The text and the caret set by the window, then the change rule applied; geaendert() is
    // not emitted. The box keeps this text until the operator makes another time of it.
    void setzen(const QString& text, int caret = 0);

    // True when `text` is a time of day "hh:mm" (five characters).
    static bool istZeit(const QString& text);

signals:
    void weiter();
    void abbrechen();
    void doppelklick();
    // The operator changed the text (after the change rule).
    void geaendert();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void taste(int& code);
    void aenderung();
    void textGeaendert();

    QLineEdit* m_box;
    CellEditor* m_editor;
    bool m_intern = false;
    QString m_gueltig; // the text the box holds as its time: the window's or the last accepted
};
