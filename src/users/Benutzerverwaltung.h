#pragma once

#include <QObject>

#include <memory>

class Ausweisanfrage;
class Ausweisantworten;
class Benutzersuche;
class F16;
class F5;
class F51;
class Fingerabdruck;
class Schluesselanlernen;
class Schlossnamen;
class SerialLink;
class Stationsantworten;
class Steuerbefehle;
struct Benutzerzustand;
struct Funkauftrag;
struct Kontext;
struct Rahmenzustand;
struct Stationszustand;
struct Zeitgruppen;

// The user administration as the program holds it: the user window F5 (created when the main
// window opens it, destroyed when it is left), the search window F16 and the enrolment window F51,
// the teach-in and fingerprint logic they share, the credential request that waits for its
// station (shown in the user window's line, which cancels it; left with the window), and the
// answers of the stations that belong here (antworten(), handed to the dispatcher).
class Benutzerverwaltung : public QObject {
    Q_OBJECT
public:
    Benutzerverwaltung(Kontext& k, Benutzerzustand& zustand, Zeitgruppen& gruppen, Funkauftrag& auftrag,
                       Stationszustand& stationen, Rahmenzustand& rahmen, SerialLink& port, Steuerbefehle& steuer,
                       QObject* parent = nullptr);
    ~Benutzerverwaltung() override;

    // Where the lock names come from; until set, the lock list file itself.
    void setSchlossnamen(const Schlossnamen* quelle);

    // F5_FormLaden, then the window shown; an open window is only brought to the front.
    bool oeffnen();
    // The language's part: the popups of the open window captioned again.
    void beschriften();

    Stationsantworten& antworten();
    Ausweisanfrage& anfrage() { return *m_anfrage; }
    Schluesselanlernen& schluessel() { return *m_schluessel; }
    Fingerabdruck& finger() { return *m_finger; }
    Benutzersuche& suche() { return *m_suche; }

    // The windows while they exist (F5 while it is open), else nullptr.
    F5* f5() const { return m_f5.get(); }
    F16* f16() const { return m_f16.get(); }
    F51* f51() const { return m_f51.get(); }

signals:
    // The user window was left: the main window is shown again (the adapter poll stays stopped).
    void zurueck();

private:
    void geschlossen();
    void suchenOeffnen();
    void fingerAnlernen();
    void fensterZeigen();
    void anfrageBeendet(int ende);
    void nachSuche(int zeile, int spalte);
    void rasterSetzen();

    Kontext& m_k;
    Benutzerzustand& m_z;
    Zeitgruppen& m_gruppen;
    std::unique_ptr<Schlossnamen> m_schlossliste;
    const Schlossnamen* m_schlossnamen;
    std::unique_ptr<Ausweisanfrage> m_anfrage;
    std::unique_ptr<Schluesselanlernen> m_schluessel;
    std::unique_ptr<Fingerabdruck> m_finger;
    std::unique_ptr<Benutzersuche> m_suche;
    std::unique_ptr<Ausweisantworten> m_antworten;
    std::unique_ptr<F5> m_f5;
    std::unique_ptr<F16> m_f16;
    std::unique_ptr<F51> m_f51;
};
