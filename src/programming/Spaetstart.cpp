/*
 * Turns the picked start date, hour and minute into a QDateTime, a summary line and the countdown
 * lines. Both restMinuten and zeilen cut the seconds off now before they count, so the countdown
 * steps at minute boundaries.
 */
#include "programming/Spaetstart.h"

#include "common/Sprachtexte.h"

namespace {

const QString DatumFormat = QStringLiteral("dd.MM.yyyy");

QString zweistellig(qint64 n)
{
    // Pads to at least two digits, so 7 gives "07"; a value above 99, such as 125, keeps all its
    // digits.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

void Spaetstart::voreinstellen(const QDateTime& jetzt)
{
    Start_Datum = jetzt.date();
    Start_Stunde = jetzt.time().hour();
    Start_Minute = jetzt.time().minute();
}

QDateTime Spaetstart::start() const
{
    return QDateTime(Start_Datum, QTime(Start_Stunde, Start_Minute));
}

QString Spaetstart::zusammenfassung() const
{
    return Start_Datum.toString(DatumFormat) + QStringLiteral(" / ") + zweistellig(Start_Stunde) + QLatin1Char(':') +
           zweistellig(Start_Minute);
}

qint64 Spaetstart::restMinuten(const QDateTime& jetzt) const
{
    // Drops the seconds: at 12:00:40 the count starts from 12:00:00, so a start at 13:30 is 5400
    // s, or 90 minutes, away.
    const QDateTime minute(jetzt.date(), QTime(jetzt.time().hour(), jetzt.time().minute()));
    return minute.secsTo(start()) / 60;
}

Spaetstart::Zeilen Spaetstart::zeilen(const QDateTime& jetzt, const Sprachtexte& texte) const
{
    // A start already passed shows "[ 00 : 00 ]" rather than a negative time; 125 minutes left
    // shows "[ 02 : 05 ]".
    const qint64 rest = qMax<qint64>(restMinuten(jetzt), 0);
    Zeilen z;
    z.start = texte[270] + QStringLiteral("  ") + start().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    z.jetzt = texte[271] + QStringLiteral("  ") + jetzt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    z.rest = texte[272] + QStringLiteral("  [ ") + zweistellig(rest / 60) + QStringLiteral(" : ") +
             zweistellig(rest % 60) + QStringLiteral(" ]  hh:mm");
    return z;
}
