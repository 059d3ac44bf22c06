/*
 * Cuts leading or trailing blanks by counting them with an index and returning the rest, so tabs
 * stay.
 */
#include "common/Leerzeichen.h"

namespace Leerzeichen {

QString rechts(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.left(n);
}

QString links(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return text.mid(i);
}

} // namespace Leerzeichen
