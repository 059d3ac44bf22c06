#pragma once

#include <QLineEdit>

#include <functional>

// The admin-code box: it shows one asterisk per digit and takes nothing but keys. Every key goes
// to the handler, which answers with the program's key code (see Codeeingabe::taste); the box
// then shows as many asterisks as `anzahl` tells. No pasting, dropping, selecting or editing keys
// of its own, so that what it shows is always what the entry holds; and whatever else reaches
// its text (a middle-click paste of the desktop's selection, an editing function) is undone at
// once: the box shows the asterisks of the entry and nothing else.
class Codefeld : public QLineEdit {
    Q_OBJECT
public:
    explicit Codefeld(QWidget* parent = nullptr);

    // `taste(code)` with Enter 13, Esc 27, Backspace 8, Delete 127, other characters their code.
    void setTastenHandler(std::function<void(int code)> taste) { m_taste = std::move(taste); }
    // Shows `anzahl` asterisks.
    void anzeigen(int anzahl);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void textGeaendert();

    std::function<void(int)> m_taste;
    QString m_sterne; // what the box shows: one asterisk per digit of the entry
};
