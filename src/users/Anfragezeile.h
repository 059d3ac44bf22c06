#pragma once

#include <QWidget>

class Ausweisanfrage;
class QLabel;
class QPushButton;
struct Kontext;

// The user window's line of the credential request that waits for its station: what it is and
// for which user (Ausweisanfrage::text), with a key that cancels it (text 280). Shown while a
// request is open, from the end of the window's heading to its right edge, over the hint there;
// the window stays usable meanwhile.
class Anfragezeile : public QWidget {
    Q_OBJECT
public:
    // `ueberschrift`: the window's heading, which the line leaves free.
    Anfragezeile(Kontext& k, Ausweisanfrage& anfrage, QWidget* fenster, const QLabel* ueberschrift);

    // The texts anew (also at a change of language).
    void beschriften();

private:
    void zeigen();

    Kontext& m_k;
    Ausweisanfrage& m_anfrage;
    const QLabel* m_ueberschrift;
    QLabel* m_text;
    QPushButton* m_abbrechen;
};
