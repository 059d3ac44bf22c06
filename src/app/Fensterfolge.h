#pragma once

#include "common/Fensterreihe.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

// The window in front of the program's windows (see Fensterreihe) is what a second start of the
// program brings forward: a modal dialog that is up, else the window that came up or was turned
// to last and is still shown.
class Fensterfolge : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit Fensterfolge(QObject* parent = nullptr);

    // The window in front; nullptr when none is shown.
    QWidget* vorderstes() { return m_reihe.vorderstes(); }
    // Brings the window in front forward (out of its minimized state) and activates it; a modal
    // dialog comes forward with the window it belongs to just under it.
    void nachVorn();

private:
    // Asks for the window to become the active one, again a little later while it is not.
    void aktivieren();

    Fensterreihe m_reihe;
    QPointer<QWidget> m_ziel; // the window being activated
    int m_versuche = 0;
    QTimer m_nochmal;
};
