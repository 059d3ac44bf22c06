#pragma once

// The installation most data-set tests start from, made through the editors' writers on
// 5 March 2026 (the fake clock):
//   locks  1 "Haupteingang" 01.20.00.10 (blocks of time tables, at most 47 users), all options,
//            priority 4, EMI off, lock group "Tore"; attached units 1 to 5
//          2 "Lager" 0B.49.FF.FF (timer A/B, no permanent table), options 1, 2, 4, EMI on
//          3 "Buero" 0E.00.00.01 (timer A/B, permanent table), all options, priority 1, EMI on
//          4 "Tor" 01.D0.00.01 (at most nine six-digit codes), all options, lock group "Innen"
//   person slots 1, 2, 3, 6, 10 (group "Personal" 1, 2; "Reinigung" 3, 10); lock slots 1 to 4
//   (group "Tore" 1, 3; "Innen" 2, 4)
//   single holidays 01.01.2027, 06.04.2026, an incomplete row, 24.-26.12.2026; permanent
//   holidays 01.05., 03.10., 24.-31.12., 29.02., 31.12.-01.01.
//   users 1 to 8 (see below), fingerprint templates of users 3 and 4

#include "Anlage.h"

namespace Haus {

// A template of `laenge` bytes as the enrolment station's text gives it: the length, low byte
// first, then bytes from `saat` on; every byte followed by " : ".
inline QByteArray vorlage(int laenge, int saat)
{
    QByteArray t = QByteArray::number(laenge & 0xFF) + " : " + QByteArray::number(laenge >> 8) + " : ";
    for (int i = 2; i < laenge; ++i)
        t += QByteArray::number((saat + i * 37) % 256) + " : ";
    return t;
}

inline void einrichten(Anlage& a)
{
    // Time switches.
    a.personSlot(1, 8, "07:00", "18:00");
    a.personSlot(2, 6, "08:00", "12:00");
    a.personSlot(3, 10, "00:00", "23:59");
    a.personSlot(6, 7, "10:00", "14:00");
    a.personSlot(10, 1, "06:30", "07:15");
    const QString personal = a.personGruppe(3, "Personal", {1, 2});
    a.personGruppe(4, "Reinigung", {3, 10});
    a.schlossSlot(1, 8, "06:00", "20:00");
    a.schlossSlot(2, 9, "09:00", "13:00");
    a.schlossSlot(3, 10, "00:00", "06:00");
    a.schlossSlot(4, 1, "12:00", "12:30");
    const QString tore = a.schlossGruppe(1, "Tore", {1, 3});
    const QString innen = a.schlossGruppe(2, "Innen", {2, 4});
    a.zeitschalterSpeichern();

    // Calendars: saved sorted by their start text; the row with a start only is written free.
    a.einzelFeiertag(1, QDate(2026, 12, 24), QDate(2026, 12, 26));
    a.einzelFeiertag(2, QDate(2027, 1, 1), QDate(2027, 1, 1));
    a.einzel.datumEintragen(3, Kalendertabelle::Von, QDate(2026, 5, 14));
    a.einzelFeiertag(4, QDate(2026, 4, 6), QDate(2026, 4, 6));
    a.permFeiertag(1, QDate(2026, 5, 1), QDate(2026, 5, 1));
    a.permFeiertag(2, QDate(2026, 12, 31), QDate(2027, 1, 1));
    a.permFeiertag(3, QDate(2026, 12, 24), QDate(2026, 12, 31));
    a.permFeiertag(4, QDate(2028, 2, 29), QDate(2028, 2, 29));
    a.permFeiertag(5, QDate(2026, 10, 3), QDate(2026, 10, 3));
    a.kalenderSpeichern();

    // Lock table.
    a.schlossEintragen(1, "Haupteingang", "01.20.00.10", "XXXXX", "4", 'Y', tore);
    a.schlossEintragen(2, "Lager", "0B.49.FF.FF", "XX-X-", "3", 'X');
    a.schlossEintragen(3, "Buero", "0E.00.00.01", "XXXXX", "1", 'X');
    a.schlossEintragen(4, "Tor", "01.D0.00.01", "XXXXX", "3", ' ', innen);
    a.schloesserSpeichern();

    // Users.
    Anlage::Benutzer b;
    b = {};
    b.name = "Anna Berg";
    b.gruppe = personal;
    b.code = "1234";
    b.zutritt = {{1, 'X'}, {2, 'X'}, {3, 'X'}};
    a.benutzer(1, b);
    b = {};
    b.name = "Torwart";
    b.status = "ADMI";
    b.code = "TOR123";
    b.zutritt = {{1, 'X'}, {4, 'X'}};
    a.benutzer(2, b);
    b = {};
    b.name = "Hausmeister";
    b.zutritt = {{1, 'F'}, {3, 'F'}};
    b.fsSlot = 7;
    b.fsId = "826000001";
    b.vorlage = vorlage(100, 3);
    a.benutzer(3, b);
    b = {};
    b.name = "Chef";
    b.status = "FS+";
    b.zutritt = {{1, 'F'}};
    b.fsSlot = 12;
    b.fsId = "826000002";
    b.premium = true;
    b.vorlage = vorlage(321, 9);
    a.benutzer(4, b);
    b = {};
    b.name = QString::fromUtf8("Max Müller");
    b.status = "1/2";
    b.code = "0815";
    b.ekeyId = "12 : 34 : 56 : 78";
    b.ekeyDaten = "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16";
    b.zutritt = {{1, 'X'}, {3, 'X'}};
    a.benutzer(5, b);
    b = {};
    b.name = "Gast";
    b.status = "0";
    b.code = "ab-c.:";
    b.zutritt = {{2, 'X'}};
    a.benutzer(6, b);
    b = {};
    b.name = "Ohne Zutritt";
    b.code = "999";
    a.benutzer(7, b);
    b = {};
    b.name = "Finger Neu";
    b.zutritt = {{1, 'F'}};
    a.benutzer(8, b);
    a.benutzerSpeichern();

    // Attached units of lock 1.
    a.einheit(1, 1, "Leser Nord", {"01", "00", "12", "34"});
    a.einheit(1, 2, "  Tastatur", {"00", "2C", "12", "34"});
    a.einheit(1, 3, "", {"00", "51", "00", "00"});
    a.einheit(1, 4, "Ohne Adresse", {});
    a.einheit(1, 5, "", {" 02", "00", "00", "01"});
}

} // namespace Haus
