#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class AppPaths;

// The permanent lock selection "PERMSELECT.RFS" in DAT (PermSelect): lines ended by CR LF, the
// day of saving first, then the serial text of every lock marked "P" on every guest card, without
// the blanks around it, and "ENDE" last.
namespace Permanentauswahl {

inline constexpr char Dateiname[] = "PERMSELECT.RFS";

QString pfad(const AppPaths& paths);

// The serial texts from line 2 up to the line "ENDE" or the end of the file, each without the
// blanks around it. A line that holds nothing else is left out: it names no lock. Nothing when
// the file is missing or cannot be read.
std::optional<QStringList> laden(const AppPaths& paths);

// The lines of the serial texts as the file holds them: each as eintrag gives it, in Windows-1252,
// empty ones left out.
QList<QByteArray> eintraege(const QStringList& serien);

// The day, the serial texts (eintraege) and "ENDE". A
// failure leaves the old file intact: false, the reason in *fehler.
bool speichern(const AppPaths& paths, const QStringList& serien, const QDate& heute, QString* fehler = nullptr);

// A lock's serial text as the file holds it, and as what laden gives is compared with: without
// the blanks around it, a line break in it (a damaged lock list) as a blank, so that it stays one
// line and its lock keeps its mark.
QString eintrag(const QString& serie);

} // namespace Permanentauswahl
