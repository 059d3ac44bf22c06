#pragma once

#include "common/AE_Einstellung.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>

struct EinheitTabelle;

// The unit selection without widgets: what a radio scan heard on channels 1 to 12 (row i for
// channel i), the unit the operator takes, its opening time, and the unit record that taking it
// for a lock writes.
//
// Only a row that holds a unit's address can be taken: a silent row, and a unit that refused
// the login (its address unknown, shown as 00.00.00.00), give nothing to store.
class Einheitenauswahl {
public:
    static constexpr int Kanaele = 12;
    static constexpr int PegelMax = 191; // level of the strongest signal (127)

    struct Zeile {
        quint8 zustand = 0; // EinheitTabelle::NichtsGehoert, OhneAdresse, MitAdresse
        std::array<quint8, 4> adresse{};
        quint8 typcode = 0;
        int pegel = 0;
        // Four two-digit upper-case hexadecimal groups joined by "." ("0C.10.00.20").
        QString adresstext() const;
        // The address as the serial number, first byte most significant.
        quint32 wert() const;
        bool gehoert() const;
        bool mitAdresse() const;
    };

    // The level of a signal value: 64 + the signed value, so -64 gives 0 and 127 gives 191. A
    // value below the scale (-65 and lower) gives 0.
    static int Pegel(qint8 signal);
    // The level bar of 32 cells: runs of cells (first, last, colour), painted in this order, a
    // later run over an earlier one; a run whose last cell lies before its first paints nothing.
    struct Lauf {
        int von;
        int bis;
        QColor farbe;
    };
    static QList<Lauf> Pegel_Balken(int pegel);

    // Rows 0 to 11 of the scan table as rows 1 to 12; nothing chosen, the opening time 0:00:00.
    void laden(const EinheitTabelle& tabelle);
    const Zeile& zeile(int i) const; // 1..12
    // The strongest complete answer above level 0, the lowest channel on equal levels; 0 none.
    int vorauswahl() const;

    // Takes row i; false, and the choice stays as it was, when the row holds no unit's address.
    // A unit with an opening duration gets 2 seconds; the time and the box chosen for an earlier
    // row stay otherwise.
    bool waehlen(int i);
    // The chosen row (its channel), 0 while none is chosen.
    int gewaehlt() const { return m_gewaehlt; }
    const Zeile& auswahl() const { return zeile(m_gewaehlt); }
    bool mitDauer() const;

    // The opening time: hours 0 to 17, minutes and seconds 0 to 59; "no opening duration".
    void setStunden(int h);
    void setMinuten(int m);
    void setSekunden(int s);
    // Ticked, or not ticked (then 2 seconds).
    void setOhneDauer(bool an);
    int stunden() const;
    int minuten() const;
    int sekunden() const;
    bool ohneDauer() const;

    // A unit with an opening duration taken with 0:00:00 while "no opening duration" is not
    // ticked: it would open for no time. Refused with a warning.
    bool dauerFehlt() const;

    // The record the choice writes for the lock (all NUL, then kind, duration box, "9", level,
    // duration, option "0", level setting "000", and the five units' serial parts blank: the
    // lock's attached units are gone).
    AE_Einstellung satz() const;

private:
    std::array<Zeile, Kanaele + 1> m_zeilen{};
    int m_gewaehlt = 0;
    AE_Einstellung m_auswahl = anfangsSatz(); // Auswahl_Satz

    static AE_Einstellung anfangsSatz();
};
