#pragma once

#include <QByteArray>

// One record of the channel file, 15 bytes: five fields of three single-byte characters, channel
// numbers as decimal text and flags "0" or "1", left-justified and padded with blanks. Record k
// serves lock k (Schlosskanal, Schlossdiff) and user slot k (EKold, Ekeychange) at once. A field
// the program never wrote holds zero bytes, which are not blank.
struct KanalDiffRec {
    static constexpr int Feldbreite = 3;
    static constexpr int Laenge = 5 * Feldbreite;

    QByteArray Schlosskanal = QByteArray(Feldbreite, '\0'); // channel lock k was last set to
    QByteArray EKold = QByteArray(Feldbreite, '\0');        // channel of user slot k's E-Key
    QByteArray Systemkanal = QByteArray(Feldbreite, '\0');  // system channel at the record's last update
    QByteArray Schlossdiff = QByteArray(Feldbreite, '\0');  // "1": lock k must be moved to the system channel
    QByteArray Ekeychange = QByteArray(Feldbreite, '\0');   // "1": user slot k's E-Key must be synchronised

    // The empty record: every field blank (no channel, no flag).
    static KanalDiffRec leererSatz();
    // From a record of 15 bytes (a shorter one is filled with zero bytes), and back.
    static KanalDiffRec aus(const QByteArray& satz);
    QByteArray satz() const;

    // A field value: cut or filled with blanks to three characters.
    static QByteArray feld(const QByteArray& wert);
    // True when the field holds only blanks.
    static bool leer(const QByteArray& feld);
    // The field with leading and trailing blanks dropped (zero bytes stay).
    static QByteArray getrimmt(const QByteArray& feld);
};
