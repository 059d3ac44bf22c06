#pragma once

#include <QWidget>

class Benutzersuche;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Kontext;

// The user search window: a search text, the column to search (name, PIN code, designation) and
// its two buttons. It is hidden after every search and shown again by the user window's
// "Suchen"; the option chosen last stays chosen. While it is open the user window is disabled.
class F16 : public QWidget {
    Q_OBJECT
public:
    F16(Kontext& k, Benutzersuche& suche);

    // F16_Formload: position, colours and captions; the window enabled.
    void F16_Formload();
    void Command1_Click();
    void Command2_Click();

    QLineEdit* Text1() const { return m_text1; }

signals:
    // The search ended (hidden): the user window is enabled and shown again.
    void fertig();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Kontext& m_k;
    Benutzersuche& m_suche;
    QLineEdit* m_text1;
    QRadioButton* m_option[3];
    QPushButton* m_command1;
    QPushButton* m_command2;
};
