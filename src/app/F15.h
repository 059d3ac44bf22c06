#pragma once

#include <QWidget>

struct Kontext;
class QComboBox;
class QPushButton;

// The language chooser: the four language names of the current language file (texts 121 to
// 124), or a name the operator types. The main window stays disabled while it is open.
class F15 : public QWidget {
    Q_OBJECT
public:
    F15(Kontext& kontext, QWidget& hauptfenster);

    // Disables the main window; enabled, titled, white; the list filled with the four languages
    // (whatever texts are loaded) and set to the current language name; centred over the main
    // window.
    void Form_Load();
    // "OK": the chosen or typed name becomes the language name (spracheGewaehlt: the application
    // saves the settings and reloads the texts), then the chooser closes and the main window is
    // enabled again.
    void Command1_Click();

signals:
    void spracheGewaehlt();

protected:
    // Closed by its close box the chooser changes nothing, but gives the main window back.
    void closeEvent(QCloseEvent* event) override;

private:
    Kontext& m_k;
    QWidget& m_hauptfenster;
    QComboBox* m_combo = nullptr;
    QPushButton* m_ok = nullptr;
};
