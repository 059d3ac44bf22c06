/*
 * Turns the bytes of the station's key answers into the texts the header describes, through one
 * helper that differs per text only in byte range and separator.
 */
#include "users/Schluesseltexte.h"

namespace Schluesseltexte {

namespace {

QString werte(const Puffer& rx, int von, int bis, const QString& trenner)
{
    QString t;
    // Both bounds are inclusive: bytes 14..17 give four values, so an E-Key ID is built as four
    // numbers each followed by " : ".
    for (int i = von; i <= bis; ++i)
        t += QString::number(rx[size_t(i)]) + trenner;
    return t;
}

const QString EKeyTrenner = QStringLiteral(" : ");
const QString TransponderTrenner = QStringLiteral(":");

} // namespace

QString ekeyId(const Puffer& rx)
{
    return werte(rx, 14, 17, EKeyTrenner);
}

QString ekeyDaten(const Puffer& rx)
{
    return werte(rx, 18, 33, EKeyTrenner);
}

QString transponderId(const Puffer& rx)
{
    return QLatin1Char('#') + QString::number(rx[3]) + QStringLiteral("-ID#") + werte(rx, 4, 13, TransponderTrenner);
}

QString transponderDaten(const Puffer& rx)
{
    return werte(rx, 14, 29, TransponderTrenner);
}

} // namespace Schluesseltexte
