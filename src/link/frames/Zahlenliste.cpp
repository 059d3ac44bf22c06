/*
 * Reads decimal byte values from key and template texts. byteWert checks a single item, and lesen
 * applies it to every item of a colon-separated text.
 */
#include "link/frames/Zahlenliste.h"

#include <QList>

#include <vector>

namespace Zahlenliste {

std::optional<quint8> byteWert(const QByteArray& text)
{
    const QByteArray t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
        // Checked after each digit, so a long run of digits cannot overflow v; "256" fails at its
        // third digit.
        if (v > 255)
            return std::nullopt;
    }
    return quint8(v);
}

bool lesen(const QByteArray& text, quint8* werte, int anzahl)
{
    // split keeps empty items: "1::2" has three items and fails on the empty one, and a trailing
    // ":" adds one more.
    const QList<QByteArray> teile = text.split(':');
    if (teile.size() != anzahl)
        return false;
    // Values are collected first so that a bad item late in the text leaves werte unchanged.
    std::vector<quint8> gelesen;
    gelesen.reserve(size_t(anzahl));
    for (const QByteArray& t : teile) {
        const auto w = byteWert(t);
        if (!w)
            return false;
        gelesen.push_back(*w);
    }
    std::copy(gelesen.begin(), gelesen.end(), werte);
    return true;
}

} // namespace Zahlenliste
