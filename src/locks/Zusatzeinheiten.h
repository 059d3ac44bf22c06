#pragma once

#include "common/AE_Einstellung.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class GridModel;
struct Sprachtexte;

// The attached-unit window without widgets: one lock's unit-settings record as the window edits
// it. The kind of the lock's radio unit, its opening duration and its level setting are the
// dialog (Dialog); the five attached units are rows 1 to 5 of the unit grid FGK20 (name, serial
// number, module type, channel). The record is read when the window opens and written on its
// save.
class Zusatzeinheiten {
public:
    // The unit grid: row 0 the headers, rows 1 to 5 units 0 to 4 of the record.
    static constexpr int Zeilen = 6;
    static constexpr int Nr = 0;
    static constexpr int Name = 1;     // at most 30 characters
    static constexpr int SerienNr = 2; // four parts joined by "."
    static constexpr int Typ = 3;      // hidden: module type "1", "2", "0" or blank
    static constexpr int Kanal = 4;    // hidden: channel "1" to "12" or blank
    static constexpr int Spalten = 5;
    static constexpr int NameLaenge = 30;

    // The level list's items and the level each stands for.
    static constexpr int Stufen = 5;
    static QByteArray stufe(int item);

    struct Dialog {
        int modus = 0;          // kind list: 0 the kind "2", 1 the kind "3" (with opening duration)
        int stunden = 0;        // the duration lists' items: hours 0..17, minutes and seconds 0..59
        int minuten = 0;
        int sekunden = 0;
        bool ohneDauer = false; // "no opening duration"
        bool option = false;    // the level setting's option
        int stufenItem = 4;     // the (hidden) level list's item
        QByteArray stufe = "000"; // the level setting as the record keeps it
    };

    explicit Zusatzeinheiten(GridModel& grid);

    // The grid's set-up: size, widths, the header row, the numbers 1 to 5.
    void einrichten(const Sprachtexte& texte);

    // The record into the dialog and the unit rows. A kind "3" record shows its duration (a
    // stored value its list does not hold leaves that list at 0) and its duration box; a kind "2"
    // record its level (any level but the four listed ones is 255) and option box; any other
    // kind the kind "2" with the defaults. Unit fields show as stored, trailing blanks included,
    // a NUL-filled field as nothing.
    Dialog laden(const AE_Einstellung& satz);
    // The record the save writes: kind "3" or "2" by the kind list, the duration box ("1" or
    // "0"), "0", "00", the duration lists' items, the option, the level, and the five unit rows
    // (name, the serial's four parts, type, channel), each cut or padded with blanks.
    AE_Einstellung satz(const Dialog& d) const;
    // Kind "3" with 0:00:00 while "no opening duration" is not ticked: refused with a warning.
    static bool dauerFehlt(const Dialog& d);
    // The kind the save writes: "3" or "2".
    static QByteArray art(const Dialog& d);

    // SN_zerlegen: the text before the first ".", between the first and the second, between the
    // second and the third, and after the third up to a further "." or the end; a missing part
    // is empty.
    static std::array<QString, 4> SN_zerlegen(const QString& text);

    // The four serial boxes typed into row `zeile`: a keypad (0x01600001..0x01640000) or a unit
    // of 0x00000001..0x00500000 (the boxes joined as one hexadecimal number) gets the boxes
    // joined by "." and its type "1" or "2"; anything else an empty serial and the type "0".
    // The channel stays. Returns the type.
    QByteArray eintippen(int zeile, const QStringList& boxen);
    // A unit found by a radio scan on channel `kanal` into row `zeile`: serial, type and channel
    // for a keypad or a unit of the second range; for any other serial only the type "0".
    // Returns the type.
    QByteArray gefunden(int zeile, const QString& sn, quint32 wert, int kanal);

    // The unit at radio address `adresse` was moved to channel `kanal`: every row whose serial
    // names that address shows it as its channel (the save writes it).
    void kanalSetzen(const std::array<uint8_t, 4>& adresse, int kanal);

    // A unit of rows 1 to 5 carries this name (exactly, as the cells hold it).
    bool nameVergeben(const QString& name) const;
    // "Eintrag loeschen": name, serial, type and channel of the row emptied.
    void zeileLeeren(int zeile);

private:
    GridModel& m_g;
};
