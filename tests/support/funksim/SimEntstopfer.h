#pragma once

#include "support/funksim/SimRahmen.h"

#include <QByteArray>
#include <QList>

// Takes the PC's bytes off the wire and cuts them into frames: waits for STX, takes LEN as it
// stands, and from position 2 on drops the 0x00 that follows every 0x02. A frame is complete
// after position LEN+1 (and the stuffing zero of a checksum 0x02). A 0x02 followed by anything
// but 0x00, or a LEN below 2, gives a broken frame and a new wait for STX. Bytes outside a frame
// are counted, not kept.
class SimEntstopfer {
public:
    // The frames the bytes complete, good or faulty, in order.
    QList<SimRahmen> eingeben(const QByteArray& bytes);

    // A frame has begun and is not complete yet.
    bool imRahmen() const { return m_zustand != Zustand::WarteStx; }
    // Bytes that arrived outside any frame.
    int fremdeBytes() const { return m_fremd; }

private:
    enum class Zustand { WarteStx, Laenge, Daten };
    void abschliessen(QList<SimRahmen>& fertig);

    Zustand m_zustand = Zustand::WarteStx;
    QByteArray m_rahmen;
    bool m_nach02 = false; // the last byte was a 0x02 whose stuffing zero is due
    int m_fremd = 0;
};
