#pragma once

#include <QByteArray>

// A lock's record of the unit-settings file "T6WRSSISN.TSD": the kind of the lock's radio unit,
// its opening duration or level, and five attached units. 241 bytes of single-byte text,
// blank-padded; a field nobody set holds NUL bytes. Kept as raw bytes so that a record is written
// back as it was read.
class AE_Einstellung {
public:
    static constexpr char Dateiname[] = "T6WRSSISN.TSD";
    static constexpr int Laenge = 241;

    struct Feld {
        int offset;
        int breite;
    };
    // Fields of the record.
    static constexpr Feld Art{0, 1};       // "1", "2", "3" ("3": the lock takes an opening duration)
    static constexpr Feld Dauer_Aus{1, 1}; // "1": no opening duration
    static constexpr Feld Flag2{2, 1};
    static constexpr Feld Pegel{3, 3};
    static constexpr Feld Stunden{6, 2};   // opening duration as decimal text
    static constexpr Feld Minuten{8, 2};
    static constexpr Feld Sekunden{10, 2};
    static constexpr Feld AE_Option{12, 1};
    static constexpr Feld Stufe{13, 3};    // "090", "130", "170", "210", "255" or "000"

    // The attached units 0..4, 45 bytes each from offset 16; fields relative to the unit.
    static constexpr int Einheiten = 5;
    static constexpr int EinheitAnfang = 16;
    static constexpr int EinheitLaenge = 45;
    static constexpr Feld E_Name{0, 30};
    static constexpr Feld SN1{30, 3}; // the unit's four serial bytes as hexadecimal text
    static constexpr Feld SN2{33, 3};
    static constexpr Feld SN3{36, 3};
    static constexpr Feld SN4{39, 3};
    static constexpr Feld Typ{42, 1};
    static constexpr Feld Kanal{43, 2};

    // All NUL bytes, as a record beyond the end of the file reads.
    AE_Einstellung();
    // The bytes as read, cut or filled with NUL bytes to 241.
    explicit AE_Einstellung(const QByteArray& satz);
    // The record of a lock whose row the lock table resets: kind blank, "9" in Dauer_Aus and
    // Flag2, blanks in Pegel and the duration, NUL bytes in everything else (the attached units
    // are gone).
    static AE_Einstellung Ruecksetzsatz();

    const QByteArray& satz() const { return m_satz; }

    // The stored bytes of a field, padding included.
    QByteArray wert(Feld f) const;
    QByteArray einheitWert(int einheit, Feld f) const; // einheit 0..4; other numbers give ""

    // Writes a field left-justified, padded with `pad` or cut to its width.
    void setWert(Feld f, const QByteArray& wert, char pad = ' ');
    void setEinheitWert(int einheit, Feld f, const QByteArray& wert, char pad = ' ');

private:
    QByteArray m_satz;
};
