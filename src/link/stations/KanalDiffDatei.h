#pragma once

#include "link/stations/KanalDiffRec.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class AppPaths;

// The channel file "RFCHANDIF12.RFX" in DAT: for every lock and every user slot the radio channel
// it is on and whether it still has to be moved to the system channel. Fixed records of 15 bytes
// (KanalDiffRec), record k from 1, no header; record k serves lock k and user slot k.
//
// Every change rewrites the whole file at once: a write that fails leaves the old file as it was
// and returns false with the reason in *fehler; the caller reports it. A record the file does not
// hold (past its end) is an empty record, every field blank, for every reader: no channel set, no
// flag set. Writing past the end fills the gap with such empty records. Records the file holds
// are taken as they are, zero bytes included (zero bytes are not blank).
namespace KanalDiffDatei {

inline const QString Dateiname = QStringLiteral("RFCHANDIF12.RFX");
// The recompute covers records 1 to 201.
constexpr int AbgleichSaetze = 201;
// The highest record any routine writes (user slot 250).
constexpr int MaxSatz = 250;

QString pfad(const AppPaths& paths);

// Record k (the empty record when the file or the record is missing); nothing when the file
// exists but cannot be read.
std::optional<KanalDiffRec> lesen(const AppPaths& paths, int k);
// Records 1 to `bis` at one read, each as lesen() gives it.
std::optional<QList<KanalDiffRec>> alleLesen(const AppPaths& paths, int bis);

// The system channel `kanal` was saved: records 1 to 201 get Systemkanal := kanal; a blank
// Schlosskanal or EKold becomes "1"; Schlossdiff and Ekeychange become "1" where the channel
// differs from the system channel, else "0". A missing file is left missing (true).
bool Abgleichen(const AppPaths& paths, int kanal, QString* fehler = nullptr);
// What Abgleichen would write, without writing it, for a save that writes the file together with
// the settings: the file's bytes in *inhalt, or nothing there when the file is missing. False
// (the reason in *fehler) when the file exists but cannot be read.
bool Abgleich(const AppPaths& paths, int kanal, std::optional<QByteArray>* inhalt, QString* fehler = nullptr);

// Lock k must be moved to the system channel at its next programming: Schlossdiff := "1".
bool RFX_Markieren(const AppPaths& paths, int schloss, QString* fehler = nullptr);

// Lock k was moved to the system channel `funkkanal` (Einstellungen::funkkanalZahl):
// Schlosskanal and Systemkanal := it in decimal, Schlossdiff := "0".
bool RFX_Kanal_Setzen(const AppPaths& paths, int schloss, int funkkanal, QString* fehler = nullptr);

// The unit of lock k was found by a radio scan on channel `kanal` while the system channel is
// `funkkanal` (Einstellungen::funkkanalZahl): Schlosskanal := kanal, Systemkanal := funkkanal,
// Schlossdiff := "1" when the two differ, else "0". The E-Key fields stay.
bool RFX_Einheit_Setzen(const AppPaths& paths, int schloss, int kanal, int funkkanal, QString* fehler = nullptr);

// The E-Key of the user in grid row `zeile` of the user window (row = user slot + 1, so record
// zeile - 1) was synchronised: EKold := the record's Systemkanal, Ekeychange := "0". The user
// window turns the key's cell black itself. Rows below 2 name no user slot: false.
bool RFX_Zuruecksetzen(const AppPaths& paths, int zeile, QString* fehler = nullptr);

// An E-Key was pasted into grid row `zeile`: Ekeychange and EKold of record zeile - 1 take the
// values the cut slot's record held (blank-padded). Only when the file exists (true otherwise).
bool RFX_EKey_Einsetzen(const AppPaths& paths, int zeile, const QByteArray& ekeychange, const QByteArray& ekold,
                        QString* fehler = nullptr);

} // namespace KanalDiffDatei
