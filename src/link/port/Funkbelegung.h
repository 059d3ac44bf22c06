#pragma once

#include <QObject>

struct Kontext;

// Who has the radio. One radio job at a time works on the adapter's port: it switches the port to
// its station, sends and waits for answers, and another job in between would take its port away
// or read its answers. A job takes the radio before it touches the port and gives it back when it
// ends, however it ends; a job that finds the radio taken does not start (the operator is told,
// belegenOderMelden), and the adapter poll leaves its tick out.
//
// A batch holds the radio from its start to its end; the door transfers of its rows run under it.
class Funkbelegung : public QObject {
    Q_OBJECT
public:
    enum class Auftrag {
        Keiner,
        Tuertransfer,  // programming or reading one lock, with its attached units
        Stapel,        // a batch of locks, from its start to its end
        Einheitensuche, // the serial-number read and the keypad search over the channels
        Codewechsel,   // an admin-code change
        Stationssuche, // the station scan and the rename of a station
        Gastkarte,     // a guest card written at the card station, from part 1 to its final answer
        Ausweis,       // a credential request of the user window (radio key, transponder, finger),
                       // from the request to its answer, its cancel or its time-out
    };

    // Takes the radio for `auftrag`: true when it was free, and for a door transfer also while a
    // batch holds it (the transfer of one of its rows). False, and nothing changes, when a job
    // holds it: another one, or a running job of the same kind (one transfer at a time).
    bool belegen(Auftrag auftrag);
    // As belegen; when the radio is taken the operator is told so (verweigern) and false.
    bool belegenOderMelden(Auftrag auftrag, Kontext& k);
    // A new radio job does not start because another one holds the radio: the operator is told
    // (warning, text 273), then verweigert() lets the job that holds it show itself.
    void verweigern(Kontext& k);
    // Gives the radio back when `auftrag` holds it (nothing otherwise).
    void freigeben(Auftrag auftrag);
    // The port is gone: whatever held the radio is over.
    void zuruecksetzen();

    Auftrag inhaber() const { return m_inhaber; }
    bool frei() const { return m_inhaber == Auftrag::Keiner; }
    // True when `auftrag` may take the radio now (see belegen).
    bool erlaubt(Auftrag auftrag) const;

signals:
    // The radio is free again.
    void freigegeben();
    // A new job was refused (verweigern): the job that holds the radio can show its window, so
    // that the operator reaches it (a batch whose window was closed).
    void verweigert();

private:
    Auftrag m_inhaber = Auftrag::Keiner;
};

// Gives the radio back when the scope of a job that runs within one call ends (the station scan,
// the rename). Made after the job took the radio.
class Funkhalter {
public:
    Funkhalter(Funkbelegung* belegung, Funkbelegung::Auftrag auftrag) : m_belegung(belegung), m_auftrag(auftrag) {}
    ~Funkhalter()
    {
        if (m_belegung)
            m_belegung->freigeben(m_auftrag);
    }
    Funkhalter(const Funkhalter&) = delete;
    Funkhalter& operator=(const Funkhalter&) = delete;

private:
    Funkbelegung* m_belegung;
    Funkbelegung::Auftrag m_auftrag;
};
