#pragma once

#include "support/funksim/SimRahmen.h"
#include "support/funksim/SimStopfleser.h"

#include <QByteArray>
#include <QList>

// Cuts the PC's bytes into the short-LEN frames of the station, locks and units (SimStopfleser
// with their rule): LEN at position 1, the frame complete after position LEN+1 (and the stuffing
// zero of a checksum 0x02). A LEN below 2 gives a broken frame and a new wait for STX.
class SimEntstopfer {
public:
    // The frames the bytes complete, good or faulty, in order.
    QList<SimRahmen> eingeben(const QByteArray& bytes);

    // A frame has begun and is not complete yet.
    bool imRahmen() const { return m_leser.imRahmen(); }
    // Bytes that arrived outside any frame.
    int fremdeBytes() const { return m_leser.fremdeBytes(); }

private:
    SimStopfleser m_leser{[](const QByteArray& bisher) {
        const int len = quint8(bisher[1]);
        if (len < 2)
            return SimStopfleser::Ende{-1, QStringLiteral("LEN %1").arg(len)};
        return SimStopfleser::Ende{len + 1, {}};
    }};
};
