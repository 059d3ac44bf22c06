#pragma once

#include <QString>

struct Kontext;

// The start-up conversion of older data files in DAT into the current ones (Dateien_Konvertieren),
// run once before the main window shows. Three steps, in this order, each only when its older
// file is there and each on its own (a step that fails does not keep the next from running):
//   1. users of the first form, "BX10Y48WUI8.UZG" (262-byte records), into the second form
//      "BX08HAZJNT9.UZG" (276 bytes): records 1 to 251;
//   2. users of the second form into the user file "BX10X52WUJ9.UZG" (419 bytes): records 1 to 251;
//   3. the older unit file "DEVRSSISN.TSD" (12 bytes) into "T6WRSSISN.TSD" (241 bytes): records
//      1 to 201 (kind, duration-off flag and opening duration; every other byte 0x00).
// Each step replaces those records of its target (records beyond them stay), then deletes its
// source and shows text 182 followed by " / Stp_01" ("02", "03"). Steps 2 and 3 replace current
// files: an existing one is first copied beside itself under its name followed by ".BAK" (the
// next conversion overwrites that copy), and the message then names the copy (text 299). The
// target is written whole at
// once; the source is deleted only after its conversion was written completely, so a source that
// could not be read or converted stays for the next start. A failure shows its number alone, then
// the number followed by " - USER-Converter ERROR! -" and the file concerned.
namespace Dateikonvertierung {

inline const QString Benutzer_Alt1 = QStringLiteral("BX10Y48WUI8.UZG");
inline const QString Benutzer_Alt2 = QStringLiteral("BX08HAZJNT9.UZG");
inline const QString AE_Alt = QStringLiteral("DEVRSSISN.TSD");
// Appended to the name of a current file for its copy.
inline const QString Sicherung = QStringLiteral(".BAK");

constexpr int Alt1_Laenge = 262;
constexpr int Alt2_Laenge = 276;
constexpr int AE_Alt_Laenge = 12;

// Failure numbers of the messages.
constexpr int FehlerLesen = 75;     // the older file cannot be read
constexpr int FehlerSchreiben = 57; // the target cannot be written (or cannot be read to keep its other records)
constexpr int FehlerLoeschen = 70;  // the older file cannot be deleted

void Dateien_Konvertieren(Kontext& k);

// The record conversions themselves, byte for byte.
QByteArray alt1NachAlt2(const QByteArray& alt1);
QByteArray alt2NachBenutzersatz(const QByteArray& alt2);
QByteArray aeAltNachAE(const QByteArray& alt);

} // namespace Dateikonvertierung
