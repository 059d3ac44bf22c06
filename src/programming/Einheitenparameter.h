#pragma once

#include "common/AE_Einstellung.h"

#include <QString>
#include <QtGlobal>

#include <array>

// A lock's attached units as its data set takes them from its unit-settings record
// (DeviceParameter_Laden) and as the transfer window lists them (DeviceParameterSetup).
struct Einheitenparameter {
    static constexpr quint8 Keiner = 0;
    static constexpr quint8 Adressjob = 1;   // the unit is told its lock's address
    static constexpr quint8 Programmjob = 2; // the unit is programmed with the fingerprint templates

    // The record, with every unit's four serial parts without blanks around them, left-justified,
    // and every named unit's name without leading blanks, left-justified.
    AE_Einstellung AE_Daten;
    // Units with a job, and the job of units 1 to 5 (entries 0 to 4; entry 5 stays 0).
    quint8 Rest = 0;
    std::array<quint8, 6> Modus{};
    // The check boxes of units 1 to 5: the name without leading blanks (empty for a unit without
    // a name), and whether the box is enabled (only a named unit's).
    std::array<QString, 5> Name{};
    std::array<bool, 5> Frei{};

    // A unit whose first serial part reads as a decimal number other than 0 gets the address job.
    // One whose first part reads as 0 and whose second part reads as a decimal number other than
    // 0 gets the program job when its four parts, read as one hexadecimal number, lie from 11469
    // to 0x500000. Every other unit gets no job. (A part is read by its leading decimal digits:
    // "0A" and "C5" count 0.)
    static Einheitenparameter laden(const AE_Einstellung& satz);
};
