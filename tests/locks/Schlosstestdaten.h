#pragma once

// What the lock table tests share: screen texts "T<n>" with the unit kinds and door modes as an
// installation has them, records built from blank-padded fields, and reading a file's records.

#include "common/Kontext.h"

#include <QByteArray>

#include <initializer_list>
#include <utility>

inline void schlossTexte(Kontext& k)
{
    for (int n = 1; n < Sprachtexte::Anzahl; ++n)
        k.texte.text[size_t(n)] = QStringLiteral("T%1").arg(n);
    k.texte.text[157] = QStringLiteral("  TA Tastatur");
    k.texte.text[158] = QStringLiteral("Funkmodul");
    k.texte.text[159] = QStringLiteral("STE Steuerung");
    k.texte.text[218] = QStringLiteral("Modus AA");
    k.texte.text[219] = QStringLiteral("Modus BB");
}

// A record from its fields, each padded with blanks (or cut) to its width.
inline QByteArray felder(std::initializer_list<std::pair<QByteArray, int>> liste)
{
    QByteArray s;
    for (const auto& [text, breite] : liste)
        s += text.leftJustified(breite, ' ', true);
    return s;
}

// Record k (1-based) of a file's bytes.
inline QByteArray satzAus(const QByteArray& datei, int laenge, int k)
{
    return datei.mid((k - 1) * laenge, laenge);
}

// A lock-list record: name (NUL-padded when not empty), offset id, serial groups, options.
inline QByteArray tuer(const QByteArray& name, const QByteArray& offset, const QByteArray& sn, const QByteArray& opt)
{
    const QByteArray n = name.isEmpty() ? QByteArray(20, ' ') : name.leftJustified(20, '\0', true);
    return n + offset.leftJustified(8, ' ') + sn.leftJustified(12, ' ') + opt.leftJustified(5, ' ');
}

// A whole file as the program writes it: the records given, then `fuell` up to `anzahl` records
// (the lock list and the other per-lock files hold 200, the lock time groups 8, the guest offsets
// 4, the station list 20).
inline QByteArray aufgefuellt(const QByteArray& saetze, int laenge, int anzahl = 200, char fuell = ' ')
{
    return saetze + QByteArray(qMax(0, anzahl * laenge - int(saetze.size())), fuell);
}
