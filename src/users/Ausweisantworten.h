#pragma once

#include "link/stations/Stationsantworten.h"

#include <functional>

class Ausweisanfrage;
class Benutzersuche;
class Fingerabdruck;
class Schluesselanlernen;
struct Benutzerzustand;
struct Funkauftrag;

// The stations' credential answers as the dispatcher hands them on: 129 a radio key (by the
// pending E-Key operation: teach-in, or the key's ID to the synchronising or plain search of the
// key column), 161 an enrolment state, 162 template data, 163 a transponder (search or
// teach-in), 111 with status 220 (the user window enabled and shown again), and the status report
// 105 with status 102 (the station could not read the radio key; its message is the status
// report's).
//
// A credential answer is taken only while the request it answers is open (Ausweisanfrage), and
// only when it is long enough for what is read from it: a radio key, a transponder or status 102
// once, ending its request; an enrolment's states and template data until its end (state 10). A
// key, a transponder or a finger goes into the row of the user the request is for. Any other such
// answer - none open, another one open, or its request over - is logged and left: nothing is
// sent, stored or shown.
class Ausweisantworten : public Stationsantworten {
public:
    Ausweisantworten(Benutzerzustand& zustand, Ausweisanfrage& anfrage, Funkauftrag& auftrag,
                     Schluesselanlernen& schluessel, Fingerabdruck& finger, Benutzersuche& suche);

    // Shows and enables the user window when it is open.
    void setFensterZeigen(std::function<void()> f) { m_fensterZeigen = std::move(f); }

    void Stationsantwort(const Puffer& antwort) override;

private:
    Benutzerzustand& m_z;
    Ausweisanfrage& m_anfrage;
    Funkauftrag& m_a;
    Schluesselanlernen& m_schluessel;
    Fingerabdruck& m_finger;
    Benutzersuche& m_suche;
    std::function<void()> m_fensterZeigen;
};
