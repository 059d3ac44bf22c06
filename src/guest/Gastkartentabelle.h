#pragma once

#include "guest/Gastoffsetdatei.h"
#include "guest/Kartenaufbau.h"

#include <QDate>
#include <QString>

#include <functional>

class AppPaths;
class GridModel;
struct Sprachtexte;

// The lock grid of the guest card window FGK60, without widgets: rows 1 to 200 are locks 1 to 200
// (record k of every per-lock file); columns 0 number, 1 name, 2 serial text, 3 the mark ("X" on
// this card, "P" on every card), and hidden: 4 offset name, 5 offset identifier, 6 door mode,
// 7 door stamp. The "P" marks are the window's working copy of the permanent selection file.
//
// A loader returns false when its file exists but cannot be read: its columns then stay as they
// are.
class Gastkartentabelle {
public:
    static constexpr int Schloesser = 200;
    static constexpr int Nummer = 0, Name = 1, Serie = 2, Marke = 3, OffsetName = 4, OffsetId = 5, Tuermodus = 6,
                         Tuerstempel = 7;

    Gastkartentabelle(GridModel& fgk60, const Sprachtexte& texte);

    // Size, widths, row heights, alignments, headers (column 3 shows the picture `kopfbild`)
    // and row numbers.
    void gridEinrichten(int kopfbild);

    // Schlossliste_Laden: name, the lock's offset (the first of `offsets` whose identifier is the
    // lock's) and the serial text, which a lock without serial groups 1 and 3 does not get.
    bool Schlossliste_Laden(const AppPaths& paths, const Gastoffsetdatei::Offsets& offsets);
    // Tuermodus_Laden: text 218, text 219 or empty, and the stamp as stored, of every lock whose
    // door-mode record carries its serial text.
    bool Tuermodus_Laden(const AppPaths& paths);
    // PermSelect_Laden: "P" on every lock whose serial text is one of the file's.
    bool PermSelect_Laden(const AppPaths& paths);
    // The serial texts of the locks marked "P", in row order: what PermSelect_Speichern stores.
    QStringList permSerien() const;
    // PermSelect_Speichern: the serial texts of the locks marked "P", in row order.
    bool PermSelect_Speichern(const AppPaths& paths, const QDate& heute, QString* fehler = nullptr) const;

    // The mark of row `zeile` one step on: empty, "X", "P", empty. True when the permanent
    // selection changed (a "P" set or taken off).
    bool markeWeiter(int zeile);
    void xMarkenLeeren();
    // The last row whose name, in capitals, contains `text` in capitals without the blanks
    // around it (an empty text: every row with a name); 0 when none does.
    int suchen(const QString& text) const;

    // Rows 1 to 200 as the card is built from them.
    QList<Kartenaufbau::Zeile> zeilen() const;

private:
    void markeSetzen(int zeile, const QString& marke);
    // Records 1 to 200 of a per-lock file, each with its lock number; nothing without the file,
    // false when it cannot be read.
    bool jederSatz(const AppPaths& paths, const char* name, int laenge,
                   const std::function<void(int, const QByteArray&)>& satz);

    GridModel& m_g;
    const Sprachtexte& m_texte;
};
