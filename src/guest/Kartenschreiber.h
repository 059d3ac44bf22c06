#pragma once

#include "guest/Gastkarte.h"
#include "link/stations/Stationsantworten.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

struct Kontext;
struct Rahmenzustand;
struct Stationszustand;
class Funkbelegung;
class Kartenansicht;
class Rahmensender;
class SerialLink;

// Writes a guest card at the card station (the desk station, else the first programming
// station: AktivPort) and takes the card station's answers.
//
// A card is written in up to three parts, command 111 (Kartenrahmen): part 1 at once, part 2 when
// the station answers part 1 with 111 and status 1, part 3 when it answers part 2 with status 2.
// Its final status ends the writing: 209 written (the window's "X" marks emptied, text 220), 210,
// 211, 212 not written (texts 221, 222, 227), any other status not written (" <status>      "
// and text 322, "Fehler!" in German). A card not written is followed, after CR LF, by what to do
// (text 321: lay a writable card on the station and write it again). A status that asks for a
// part the card does not have counts as such an other status; one that asks for a part of the
// card other than the next (a second copy of an answer) is logged and changes nothing. All these
// are information boxes. An answer too short to hold its status is none.
//
// Writing a card is a radio job: it holds the radio (Funkbelegung) from part 1 to its end, and a
// card is not started while another job holds it (text 273).
//
// The writing also ends, with a warning, when the port cannot be opened or written (text 286),
// when the adapter is unplugged (text 290), and when the station leaves a part unanswered for
// AntwortWartezeitMs (text 247). However it ends, the writing indicator is hidden and the window
// can be used again; answers that come later, or while no card is written (the window closed),
// are ignored.
//
// Answer 114 (the status of a card read) is kept in kartenstatus(); nothing reads it. Answer 115
// (a block of a card read) is not taken: cards are never read back, so no read was asked for
// and none is continued.
class Kartenschreiber : public QObject, public Stationsantworten {
    Q_OBJECT
public:
    static constexpr int AntwortWartezeitMs = 20000;

    Kartenschreiber(Kontext& k, Stationszustand& stationen, Rahmenzustand& rahmen, Rahmensender& sender,
                    SerialLink& port, QObject* parent = nullptr);

    // The station scan, run first when no scan has set AktivPort yet.
    void setStationenSuchen(std::function<void()> f) { m_stationenSuchen = std::move(f); }
    // Who has the radio; nullptr: nobody asks.
    void setBelegung(Funkbelegung* belegung) { m_belegung = belegung; }
    // The open guest card window, or nullptr when it closes: a card being written is then given
    // up without a message.
    void setAnsicht(Kartenansicht* ansicht);

    // Gastkarte_Senden: part 1 of `karte` to the card station. False, with a message, when
    // nothing went out (the radio busy: text 273; no station: text 195; a card being written
    // already: nothing).
    bool schreiben(const Gastkarte& karte);
    bool schreibt() const { return m_schritt != Schritt::Frei; }

    // The answers 111 (other than status 220, which belongs to the user window), 114 and 115.
    void Stationsantwort(const Puffer& antwort) override;

    // The adapter was unplugged.
    void Adapter_Verloren();

    const std::array<quint8, 4>& kartenstatus() const { return m_kartenstatus; }

private:
    enum class Schritt { Frei, Suche, Gesendet };

    // Gastkarte_Folgeblock: part 2 or 3 sent, the wait for its answer started again.
    bool teilSenden(int teil);
    void endstatus(quint8 status);
    // The writing ends: nothing more is awaited, the window usable again.
    void beenden();
    void warnen(int text);

    Kontext& m_k;
    Stationszustand& m_s;
    Rahmenzustand& m_r;
    Rahmensender& m_sender;
    SerialLink& m_port;
    std::function<void()> m_stationenSuchen;
    Funkbelegung* m_belegung = nullptr;
    Kartenansicht* m_ansicht = nullptr;
    QTimer m_warten;
    Schritt m_schritt = Schritt::Frei;
    Gastkarte m_karte;
    int m_teil = 0; // the last part sent
    std::array<quint8, 4> m_kartenstatus{};
};
