#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class AppPaths;

// The station list "COMSETUPADAPTER.ADP" in DAT: the radio stations of the installation as the
// port window lists them, 20 records of 65 bytes without header. A record has the layout of a
// station table row (StationRec): Serial (16), Name (20), Port (2) as single-byte text padded with
// blanks, then Reserve (10) and Key (17) as zero bytes - the station's radio key is never stored
// here. The lock table offers its station choice from records 1 to 19.
namespace Adapterliste {

inline const QString Dateiname = QStringLiteral("COMSETUPADAPTER.ADP");
constexpr int Eintraege = 20;

// One record's text fields as they stand in the file, full width (trailing blanks kept).
struct Eintrag {
    QByteArray Serial;
    QByteArray Name;
    QByteArray Port;
};
using Liste = std::array<Eintrag, Eintraege>;

QString pfad(const AppPaths& paths);

// One entry as its record: each field cut or filled with blanks to its width, Reserve and Key
// zero bytes.
QByteArray satz(const Eintrag& e);

// Records 1 to 20; a record past the end of a short file reads as zero bytes. Nothing when the
// file is missing or cannot be read.
std::optional<Liste> laden(const AppPaths& paths);

// Writes records 1 to 20 from `liste`, each field cut or filled with blanks to its width, Reserve
// and Key zero bytes. The whole file is replaced at once (records beyond 20 of an older file are
// kept); false with the reason in *fehler when it cannot be written, the old file then intact.
bool speichern(const AppPaths& paths, const Liste& liste, QString* fehler = nullptr);

} // namespace Adapterliste
