/*
 * Converts between the 15-byte record and its five three-byte fields, and provides the padding,
 * blank test and trimming that the channel file code uses to compare and write fields.
 */
#include "link/stations/KanalDiffRec.h"

KanalDiffRec KanalDiffRec::leererSatz()
{
    return aus(QByteArray(Laenge, ' '));
}

KanalDiffRec KanalDiffRec::aus(const QByteArray& satz)
{
    QByteArray s = satz.left(Laenge);
    // A short record is filled with zero bytes, not blanks, so its missing fields read as never
    // written.
    s.append(QByteArray(Laenge - s.size(), '\0'));
    KanalDiffRec r;
    r.Schlosskanal = s.mid(0, Feldbreite);
    r.EKold = s.mid(3, Feldbreite);
    r.Systemkanal = s.mid(6, Feldbreite);
    r.Schlossdiff = s.mid(9, Feldbreite);
    r.Ekeychange = s.mid(12, Feldbreite);
    return r;
}

QByteArray KanalDiffRec::satz() const
{
    return Schlosskanal + EKold + Systemkanal + Schlossdiff + Ekeychange;
}

QByteArray KanalDiffRec::feld(const QByteArray& wert)
{
    QByteArray f = wert.left(Feldbreite);
    f.append(QByteArray(Feldbreite - f.size(), ' '));
    return f;
}

bool KanalDiffRec::leer(const QByteArray& feld)
{
    for (char c : feld)
        if (c != ' ')
            return false;
    return true;
}

QByteArray KanalDiffRec::getrimmt(const QByteArray& feld)
{
    qsizetype a = 0;
    qsizetype e = feld.size();
    // Only blanks are trimmed: a field of blank, "5", zero byte gives "5" followed by the zero
    // byte.
    while (a < e && feld[a] == ' ')
        ++a;
    while (e > a && feld[e - 1] == ' ')
        --e;
    return feld.mid(a, e - a);
}
