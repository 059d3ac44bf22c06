#pragma once

#include <QString>
#include <QWidget>

struct Kontext;
class QKeyEvent;
class QLabel;
class QPushButton;

// The about box: program version, adapter version and the support web page. It closes with its
// close box, with Escape and with its own key "OK".
class F1 : public QWidget {
    Q_OBJECT
public:
    F1(Kontext& kontext, const QWidget& hauptfenster);

    // Labels set, centred over the main window, enabled.
    void Form_Load();
    // Opens the support address (the one its key shows) in the browser; when no browser opens, the
    // operator is told to open the address by hand (text 382 and the address).
    void Command1_Click();

    // The adapter's version line from its version byte: 0 gives "VERSION 1.1", 1 to 9 give
    // "VERSION 1. " and the byte, 10 and more give tens + 1 "." units (12 gives 2.2).
    static QString Adapterversion_Text(int v);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Kontext& m_k;
    const QWidget& m_hauptfenster;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QPushButton* m_adresse = nullptr;
    QString m_supportAdresse; // what the key m_adresse shows and opens
    QPushButton* m_ok = nullptr;
};
