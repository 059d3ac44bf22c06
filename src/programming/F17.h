#pragma once

#include "programming/Codeeingabe.h"

#include <QWidget>

#include <array>

struct Programmierumgebung;
class Codefeld;
class Admincodewechsel;
class QLabel;
class QPushButton;

// The admin-code change window: the operator types the unit's current admin code, the new code
// and the new code again (each box shows one asterisk per digit; the digits are kept in the
// entries only) and starts the change (Admincodewechsel) with OK, or cancels (Cancel, or Esc
// wherever the focus is). While the change waits for the unit the window shows so and takes no
// entry; Cancel then gives the change up. The login
// accepted, the window closes (angemeldet()); a failed change leaves it open with its entries for
// another try. Made once, then hidden and shown; every opening runs F17_FormLoad.
class F17 : public QWidget {
    Q_OBJECT
public:
    F17(Programmierumgebung& umgebung, Admincodewechsel& wechsel);

    // The set-up: placed beside the opener, captions, the unit whose code is changed named at the
    // top (its kind and name, "Lock : Front door", and its address below, "01.50.0A.FF"; kind and
    // address on one line for a unit without a name), the three entries cleared, the focus on the
    // old code.
    void F17_FormLoad(const QString& art, const QString& name, const QString& adresse);

    // OK: the change started; the window waits for the unit, or stays as it was after a message.
    void Command1_Click();
    // Cancel: the entries cleared, a waiting change given up, the window hidden, abgebrochen().
    void Command2_Click();
    // A key in box 1, 2 or 3 (old code, new code, repetition): Enter in the repetition box with six
    // digits runs OK, any other Enter is dropped; Esc is Cancel; every other key goes to the box's
    // entry.
    void Text_KeyPress(int box, int code);

    // The entries of the old code (0), the new code (1) and the repetition (2).
    Codeeingabe& eingabe(int box) { return m_eingaben[size_t(box)]; }
    Codefeld& codefeld(int box) const { return *m_felder[size_t(box)]; }
    bool wartet() const;

signals:
    void angemeldet();
    void abgebrochen();

protected:
    // Closed by the desktop: as Cancel, so that its opener is given back.
    void closeEvent(QCloseEvent* event) override;
    // Esc anywhere in the window (a key, while the change waits): Cancel.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void wartenZeigen(bool warten);
    void leeren();

    Programmierumgebung& m_u;
    Admincodewechsel& m_wechsel;
    std::array<Codeeingabe, 3> m_eingaben;
    std::array<QLabel*, 3> m_labels{};
    std::array<Codefeld*, 3> m_felder{};
    QLabel* m_label4 = nullptr;
    QLabel* m_ziel = nullptr; // Label5: the unit whose code is changed
    QPushButton* m_command1 = nullptr;
    QPushButton* m_command2 = nullptr;
};
