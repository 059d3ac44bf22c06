#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class AppPaths;
class GridModel;
struct PortZustand;
struct Schreibfehler;
struct Stationszustand;

// The radio station that serves each lock (columns 13 and 14 of the lock grid) and its file
// LOCKCLASSCOMX.CMB. The stations offered are records 1 to 19 of the station list
// COMSETUPADAPTER.ADP, which the port window keeps; the lock table never writes it. On loading,
// each lock's station name shows whether the last station scan found that station: dark red on
// white when not, navy on white when it was found under that name, navy on light yellow when it
// was found under another name.
class Stationszuordnung {
public:
    // An item of the station list List2 and the station record it shows.
    struct Wahl {
        QString text;
        int satz = 0;
    };
    // A station record's Serial (16 characters) and Name (20 characters) as stored.
    struct Station {
        QByteArray Serial;
        QByteArray Name;
    };

    Stationszuordnung(GridModel& grid, const AppPaths& paths, const Stationszustand& stationen, const PortZustand& ports);

    // Stationsliste_laden: one item per record 1 to 19 with a name: " - " for the enrollment
    // station (a name beginning "REVEZIRIVO1"), else "name [serial]". Empty without the file.
    QList<Wahl> Stationsliste_laden() const;
    // Station_lesen: record `satz` of the station list; nothing when the file or record cannot
    // be read.
    static std::optional<Station> Station_lesen(const AppPaths& paths, int satz);

    // Columns 13 and 14 from the assignment file, coloured by the station table; emptied for
    // locks without serial. A missing file reads as blank records.
    void StationZuordnung_laden();
    // Records 1 to 200: name cut to 16, serial, the lock's serial parts; 48 blanks for a lock
    // without serial.
    void StationZuordnung_speichern(Schreibfehler& fehler) const;
    // One lock's record and row k, as the loader and the writer take and give them.
    void StationZuordnung_satzLaden(int k, const QByteArray& satz) const;
    QByteArray StationZuordnung_satz(int k) const;

    // The choice of List2 for lock row `zeile` (nullptr: no item selected). " - " blanks only
    // the serial cell; a station record that cannot be read empties both cells.
    void waehlen(int zeile, const Wahl* wahl) const;

private:
    GridModel& m_g;
    const AppPaths& m_paths;
    const Stationszustand& m_stationen;
    const PortZustand& m_ports;
};
