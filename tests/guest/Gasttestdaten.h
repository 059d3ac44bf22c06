#pragma once

// What the guest tests share: screen texts "T<n>" with the day texts of a German installation,
// and the records and lines of the guest files.

#include "common/Kontext.h"

#include <QByteArray>
#include <QList>

inline void gastTexte(Kontext& k)
{
    for (int n = 1; n < Sprachtexte::Anzahl; ++n)
        k.texte.text[size_t(n)] = QStringLiteral("T%1").arg(n);
    k.texte.text[2] = QStringLiteral("OFF");
    const char* tage[] = {"Montag",  "Dienstag", "Mittwoch",         "Donnerstag",        "Freitag",
                          "Samstag", "Sonntag",  "Montag - Freitag", "Samstag - Sonntag", "Montag - Sonntag"};
    for (int i = 0; i < 10; ++i)
        k.texte.text[size_t(95 + i)] = QString::fromUtf8(tage[i]);
    k.texte.WochentagText[0] = k.texte[2];
    for (int c = 1; c <= 10; ++c)
        k.texte.WochentagText[size_t(c)] = k.texte[94 + c];
}

// An offset record: name 20, time 5, reference 5, identifier 8, each blank-padded.
inline QByteArray gastOffset(const QByteArray& name, const QByteArray& zeit, const QByteArray& bezug, const QByteArray& id)
{
    return name.leftJustified(20, ' ', true) + zeit.leftJustified(5, ' ', true) + bezug.leftJustified(5, ' ', true) +
           id.leftJustified(8, ' ', true);
}

// The offset file a first start writes.
inline QByteArray vorgabeOffsets()
{
    QByteArray s;
    for (char k = '1'; k <= '4'; ++k)
        s += gastOffset("OFF", "00:00", "00:00", QByteArray("OFST0x0") + k);
    return s;
}

// Lines, each ended by CR LF.
inline QByteArray zeilen(const QList<QByteArray>& l)
{
    QByteArray s;
    for (const QByteArray& z : l)
        s += z + "\r\n";
    return s;
}
