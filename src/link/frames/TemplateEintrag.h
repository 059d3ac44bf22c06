#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>

// A fingerprint user's template as parsed from its text: decimal byte values, each followed by
// " : ". The first two values are the template's length, low byte first.
struct TemplateEintrag {
    static constexpr int MaxBytes = 501;

    quint16 Benutzer = 0; // the user's fingerprint number
    quint8 Flag = 0;      // 1 premium fingerprint
    std::array<quint8, MaxBytes> Daten{};
    quint16 Laenge = 0;   // Daten(0) + 256 x Daten(1)
};

// Fills `eintrag` from a template text: Benutzer and Flag, then Daten from the text's values in
// order and the length from the first two. An item is what stands before a ":", without surrounding white space;
// empty items are skipped, and what follows the last ":" is not taken. Positions after the last
// value read 0 (never what an earlier template left there).
// False when the text cannot be a template: an item that is no decimal number 0..255, or more than
// MaxBytes values. The entry then holds no data (Daten all 0, Laenge 0).
bool Template_Einlesen(const QByteArray& text, quint16 benutzer, quint8 flag, TemplateEintrag& eintrag);
