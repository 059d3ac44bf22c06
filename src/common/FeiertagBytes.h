#pragma once

#include <QtGlobal>

#include <array>

// One holiday period as a lock takes it: first and last day with two-digit years (99 = every
// year). Sent in this order by the holiday frames.
struct FeiertagBytes {
    quint8 Von_Tag = 0;
    quint8 Von_Monat = 0;
    quint8 Von_Jahr = 0;
    quint8 Bis_Tag = 0;
    quint8 Bis_Monat = 0;
    quint8 Bis_Jahr = 0;

    std::array<quint8, 6> bytes() const { return {Von_Tag, Von_Monat, Von_Jahr, Bis_Tag, Bis_Monat, Bis_Jahr}; }
};
