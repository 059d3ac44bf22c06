/*
 * Formats a four-byte address as uppercase two-digit hex groups joined by dots, first byte first.
 */
#include "support/funksim/SimAdresse.h"

QString simAdresseText(const SimAdresse& a)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a[0], 2, 16, QLatin1Char('0'))
        .arg(a[1], 2, 16, QLatin1Char('0'))
        .arg(a[2], 2, 16, QLatin1Char('0'))
        .arg(a[3], 2, 16, QLatin1Char('0'))
        .toUpper();
}
