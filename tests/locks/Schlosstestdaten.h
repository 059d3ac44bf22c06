#pragma once

// What the lock table tests share: screen texts "T<n>" with the unit kinds and door modes as an
// installation has them, records built from blank-padded fields, reading a file's records, and
// the rows a radio scan for units fills.

#include "common/Kontext.h"
#include "link/transfer/EinheitTabelle.h"

#include <QByteArray>

#include <array>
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

// Row k of a radio scan's unit table (channel k + 1) as the scans fill it: address, signal value,
// type code, state.
inline void scanZeile(EinheitTabelle& t, int k, std::array<quint8, 4> adresse, qint8 signal, quint8 typ, quint8 zustand)
{
    auto& z = t.Einheit_Tabelle[size_t(k)];
    for (int i = 0; i < 4; ++i)
        z[size_t(i)] = adresse[size_t(i)];
    z[EinheitTabelle::Pegel] = quint8(signal);
    z[EinheitTabelle::Typ] = typ;
    z[EinheitTabelle::Kanal] = quint8(k);
    z[EinheitTabelle::Zustand] = zustand;
}
