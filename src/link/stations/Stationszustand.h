#pragma once

#include "common/Grenzen.h"
#include "link/frames/Rahmenzustand.h"
#include "link/stations/StationRec.h"

#include <QByteArray>

#include <array>

struct PortZustand;

// What the station scan found and what the rest of the program reads of it: the station table,
// the number of programming stations, the ports of the desk and the programming station, the
// answer flags of the station query and rename, and the radio key of the station a job uses.
// Start values as at program start; the application owns one and resets it.
struct Stationszustand {
    // Port values that mean "no station": before the first scan, and after a scan that asked
    // ports and found none.
    static constexpr quint8 KeinPort = 0;
    static constexpr quint8 KeinePortGefunden = 255;
    static bool istPort(quint8 port) { return port != KeinPort && port != KeinePortGefunden; }

    std::array<StationRec, Grenzen::Stationen_Max> StationTab{};
    static constexpr int LetzteZeile = Grenzen::Stationen_Max - 1;

    // The first row from `ab` to `letzte` (cut to LetzteZeile) whose Serial, cut at its first zero
    // byte and without the blanks around it (Stationen::Feldtext), is `serial`; -1 when none.
    // `serial` is compared as given: an empty one matches the rows never written or blanked.
    int zeileMitSerial(const QByteArray& serial, int letzte, int ab = 0) const;
    // The last row a station behind an adapter candidate can stand in: row PortKandidaten_Anzahl,
    // at most LetzteZeile.
    static int letzteKandidatenzeile(const PortZustand& p);
    // Programming stations found by the last scan (desk stations and dropped repeats not counted).
    qint16 Stationen_Anzahl = 0;
    // The desk station "REVEZIRIVO1", else the first programming station "VODAREVOVIV".
    quint8 AktivPort = KeinPort;
    // The programming station "VODAREVOVIV"; a scan does not reset it.
    quint8 ProgPort = KeinPort;

    // Set by the station's answers: both by the query's answer (108), AntwortFlag alone by the
    // rename's echo (109). The scan and the rename clear them before they send.
    quint8 AntwortFlag = 0;
    quint8 InfoAntwortFlag = 0;
    // The last answer 108 or 109, as it arrived (the waits read it here: RxBuf may hold a later
    // frame by the time a wait looks).
    Puffer Stationsantwort{};

    // The 16-byte key handed to the cipher of enciphered frames: the chosen station's radio key.
    // A secret, like StationRec::Key.
    std::array<quint8, 16> AktivKey{};
};
