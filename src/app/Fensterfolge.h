#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <vector>

class QWidget;

// The order in which the program's windows came up: each top-level window that is shown or
// activated goes to the front. The window in front is what a second start of the program brings
// forward: a modal dialog that is up, else the window that came up last and is still shown.
class Fensterfolge : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit Fensterfolge(QObject* parent = nullptr);
    ~Fensterfolge() override;

    // The window in front; nullptr when none is shown.
    QWidget* vorderstes();
    // Brings the window in front forward (out of its minimized state) and activates it; a modal
    // dialog comes forward with the window it belongs to just under it.
    void nachVorn();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Asks for the window to become the active one, again a little later while it is not.
    void aktivieren();

    std::vector<QPointer<QWidget>> m_folge; // front first
    QPointer<QWidget> m_ziel;               // the window being activated
    int m_versuche = 0;
    QTimer m_nochmal;
};
