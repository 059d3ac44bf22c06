/*
 * Small helpers for the windows: a file check, key-code filters for digit and name fields, copying
 * bytes up to a NUL, building and formatting dates from three text fields, a serial-number range
 * test, base conversion and bounded shifts on 16-bit values. Failure comes back as an empty
 * optional, an empty string, "Error" or key code 0. The two date-text functions also show a
 * warning through the given Dialogs.
 */
#include "common/Hilfsroutinen.h"

#include "common/Dialogs.h"
#include "common/Seriennummerbereiche.h"
#include "common/Sprachtexte.h"

#include <QDate>
#include <QFileInfo>

#include <cmath>

namespace Hilfsroutinen {

// An empty path, a missing entry, a directory, or a file whose name starts with a dot all count as
// absent.
bool Datei_Existiert(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    if (!fi.exists() || !fi.isFile())
        return false;
    return !fi.fileName().startsWith(QLatin1Char('.'));
}

// Lets through Backspace 8, Esc 27, the digits and 127. Any other code is set to 0 in place, so
// the caller's key is swallowed, and that same value is returned.
int Ziffern_Filter(int& keyCode)
{
    const int c = keyCode;
    const bool passes = c == 8 || c == 27 || (c >= '0' && c <= '9') || c == 127;
    if (!passes)
        keyCode = 0;
    return keyCode;
}

// Besides letters, digits, space, 8 and 127, it passes seven single Latin-1 codes above 127.
int Namen_Filter(int& keyCode)
{
    const int c = keyCode;
    const bool passes = c == 8 || c == 32 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                        (c >= 'a' && c <= 'z') || c == 127 || c == 196 || c == 214 || c == 220 || c == 223 ||
                        c == 228 || c == 246 || c == 252;
    if (!passes)
        keyCode = 0;
    return keyCode;
}

QString Namen_Filtern(const QString& name)
{
    QString out;
    for (const QChar ch : name) {
        // Characters beyond Latin-1 become 0 and are dropped. 8 and 127 pass the key filter but
        // are still dropped here, as they are editing keys and not name characters.
        int code = ch.unicode() < 256 ? ch.unicode() : 0;
        if (code != 8 && code != 127 && Namen_Filter(code) != 0)
            out.append(ch);
    }
    return out;
}

QByteArray Bis_Null_Kopieren(const QByteArray& text, int max)
{
    // Copies at most max-1 bytes, and at least 1 when max is 1 or less. For example, max 5 on
    // "ABCDEFG" gives "ABCD".
    const qsizetype limit = max <= 1 ? 1 : max - 1;
    QByteArray out;
    for (qsizetype i = 0; i < text.size() && i < limit; ++i) {
        if (text[i] == '\0')
            break;
        out.append(text[i]);
    }
    return out;
}

namespace {

std::optional<long long> decimal(const QString& s)
{
    const QString t = s.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        i = 1;
    }
    if (i >= t.size())
        return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < QLatin1Char('0') || t[i] > QLatin1Char('9'))
            return std::nullopt;
        // Rejects a number before it grows past about 10^10, so the month and day arithmetic in
        // datumBilden cannot overflow.
        if (v > 1'000'000'000LL)
            return std::nullopt;
        v = v * 10 + (t[i].unicode() - '0');
    }
    return negative ? -v : v;
}

} // namespace

std::optional<QDate> datumBilden(const QString& day, const QString& month, const QString& year)
{
    const auto d = decimal(day), m = decimal(month), y = decimal(year);
    if (!d || !m || !y || *y > 9999)
        return std::nullopt;
    // Month and year first (months beyond 12 or below 1 carry), then the day from the 1st.
    long long months = *y * 12 + (*m - 1);
    // Rounds down for negative totals, so mm stays in 1..12. For example, year 2023 with month 13
    // gives months 24288, so yy is 2024 and mm is 1.
    long long yy = months >= 0 ? months / 12 : -((-months + 11) / 12);
    long long mm = months - yy * 12 + 1;
    if (yy < 1 || yy > 9999)
        return std::nullopt;
    const QDate first(int(yy), int(mm), 1);
    // Day 0 gives the last day of the previous month, and day 32 of January gives 1 February.
    const QDate date = first.addDays(*d - 1);
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    return date;
}

QString Datum_Text(const QString& day, const QString& month, const QString& year, Dialogs& dialogs,
                   const Sprachtexte& texte)
{
    const auto date = datumBilden(day, month, year);
    if (!date) {
        dialogs.warning(Titel::Programm, texte[170]);
        return {};
    }
    return date->toString(QStringLiteral("dd.MM.yyyy"));
}

QString DatumZeit_Text(const QString& day, const QString& month, const QString& year, Dialogs& dialogs)
{
    const auto date = datumBilden(day, month, year);
    if (!date) {
        dialogs.warning(Titel::Programm, QStringLiteral("ERROR"));
        return {};
    }
    return date->toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" 00:00:00");
}

uint8_t SN_Bereich_Pruefen(uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, int kind)
{
    // b1 is the most significant byte of the serial number.
    const uint32_t sn = uint32_t(b1) << 24 | uint32_t(b2) << 16 | uint32_t(b3) << 8 | b4;
    switch (kind) {
    case 0: return Seriennummerbereiche::Sechsstellig(sn) ? 1 : 0;
    case 1: return Seriennummerbereiche::Gateway(sn) ? 1 : 0;
    default: return 0;
    }
}

QString Basis_Umrechnen(const QString& digits, int from, int to)
{
    const QString error = QStringLiteral("Error");
    if (digits.isEmpty() || from < 2 || from > 36 || to < 2 || to > 36)
        return error;
    const QString up = digits.toUpper();
    double total = 0;
    for (QChar ch : up) {
        int v;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            v = ch.unicode() - '0';
        else if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            v = ch.unicode() - 'A' + 10;
        else
            return error;
        if (v >= from)
            return error;
        total = total * from + v;
    }
    if (!std::isfinite(total))
        return error;
    QString out;
    do {
        // Takes the remainder by floor so it stays in 0..to-1. "FF" from 16 to 2 gives "11111111";
        // an input of zero still yields "0" because the loop runs once.
        const double r = total - to * std::floor(total / to);
        total = (total - r) / to;
        const int d = int(r);
        out.prepend(d < 10 ? QChar('0' + d) : QChar('A' + d - 10));
    } while (total > 0);
    return out;
}

std::optional<int16_t> Shift_Links(int value, int n)
{
    if (n < 0 || n > 15)
        return std::nullopt;
    // Multiplies instead of shifting, so negative values work and overflow can be seen. Results
    // outside int16 give nullopt, e.g. 1 shifted by 15 is 32768 and fails.
    const long long r = static_cast<long long>(value) * (1LL << n);
    if (r < INT16_MIN || r > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(r);
}

std::optional<int16_t> Shift_Rechts(int value, int n)
{
    if (n < 0 || n > 30 || value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    // Division rounds toward zero, so -1 shifted right by 1 gives 0, not the -1 an arithmetic
    // shift would give.
    return static_cast<int16_t>(value / (1 << n));
}

} // namespace Hilfsroutinen
