#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <initializer_list>

// The wire rules of the radio link as the simulated station speaks them. Written apart from the
// program's own frame layer on purpose, so that a fault there shows up against the simulator.
//
// Frames from the PC: STX, LEN, code, ..., the checksum at LEN+1 over positions 0..LEN; every
// 0x02 from position 2 on (the checksum included) is followed by one 0x00 on the wire, the LEN
// byte never is.
// Answers to the PC: STX, LEN, code at 2, data at 3..LEN+1, the checksum at LEN+2 over
// positions 0..LEN only; stuffed from the LEN byte on.
namespace SimCodec {

// The bytes of the values, in order.
QByteArray bytes(std::initializer_list<int> werte);

// The frame checksum: s := 0; for each byte: s := 2s, less 255 when above 255; s := s + byte,
// less 255 when above 255.
quint8 pruefsumme(const QByteArray& bytes, int von, int bis);

// Every 0x02 from position `ab` on followed by one 0x00.
QByteArray stopfen(const QByteArray& frame, int ab);

// How an answer is spoilt on the wire, on demand.
enum class Draht {
    Gut,
    PruefsummeFalsch, // the checksum byte is off by one
    StopfungKaputt,   // a 0x02 followed by 0x01 right after the code byte: the receiver drops the frame
};

// The wire form of an answer whose positions 2..LEN+1 are `inhalt` (so LEN = inhalt.size()).
QByteArray antwort(const QByteArray& inhalt, Draht art = Draht::Gut);

// The radio key as a station sends it in answer 108: the 16 key bytes, each combined with an
// entry of the stations' fixed table and with one of the first four serial bytes, in the
// stations' fixed order of positions.
QByteArray schluesselVerwuerfeln(const QByteArray& schluessel, const QByteArray& seriell);

// One 16-byte block deciphered with a 16-byte key (AES-128, the cipher of the template blocks and
// the network payloads); empty when the block or the key has another size.
QByteArray entschluesseln(const QByteArray& block, const QByteArray& schluessel);

// A six-digit admin code packed as the login carries it: two digits per byte in entry order, the
// first of a pair in the high half, a digit 0 counted as 10. Characters that are not digits count
// as 0x0E, as missing ones do.
std::array<quint8, 3> admincodePacken(const QString& code);

// Back from three packed bytes to six digits ("?" for a half that is no digit).
QString admincodeEntpacken(quint8 a, quint8 b, quint8 c);

} // namespace SimCodec
