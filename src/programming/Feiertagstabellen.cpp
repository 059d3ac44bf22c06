#include "programming/Feiertagstabellen.h"

#include "common/RecordFile.h"
#include "timeprog/FeiertagEintrag.h"

#include <QDate>

#include <optional>

namespace Feiertagstabellen {

namespace {

namespace F = FeiertagEintrag;

constexpr int Eintraege = F::Zeilen; // entries 0 to 19 of each table are sent

bool belegt(const QByteArray& satz)
{
    const char perm = satz.size() > F::Perm ? satz[F::Perm] : '\0';
    return perm == '0' || perm == '1';
}

// The number of `breite` digits at `ab`; nothing when one of them is no digit.
std::optional<int> ziffern(const QByteArray& text, int ab, int breite)
{
    if (text.size() < ab + breite)
        return std::nullopt;
    int wert = 0;
    for (int i = ab; i < ab + breite; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return std::nullopt;
        wert = wert * 10 + (c - '0');
    }
    return wert;
}

// "dd.mm.yyyy" as a date that exists.
std::optional<QDate> datum(const QByteArray& text)
{
    const auto t = ziffern(text, 0, 2), m = ziffern(text, 3, 2), j = ziffern(text, 6, 4);
    if (!t || !m || !j)
        return std::nullopt;
    const QDate d(*j, *m, *t);
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Day and month of "dd.mm. - -": a day that some year has (29 February included).
struct TagMonat {
    int tag = 0;
    int monat = 0;
    bool operator<(const TagMonat& o) const { return monat != o.monat ? monat < o.monat : tag < o.tag; }
};

std::optional<TagMonat> tagMonat(const QByteArray& text)
{
    const auto t = ziffern(text, 0, 2), m = ziffern(text, 3, 2);
    if (!t || !m || !QDate(2000, *m, *t).isValid())
        return std::nullopt;
    return TagMonat{*t, *m};
}

// The day in `jahr`; 29 February of a year without one is 1 March.
QDate imJahr(const TagMonat& tm, int jahr)
{
    const QDate d(jahr, tm.monat, tm.tag);
    return d.isValid() ? d : QDate(jahr, 3, 1);
}

// The day after: 1 March after 29 February, in every year.
QDate tagNach(const TagMonat& tm, int jahr)
{
    const QDate d(jahr, tm.monat, tm.tag);
    return d.isValid() ? d.addDays(1) : QDate(jahr, 3, 1);
}

quint8 zweistellig(int jahr)
{
    return quint8(jahr % 100);
}

FeiertagBytes periode(const QDate& von, const QDate& nach)
{
    return {quint8(von.day()), quint8(von.month()), zweistellig(von.year()),
            quint8(nach.day()), quint8(nach.month()), zweistellig(nach.year())};
}

QByteArray von(const QByteArray& satz)
{
    return Field::raw(satz, F::Von, F::Von_Breite);
}

QByteArray bis(const QByteArray& satz)
{
    return Field::raw(satz, F::Bis, F::Bis_Breite);
}

} // namespace

Ergebnis fuellen(const QList<QByteArray>& saetze, bool ohnePerm, int jahr)
{
    Ergebnis e;
    auto satz = [&](int k) { return k - 1 < saetze.size() ? saetze[k - 1] : QByteArray(); };
    auto fehler = [&](int k) {
        Ergebnis f;
        f.Fehlersatz = k;
        return f;
    };

    std::array<bool, Eintraege> gefuellt{};
    for (int i = 0; i < Eintraege; ++i) {
        const int k = F::ErsterEinzel + i;
        const QByteArray s = satz(k);
        if (!belegt(s))
            continue;
        const auto a = datum(von(s)), b = datum(bis(s));
        if (!a || !b)
            return fehler(k);
        e.Einzel[size_t(i)] = periode(*a, b->addDays(1));
        gefuellt[size_t(i)] = true;
    }

    size_t frei = 0; // the next free entry of the single table
    for (int i = 0; i < Eintraege; ++i) {
        const int k = F::ErsterPerm + i;
        const QByteArray s = satz(k);
        if (!belegt(s))
            continue;
        const auto a = tagMonat(von(s)), b = tagMonat(bis(s));
        if (!a || !b)
            return fehler(k);
        if (!ohnePerm) {
            const QDate nach = tagNach(*b, jahr);
            e.Perm[size_t(i)] = {quint8(a->tag), quint8(a->monat), 99, quint8(nach.day()), quint8(nach.month()), 99};
            continue;
        }
        while (frei < gefuellt.size() && gefuellt[frei])
            ++frei;
        if (frei == gefuellt.size())
            continue; // the single table is full; the dates of the others are still checked
        const QDate anfang = imJahr(*a, jahr);
        const QDate nach = tagNach(*b, *b < *a ? jahr + 1 : jahr);
        if (!(anfang < nach))
            continue;
        e.Einzel[frei] = periode(anfang, nach);
        gefuellt[frei] = true;
    }
    return e;
}

} // namespace Feiertagstabellen
