#pragma once

#include <QWidget>

struct Kontext;
class QComboBox;
class QPushButton;

// The language chooser: the program's languages (Deutsch, English, Francais, Nederlands) whose
// language file ZEV_<name>.DAT is installed; no other name can be typed. The main window stays
// disabled while it is open.
class F15 : public QWidget {
    Q_OBJECT
public:
    F15(Kontext& kontext, QWidget& hauptfenster);

    // Disables the main window; enabled, titled, white; the list filled with the installed
    // languages and set to the current one (else the first); OK disabled when none is installed;
    // centred over the main window.
    void Form_Load();
    // "OK": the chosen name becomes the language name (spracheGewaehlt: the application
    // saves the settings and reloads the texts), then the chooser closes and the main window is
    // enabled again.
    void Command1_Click();

signals:
    void spracheGewaehlt();

protected:
    // Closed by its close box the chooser changes nothing, but gives the main window back.
    void closeEvent(QCloseEvent* event) override;
    // Enter takes the chosen language, as OK does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    Kontext& m_k;
    QWidget& m_hauptfenster;
    QComboBox* m_combo = nullptr;
    QPushButton* m_ok = nullptr;
};
