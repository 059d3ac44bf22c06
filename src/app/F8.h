#pragma once

#include <QWidget>

#include <array>

struct Kontext;
class F7;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The history viewer's search dialog: a search text and the column to search (name, date,
// time, event). The viewer stays disabled while it is open; it closes after every search or
// cancel.
class F8 : public QWidget {
    Q_OBJECT
public:
    F8(Kontext& kontext, F7& viewer);

    // Placed at FensterLinks, FensterOben, captioned; the name column chosen, the text empty.
    void Form_Load();
    // Search: an empty text says text 59 and searches nothing.
    void Command1_Click();
    // Cancel.
    void Command2_Click();

protected:
    // Closed by any way: the viewer is shown and enabled again.
    void closeEvent(QCloseEvent* event) override;

private:
    Kontext& m_k;
    F7& m_f7;
    std::array<QRadioButton*, 4> m_option{};
    QLineEdit* m_text1 = nullptr;
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
};
