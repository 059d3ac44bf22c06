#pragma once

#include <QObject>

// Texts from files (the language file, lock and user names, file paths) are shown as they are,
// never as markup: while a Klartext lives, every QLabel of the program shows plain text, and a
// widget's tooltip that looks like markup is shown with its characters as they are. Message
// boxes are plain through QtDialogs; group titles, buttons and the grids never interpret markup.
// One object for the whole program, made by the application object before any window.
class Klartext : public QObject {
    Q_OBJECT
public:
    explicit Klartext(QObject* parent = nullptr);
    ~Klartext() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
