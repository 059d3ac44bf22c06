#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the message box that stands (a question the operator has not answered yet) in front of
// every window the program shows, raises or activates while it stands: the work that goes on under
// a question (the next lock's transfer window, a wait box, the next row of a batch) shows its
// windows, and without a window manager each lies over what was there. The box is modal; hidden,
// it would hold the keyboard and every other window's keys where the operator cannot see it. So it
// goes back to the front, and takes the keyboard again, once such a window is up.
class Boxvorrang : public QObject {
public:
    // Watches every window of the application from now on.
    explicit Boxvorrang(QObject* parent = nullptr);
    ~Boxvorrang() override;

    // The box that stands in front now (the innermost one); nullptr when none stands.
    void setBox(QWidget* box);
    // A box has been answered: `fenster` (the box under it, or the window it stood over) goes in
    // front and takes the keyboard, at once, so that what the program does next with its windows
    // comes after it.
    void zurueckgeben(QWidget& fenster);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void nachVorn();

    QPointer<QWidget> m_box;
    bool m_geplant = false;
};
