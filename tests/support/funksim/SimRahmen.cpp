/*
 * Decodes the PC's unstuffed station frames. ausRoh first checks the size against LEN and the
 * checksum. It then splits the frame as a short station command or a long-header frame and checks
 * that header. Last, it checks LEN against the table of lengths per command code. Each stage stops
 * at its first fault, so fehler names a single problem. kaputt gives the broken form, with LEN and
 * code taken from positions 1 and 2 where present.
 */
#include "support/funksim/SimRahmen.h"

#include "support/funksim/SimCodec.h"

#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace {

// The LEN each command of the PC has (long-header codes, then the short station frames).
struct Laenge {
    int code;
    std::initializer_list<int> len;
};
// A command may allow several LEN values, and a code not listed is an unknown command. Code 111
// has one entry whose values cover both forms that kurzerBefehl tells apart.
const Laenge laengen[] = {
    {3, {13}},  {4, {18, 20}}, {5, {13}},  {7, {16}},        {8, {13}},        {9, {16}},  {10, {13}},
    {11, {29}}, {13, {31}},    {14, {23, 43}}, {18, {25}},   {21, {13}},       {23, {14}}, {25, {53, 54}},
    {27, {53, 54}}, {31, {56}}, {33, {56}}, {35, {14}},      {37, {14}},       {39, {14}}, {40, {14}},
    {41, {14}}, {47, {14}},    {50, {14}}, {51, {18}},       {55, {18}},       {59, {17}}, {61, {17}},
    {64, {60}}, {67, {29, 32}}, {72, {29}}, {73, {17}},      {74, {55}},       {75, {13}}, {102, {14}},
    {103, {15}}, {112, {14}},  {161, {13}}, {163, {13}},     {254, {20}},
    {107, {14}}, {108, {14}},  {109, {24}},
    // 111: the short channel select (14), or a part of a guest card (4c + 16, at most 60).
    {111, {14, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56, 60}},
};

const Laenge* laengeVon(int code)
{
    for (const Laenge& l : laengen)
        if (l.code == code)
            return &l;
    return nullptr;
}

SimAdresse adresseAb(const QByteArray& roh, int von)
{
    SimAdresse a{};
    for (int i = 0; i < 4; ++i)
        a[i] = von + i < roh.size() ? quint8(roh[von + i]) : 0;
    return a;
}

} // namespace

bool SimRahmen::kurzerBefehl(int code, int len)
{
    return code == 107 || code == 108 || code == 109 || (code == 111 && len == 14);
}

SimRahmen SimRahmen::kaputt(const QByteArray& roh, const QString& fehler)
{
    SimRahmen r;
    r.roh = roh;
    r.len = roh.size() > 1 ? quint8(roh[1]) : 0;
    r.code = roh.size() > 2 ? quint8(roh[2]) : -1;
    r.fehler = fehler;
    return r;
}

SimRahmen SimRahmen::ausRoh(const QByteArray& roh)
{
    SimRahmen r = kaputt(roh, {});
    const int len = r.len;
    // The frame holds positions 0..LEN+1, so LEN 13 needs 15 bytes.
    if (roh.size() != len + 2) {
        r.fehler = QStringLiteral("length %1 does not match LEN %2").arg(roh.size()).arg(len);
        return r;
    }
    // The checksum at LEN+1 covers positions 0..LEN.
    if (SimCodec::pruefsumme(roh, 0, len) != quint8(roh[len + 1])) {
        r.fehler = QStringLiteral("checksum");
        return r;
    }
    r.kurz = kurzerBefehl(r.code, len);
    if (r.kurz) {
        // For 107 with LEN 14 the payload is positions 3..14 (12 bytes) and the address sits at
        // 4..7; 111 carries it at 5..8.
        r.nutzdaten = roh.mid(3, len - 2);
        if (r.code == 107)
            r.ziel = adresseAb(roh, 4);
        else if (r.code == 111)
            r.ziel = adresseAb(roh, 5);
    } else if (len >= 13) {
        r.ziel = adresseAb(roh, 3);
        r.kennung = r.at(7);
        r.adressmodus = r.at(8);
        r.nutzdaten = roh.mid(14, len - 13);
        // Header mark 195 is tied both ways to part 2 of command 67, the frame with 2 at position
        // 15.
        const bool schluesselTeil2 = r.code == 67 && len >= 15 && r.at(15) == 2;
        if (r.at(9) != 0x33 || r.at(10) != 0x88 || r.at(11) != 1 || r.at(12) != 0 || r.at(13) != 0)
            r.fehler = QStringLiteral("header bytes 9..13 are not 33 88 01 00 00");
        else if (r.adressmodus > 2)
            r.fehler = QStringLiteral("address mode %1").arg(r.adressmodus);
        else if (r.kennung != 17 && r.kennung != 195)
            r.fehler = QStringLiteral("header mark %1").arg(r.kennung);
        else if (r.kennung == 195 && !schluesselTeil2)
            r.fehler = QStringLiteral("header mark 195 outside part 2 of command 67");
        else if (schluesselTeil2 && r.kennung != 195)
            r.fehler = QStringLiteral("part 2 of command 67 without header mark 195");
    }
    if (!r.fehler.isEmpty())
        return r;
    // Short frames are checked here too. Example: command 4 allows LEN 18 or 20, so LEN 19 gives
    // "LEN 19 is not that of command 4".
    const Laenge* l = laengeVon(r.code);
    if (!l)
        r.fehler = QStringLiteral("unknown command");
    else if (std::find(l->len.begin(), l->len.end(), len) == l->len.end())
        r.fehler = QStringLiteral("LEN %1 is not that of command %2").arg(len).arg(r.code);
    return r;
}

QString SimRahmen::text() const
{
    QStringList daten;
    for (char c : nutzdaten)
        daten.append(QStringLiteral("%1").arg(quint8(c), 2, 16, QLatin1Char('0')).toUpper());
    QString s = QStringLiteral("%1 -> %2 [%3]").arg(code).arg(simAdresseText(ziel), daten.join(QLatin1Char(' ')));
    if (kurz)
        s += QStringLiteral(" short");
    if (!fehler.isEmpty())
        s += QStringLiteral(" FAULT: ") + fehler;
    if (!abgewiesen.isEmpty())
        s += QStringLiteral(" REFUSED: ") + abgewiesen;
    return s;
}
