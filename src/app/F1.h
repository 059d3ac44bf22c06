#pragma once

#include <QString>
#include <QWidget>

struct Kontext;
class QLabel;
class QPushButton;

// The about box: program version, adapter version and the support web page.
class F1 : public QWidget {
    Q_OBJECT
public:
    explicit F1(Kontext& kontext);

    // Placed at FensterLinks, FensterOben, labels set, enabled.
    void Form_Load();
    // Opens the support address (its caption) in the browser.
    void Command1_Click();

    // The adapter's version line from its version byte: 0 gives "VERSION 1.1", 1 to 9 give
    // "VERSION 1. " and the byte, 10 and more give tens + 1 "." units (12 gives 2.2).
    static QString Adapterversion_Text(int v);

private:
    Kontext& m_k;
    QLabel* m_label1 = nullptr;
    QLabel* m_label2 = nullptr;
    QLabel* m_label3 = nullptr;
    QPushButton* m_adresse = nullptr;
};
