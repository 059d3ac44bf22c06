#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class AppPaths;
class GridModel;
struct Sprachtexte;

// The holiday grid of the two calendar windows, without widgets: F3 keeps the single periods
// (records 1-20 of the holiday file, dates "dd.mm.yyyy", a type per row), F10 the permanent
// ones (records 22-41, "dd.mm. - -", always the permanent type). Row k of the grid (1-20) is
// the k-th record of the window's range; column 1 the start, 2 the end, 3 the type text.
class Kalendertabelle {
public:
    enum class Art { Einzel, Perm };
    static constexpr int Zeilen = 20;
    static constexpr int Von = 1, Bis = 2, Typ = 3;

    Kalendertabelle(GridModel& grid, Art art, const Sprachtexte& texte);

    Art art() const { return m_art; }
    static QString pfad(const AppPaths& paths);
    // A missing holiday file is created, empty (as the single-holiday window always did when it
    // was set up). False, with the reason in *fehler, when it cannot be written.
    static bool dateiAnlegen(const AppPaths& paths, QString* fehler = nullptr);

    // Rows, columns, widths, header texts and the numbers 1-20.
    void einrichten();

    // Feiertage_Laden. F3 creates a missing holiday file, empty (when that fails, the reason goes
    // to *nichtAngelegt); F10 leaves it missing and its grid empty. A record whose start is blank
    // (or never written) leaves its row empty.
    void laden(const AppPaths& paths, QString* nichtAngelegt = nullptr);

    // The first row (1-20) that holds a start but no end date, or an end but no start: a row
    // half entered, which the save would write as a free record; 0 when there is none.
    int unvollstaendigeZeile() const;

    // Feiertage_Speichern: rows sorted by their start text (without regard to case, empty rows
    // last) and numbered again, then written to the window's range; a row without start, end or
    // type is written as a free record. The other range of the file is kept byte for byte.
    bool speichern(const AppPaths& paths, QString* fehler = nullptr);
    // The records of the window's range as the save would write them now, the grid left as it is.
    // A row half entered (see unvollstaendigeZeile), which the window does not save, gives the
    // record of what it holds: the window holds something its range does not.
    QList<QByteArray> saetze() const;

    // The export: the header (texts 6 and 7), then start and end of rows 1-20.
    QByteArray csv() const;

    // Columns 1-3 of rows von..bis (in either order) emptied.
    void zeilenLeeren(int von, int bis);

    // What a date picked in the calendar becomes in a cell.
    QString zellText(const QDate& datum) const;
    // The date a start or end cell stands for: F3 its date; F10 the next day on or after `heute`
    // with that day and month (how the calendar offers it). Nothing for an empty or unreadable cell.
    std::optional<QDate> zellDatum(int row, int col, const QDate& heute) const;
    // False when `datum` cannot go into (row, col): an end before the row's start, or a start
    // after the row's end.
    bool datumPasst(int row, int col, const QDate& datum, const QDate& heute) const;
    // Puts the date into the cell; F3 gives an empty type cell the single type, F10 always sets
    // the permanent type.
    void datumEintragen(int row, int col, const QDate& datum);
    // F3's toggle of a type cell that holds text: single becomes permanent, anything else single.
    void typUmschalten(int row);

private:
    int ersterSatz() const;
    // Row r as its record: a free one unless it holds start, end and type (with `halb`, also when
    // it holds one date).
    QByteArray satz(int r, bool halb) const;

    GridModel& m_grid;
    Art m_art;
    const Sprachtexte& m_texte;
};
