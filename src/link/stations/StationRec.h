#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// One radio station behind an adapter port, as the station scan keeps it: single-byte text
// fields of fixed width (left-justified, padded with blanks once written) and the station's
// radio key. The same fields, 65 bytes in this order, make a record of the station list file
// (Adapterliste), which carries only Serial, Name and Port. A row never written holds zero bytes
// everywhere.
struct StationRec {
    static constexpr int SerialBreite = 16;  // "1/2/30/4/255/": the five serial bytes, cut to 16
    static constexpr int NameBreite = 20;    // the name as the station reports it (zero bytes kept)
    static constexpr int PortBreite = 2;     // COM port number in decimal, left-justified
    static constexpr int ReserveBreite = 10; // always blank
    static constexpr int KeyBreite = 17;     // bytes 0..15 the radio key; byte 16 never written
    static constexpr int Laenge = SerialBreite + NameBreite + PortBreite + ReserveBreite + KeyBreite;

    QByteArray Serial = QByteArray(SerialBreite, '\0');
    QByteArray Name = QByteArray(NameBreite, '\0');
    QByteArray Port = QByteArray(PortBreite, '\0');
    QByteArray Reserve = QByteArray(ReserveBreite, '\0');
    // A secret: it goes to the cipher of enciphered frames and nowhere else (never shown,
    // logged or written to a file).
    std::array<quint8, KeyBreite> Key{};
};
