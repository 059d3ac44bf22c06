#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class QWidget;

// The order in which the program's windows came up or were turned to: each top-level window (no
// popup menu, tooltip or splash screen) goes to the front when it is shown or activated, or when
// the operator clicks or types in it (a popup counts for the window it belongs to). A desktop
// does not always hand the focus to the window the operator works in, nor to a window just
// opened: the order follows the operator and the program all the same.
class Fensterreihe : public QObject {
    Q_OBJECT
public:
    // Watches every window of the application from now on.
    explicit Fensterreihe(QObject* parent = nullptr);
    ~Fensterreihe() override;

    // The window in front: a modal dialog that is up, else the window that came up or was turned
    // to last and is still shown; nullptr when none is shown.
    QWidget* vorderstes();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    std::vector<QPointer<QWidget>> m_folge; // front first
};
