#include "common/Speichergrund.h"

#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"

namespace Speichergrund {

namespace {

// A mark: a character of Unicode's private use area, the line's number, and a second one. No
// system message and no path the program shows holds them.
constexpr QChar Anfang(0xE000);
constexpr QChar Ende(0xE001);

QString marke(int zeile)
{
    return Anfang + QString::number(zeile) + Ende;
}

QString eingebaut(int zeile)
{
    if (zeile == ZusatzTexte::DateiUnlesbarGrund)
        return QStringLiteral("the file cannot be read, so it was left as it is");
    return {};
}

} // namespace

QString unlesbar()
{
    return marke(ZusatzTexte::DateiUnlesbarGrund);
}

QString text(const Sprachtexte& texte, const QString& grund)
{
    QString out;
    qsizetype i = 0;
    while (i < grund.size()) {
        const qsizetype a = grund.indexOf(Anfang, i);
        const qsizetype e = a < 0 ? -1 : grund.indexOf(Ende, a + 1);
        if (e < 0) {
            out += grund.mid(i);
            break;
        }
        out += grund.mid(i, a - i);
        bool zahl = false;
        const int zeile = grund.mid(a + 1, e - a - 1).toInt(&zahl);
        if (zahl)
            out += texte.oder(zeile, eingebaut(zeile));
        i = e + 1;
    }
    return out;
}

} // namespace Speichergrund
