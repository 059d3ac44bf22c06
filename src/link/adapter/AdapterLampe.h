#pragma once

#include <QObject>

class SerialLink;

// The adapter lamp on the main window, and whether the adapter poll has a port to work on.
//
// The colour shows the adapter port as it is: red at the start, when the port detection finds no
// usable port, when an opening of the port fails and when the open port fails (the adapter
// unplugged, the simulator ended); yellow when the port opens, and when the port detection has
// chosen an adapter port that the poll's next tick opens. It follows the port by itself
// (verfolgen): every opening, whoever makes it - the poll, the port window, a radio job that opens
// the port on demand - sets the colour, so a lamp turned red by a lost port turns yellow again as
// soon as the port opens again. Closing the port on purpose (to move it to another station)
// changes nothing: the next opening tells.
//
// The adapter poll works while a port is set up (eingerichtet): from the moment the port
// detection or the port window set one up, or the port opened, until a port detection finds none
// usable. An opening that fails leaves it set up, so that the poll tries again at its next tick
// (another program may let go of the port).
class AdapterLampe : public QObject {
    Q_OBJECT
public:
    enum class Farbe { Rot, Gelb };
    // The colour and whether a port is set up, to put back after a change that did not hold.
    struct Stand {
        Farbe farbe = Farbe::Rot;
        bool eingerichtet = false;
    };

    using QObject::QObject;

    Farbe farbe() const { return m_farbe; }
    bool gelb() const { return m_farbe == Farbe::Gelb; }
    bool eingerichtet() const { return m_eingerichtet; }
    Stand stand() const { return {m_farbe, m_eingerichtet}; }
    void wiederherstellen(const Stand& stand);

    // The port detection or the port window: a port set up (yellow), or none usable (red).
    void einrichten(bool eingerichtet);
    // From now on every opening of `port` and every failure of the open port sets the colour.
    // Made before anything else listens to the port's failure, so that what is set up again
    // after a failure has the last word.
    void verfolgen(const SerialLink& port);

signals:
    void geaendert(AdapterLampe::Farbe farbe);

private:
    void setFarbe(Farbe f);

    Farbe m_farbe = Farbe::Rot;
    bool m_eingerichtet = false;
};
