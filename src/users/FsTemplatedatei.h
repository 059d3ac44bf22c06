#pragma once

#include <QByteArray>
#include <QString>

class AppPaths;

// The fingerprint template file "TEmpTCD0UPK.FSD" in DAT: 3028-byte records, record slot + 249
// holds fingerprint slot 1 to 250 (records 250 to 499), blank-padded text. The lock programming
// finds a user's template by the leading digits of Id.
namespace FsTemplatedatei {

inline const QString Dateiname = QStringLiteral("TEmpTCD0UPK.FSD");
constexpr int Laenge = 3028;
constexpr int ErsterSatz = 250; // slot 1
constexpr int Slots = 250;

struct Feld {
    int offset;
    int breite;
};
constexpr Feld Zeile{0, 5};          // the user-grid row with a leading blank (" 5")
constexpr Feld Id{5, 21};            // enrolment seconds since 01.01.2000 00:00:00
constexpr Feld Template{26, 3000};   // the template text, leading blanks dropped
constexpr Feld Flag{3026, 2};        // "0"

QString pfad(const AppPaths& paths);
QByteArray satz(int zeile, const QByteArray& id, const QString& templateText);
// Writes the record of `slot` (1 to 250); the other records stay, the file is created when
// missing and replaced whole. False with the reason when it cannot be written.
bool schreiben(const AppPaths& paths, int slot, const QByteArray& satz, QString* fehler = nullptr);

} // namespace FsTemplatedatei
