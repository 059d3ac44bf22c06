#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

struct Stationszustand;
struct PortZustand;

// The radio station that serves a lock, found in the station table of the last scan: by the
// transfer list when a lock's job starts (its port), and by the admin-code window (its list of
// stations, the station chosen there with its port and radio key). Station serials are compared
// without the blanks around them and up to their first NUL; the first matching row counts.
namespace Stationswahl {

constexpr int KeinPort = 255;

// Schloss_Port_Suchen with several stations ("SET"): the port of the station whose serial is
// `serial` among the rows 0 to PortKandidaten_Anzahl (at most 20), KeinPort when none matches.
// A port text that is no number gives 0.
int portVonStation(const QString& serial, const Stationszustand& s, const PortZustand& p);

// Where the last scan found exactly one station (Stationen_Anzahl 1), every lock is served by it,
// whatever station the lock is assigned (the lock table offers no choice then): its serial, from
// the first row up to PortKandidaten_Anzahl that holds a station other than the desk station.
// Nothing with none or several stations: then each lock's own assignment counts.
std::optional<QString> einzigeStation(const Stationszustand& s, const PortZustand& p);
// The row of that station in StationTab.
std::optional<int> einzigeStationZeile(const Stationszustand& s, const PortZustand& p);

// A COM port the transfer list may open: 1 to 16.
inline bool portGueltig(int port) { return port >= 1 && port <= 16; }

// Stationsliste_Laden: the admin-code window's list, one item per row 0 to PortKandidaten_Anzahl - 1:
// opened from the lock table (`fuerSchloesser` false) the programming stations (names beginning
// "VODAREVOVIV"), from the transfer list every station but the desk station ("REVEZIRIVO1"). An
// item reads: the name up to its first NUL, " [", the serial, "]". The selection: the item of
// `stationSN` when it is listed, else the last programming station, else the first item; -1 for
// an empty list.
struct Liste {
    QList<QString> eintraege;
    int auswahl = -1;
};
Liste Stationsliste_Laden(bool fuerSchloesser, const QString& stationSN, const Stationszustand& s,
                          const PortZustand& p);

// The station an item of the list names (the serial between "[" and "]", blanks dropped; none
// without "["), looked up in rows 0 to 20: its port (1 to 16; nothing for another port text)
// and radio key. Nothing when no row has that serial.
struct Station {
    QString serial;
    std::optional<int> port;
    std::array<quint8, 16> schluessel{};
};
QString serialAusEintrag(const QString& eintrag);
std::optional<Station> stationAusEintrag(const QString& eintrag, const Stationszustand& s);
// Station_Finden: the station whose serial is `serial` (without the blanks around it), as above.
std::optional<Station> stationMitSerial(const QString& serial, const Stationszustand& s);

} // namespace Stationswahl
