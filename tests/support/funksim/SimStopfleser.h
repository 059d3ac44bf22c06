#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// Takes the PC's bytes off the wire and cuts them into frames, for the simulated peers: waits for
// STX, takes position 1 as it stands (the LEN byte of a short frame, the frame number of a
// network frame: the PC never stuffs it), and from position 2 on drops the 0x00 that follows
// every 0x02. A 0x02 followed by anything but 0x00 breaks the frame. Where a frame ends is the
// peer's rule, asked after every byte taken. Bytes outside a frame are counted, not kept.
class SimStopfleser {
public:
    // What the rule tells of the bytes taken so far: the frame's last position, or a fault text
    // (the bytes cannot start a frame), or neither (not known yet).
    struct Ende {
        int letzte = -1;
        QString fehler;
    };
    using Regel = std::function<Ende(const QByteArray& bisher)>;

    struct Rahmen {
        QByteArray roh;  // stuffing removed
        QString fehler;  // empty for a frame taken whole
    };

    explicit SimStopfleser(Regel regel) : m_regel(std::move(regel)) {}

    // The frames the bytes complete, whole or broken, in order.
    QList<Rahmen> eingeben(const QByteArray& bytes);

    // A frame has begun and is not complete yet.
    bool imRahmen() const { return m_zustand != Zustand::WarteStx; }
    int fremdeBytes() const { return m_fremd; }

private:
    enum class Zustand { WarteStx, Position1, Daten };

    Regel m_regel;
    Zustand m_zustand = Zustand::WarteStx;
    QByteArray m_rahmen;
    bool m_nach02 = false; // the last byte was a 0x02 whose stuffing zero is due
    int m_letzte = -1;
    int m_fremd = 0;
};
