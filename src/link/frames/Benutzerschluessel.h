#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// The key a user entry carries, read from its texts EKeyID and EKeyData as the teach-in stores
// them. The lock frames and the network frames both send keys from this one reading.
//
// - Radio key ("E-Key"): EKeyID is four numbers separated by " : ", EKeyData sixteen.
// - Transponder: EKeyID is "#", the card station's first value, "-ID#" and ten numbers separated
//   by ":"; EKeyData sixteen numbers. The parts are found by this structure, not by character
//   positions, so a first value of two or three digits or an identifier of three-digit numbers
//   reads correctly.
struct Benutzerschluessel {
    enum class Art : quint8 { Keiner, Funkschluessel, Transponder };

    Art art = Art::Keiner;
    // False when the texts do not hold a complete key of their kind (a number missing, too many,
    // or one that is no byte value); the values below are then all 0 and must not be sent.
    bool lesbar = true;

    std::array<quint8, 4> EKey_ID{};         // radio key
    quint8 Ziffer = 0;                       // transponder: the value between "#" and "-ID#"
    std::array<quint8, 10> Transponder_ID{}; // transponder
    std::array<quint8, 16> Daten{};          // key data of either kind

    // The kind alone: Keiner for an EKeyID without any character but blanks and NULs; Transponder
    // for one that begins with "#" or holds "-ID#"; Funkschluessel for any other.
    static Art artVon(const QByteArray& ekeyId);

    static Benutzerschluessel lesen(const QByteArray& ekeyId, const QByteArray& ekeyData);
};
