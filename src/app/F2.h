#pragma once

#include <QMainWindow>

struct Kontext;
class QAction;
class QMenu;

// The main window: the hub from which every editor window is opened. Closing it ends the program.
class F2 : public QMainWindow {
    Q_OBJECT
public:
    explicit F2(Kontext& kontext, QWidget* parent = nullptr);

    // Captions from the text table (again after a language switch).
    void beschriften();

signals:
    // "Ende" from the menu or the close box: the application saves the settings and ends.
    void endeAngefordert();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Kontext& m_k;
    QMenu* m_datei = nullptr;
    QAction* m_ende = nullptr;
};
