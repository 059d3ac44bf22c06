/*
 * Turns the lock rows, guest times and offsets into one Gastkarte, or into the first error with
 * the 1-based row it concerns, which meldung puts into words. bauen places the "P" locks first,
 * the first of them with offset entries from offsetEintrag, then the "X" locks. After that it
 * checks the validity times and dates, and only then fills the slot count and validity.
 * tuerstempel reads the stamp text of a hotel card's first "X" lock.
 */
#include "guest/Kartenaufbau.h"

#include "common/Leerzeichen.h"
#include "common/Sprachtexte.h"
#include "common/Zeitfeld.h"
#include "common/ZusatzTexte.h"
#include "guest/Gasttextdatei.h"
#include "locks/Seriennummer.h"

namespace Kartenaufbau {

namespace {

// Limits n: a further "X" lock is refused once n + 1 would pass 26, so the highest slot index
// written is 25.
constexpr int GezaehlteSlots = 26; // the "X" locks end at slot 25
constexpr int PermanentSlots = 26; // slots 1 to 26
const QString X = QStringLiteral("X");
const QString P = QStringLiteral("P");

// "hh:mm" as minutes of the day; nothing for any other text.
std::optional<int> minuten(const QString& text)
{
    // Example: " 07:30 " becomes "07:30" and gives 7 * 60 + 30 = 450.
    const QString t = Leerzeichen::beide(text);
    if (!Zeitfeld::istZeit(t))
        return std::nullopt;
    return t.left(2).toInt() * 60 + t.mid(3, 2).toInt();
}

Gastkarte::Zeitpunkt zeitpunkt(const QDate& tag, const QString& zeit)
{
    Gastkarte::Zeitpunkt z{};
    // An invalid day, or a year outside 2000 to 2255, leaves the three date bytes zero. The year
    // byte is year - 2000, so 2255 gives 255, the largest value a quint8 holds.
    if (tag.isValid() && tag.year() >= 2000 && tag.year() <= 2255) {
        z[0] = quint8(tag.day());
        z[1] = quint8(tag.month());
        z[2] = quint8(tag.year() - 2000);
    }
    const int m = minuten(zeit).value_or(0); // a time: bauen refuses any other text
    z[3] = quint8(m / 60);
    z[4] = quint8(m % 60);
    return z;
}

// The offset entry of a "P" lock whose offset identifier is `id`: the last of the four offsets
// that is the lock's and counts from the guest start or end time; 0, 0 when none does.
std::pair<quint8, quint8> offsetEintrag(const Eingaben& e, const QString& id)
{
    std::pair<quint8, quint8> eintrag{0, 0};
    // Only trailing blanks are dropped from identifiers, and a lock without an identifier gets no
    // offset.
    const QString lockId = Leerzeichen::rechts(id);
    if (lockId.isEmpty())
        return eintrag;
    // A later matching offset overwrites an earlier one's entry, so the last match wins.
    for (const GastOffset::Gast_Offset& o : e.offsets) {
        if (Leerzeichen::rechts(o.Id) != lockId)
            continue;
        const QString bezug = Leerzeichen::beide(o.Bezug);
        if (bezug.isEmpty())
            continue;
        std::optional<int> t;
        quint8 flag = 0;
        // The start time is compared first, so a reference equal to both guest times counts from
        // the start.
        if (bezug == Leerzeichen::beide(e.gaststart)) {
            t = minuten(e.startzeit);
            flag = Gastkarte::OffsetAbStart;
        } else if (bezug == Leerzeichen::beide(e.gastende)) {
            t = minuten(e.endzeit);
            flag = Gastkarte::OffsetAbEnde;
        }
        const auto u = minuten(o.Zeit);
        // Skipped when the reference matches neither guest time (t stays empty), or when the
        // offset time or the matching guest time is not "hh:mm".
        if (!t || !u)
            continue;
        // Example: guest start 14:00 (840) and offset 15:45 (945) give d = 105, so hour 1 with
        // OffsetAbStart and minute 45. An offset at 12:30 instead gives d = 90 with OffsetNachher
        // added.
        int d = *u - *t;
        if (*t > *u) {
            d = *t - *u;
            flag |= Gastkarte::OffsetNachher;
        }
        eintrag = {quint8((d / 60) | flag), quint8(d % 60)};
    }
    return eintrag;
}

Ergebnis fehler(Fehler f, int zeile)
{
    Ergebnis r;
    r.fehler = f;
    r.zeile = zeile;
    return r;
}

} // namespace

std::optional<quint16> tuerstempel(const QString& text)
{
    // Accepts one to five digits, after the blanks around them are dropped, up to 32767. Example:
    // "00042" gives 42, while "", "-5" and "40000" give nothing.
    const QString t = Leerzeichen::beide(text);
    if (t.isEmpty() || t.size() > 5)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const int wert = t.toInt();
    if (wert > 32767)
        return std::nullopt;
    return quint16(wert);
}

Ergebnis bauen(const Eingaben& e)
{
    bool mitX = false;
    // A card without any "X" lock is refused before any slot is filled, with row 0.
    for (const Zeile& z : e.zeilen)
        mitX = mitX || z.marke == X;
    if (!mitX)
        return fehler(Fehler::KeinX, 0);

    Gastkarte k;
    k.Kartenmodus = e.hotel ? Gastkarte::Hotel : Gastkarte::Objekt;
    k.Timermaske = e.timermaske;

    // The permanent locks in slots 1 to p, the first four with their offsets.
    int p = 0;
    for (int i = 0; i < e.zeilen.size(); ++i) {
        const Zeile& z = e.zeilen[i];
        if (z.marke != P)
            continue;
        // Checked before the slot is taken: the 27th "P" lock is refused with its own row number.
        if (p == PermanentSlots)
            return fehler(Fehler::ZuViele, i + 1);
        const auto slot = Seriennummer::bytes(z.serie);
        if (!slot)
            return fehler(Fehler::OhneSeriennummer, i + 1);
        ++p;
        // p is raised first, so "P" locks fill slots 1 to p and slot 0 stays free.
        k.Slottabelle[size_t(p)] = *slot;
        // Only the first Gastkarte::Offsets "P" locks in row order carry an offset entry, at index
        // p - 1.
        if (p <= Gastkarte::Offsets) {
            const auto [stunde, minute] = offsetEintrag(e, z.offsetId);
            k.OffsetStunde[size_t(p - 1)] = stunde;
            k.OffsetMinute[size_t(p - 1)] = minute;
        }
    }

    // The guest's own locks after them; on a hotel card the first one in slot 0.
    int n = std::max(p, Gastkarte::MinSlots) + (e.hotel ? 0 : 1);
    bool erstesX = true;
    for (int i = 0; i < e.zeilen.size(); ++i) {
        const Zeile& z = e.zeilen[i];
        if (z.marke != X)
            continue;
        if (n + 1 > GezaehlteSlots)
            return fehler(Fehler::ZuViele, i + 1);
        const auto slot = Seriennummer::bytes(z.serie);
        if (!slot)
            return fehler(Fehler::OhneSeriennummer, i + 1);
        ++n;
        // The first "X" lock of a hotel card takes slot 0; every other one takes slot n - 1.
        k.Slottabelle[size_t(e.hotel && erstesX ? 0 : n - 1)] = *slot;
        if (erstesX) {
            if (e.hotel) {
                const auto stempel = tuerstempel(z.stempel);
                if (!stempel)
                    return fehler(Fehler::OhneTuerstempel, i + 1);
                k.Kartenstempel = *stempel;
            } else {
                // An object card's stamp is the number of days from 2000-01-01 to heute, held to 0
                // to 32767. Example: ten days after that base day gives 10.
                k.Kartenstempel = quint16(qBound(qint64(0), QDate(2000, 1, 1).daysTo(e.heute), qint64(32767)));
            }
            erstesX = false;
        }
    }
    if (!e.hotel)
        k.Slottabelle[0] = {0, 0, 0, e.gruppe};
    // A hotel card with one "X" lock and fewer than four "P" locks has no fifth slot.
    if (p < Gastkarte::MinSlots && n == Gastkarte::MinSlots + 1)
        n = Gastkarte::MinSlots;

    // The validity as the operator set it, or no card.
    const auto ab = minuten(e.startzeit);
    // The times are checked only after every lock row passed, so a lock error is told before a
    // time error.
    if (!ab)
        return fehler(Fehler::StartzeitUngueltig, 0);
    const auto bis = minuten(e.endzeit);
    if (!bis)
        return fehler(Fehler::EndzeitUngueltig, 0);
    // Dates are compared first. On the same day the end minute may equal the start minute but not
    // come before it.
    if (e.enddatum < e.startdatum || (e.enddatum == e.startdatum && *bis < *ab))
        return fehler(Fehler::EndeVorBeginn, 0);

    // The count and validity are filled only once every check has passed.
    k.Slotanzahl = quint8(n);
    k.GueltigAb = zeitpunkt(e.startdatum, e.startzeit);
    k.GueltigBis = zeitpunkt(e.enddatum, e.endzeit);
    Ergebnis r;
    r.karte = k;
    return r;
}

QString meldung(const Ergebnis& r, const Eingaben& e, const Sprachtexte& texte)
{
    // A row number of 0, or one outside the rows, gives an empty Zeile, so the brackets show no
    // name and no serial.
    const Zeile z = r.zeile >= 1 && r.zeile <= e.zeilen.size() ? e.zeilen[r.zeile - 1] : Zeile{};
    const QString schloss = QStringLiteral("  [  ") + z.name + QStringLiteral("  /  Sn:   ") + Leerzeichen::beide(z.serie) +
                            QStringLiteral("  ]  ");
    switch (r.fehler) {
    case Fehler::KeinX: return texte[231];
    case Fehler::OhneTuerstempel: return texte[242] + schloss + texte[243];
    case Fehler::ZuViele: return texte[ZusatzTexte::KarteZuVoll] + schloss;
    case Fehler::OhneSeriennummer:
        return texte[ZusatzTexte::KarteOhneSeriennummer] + QStringLiteral("  [  ") + QString::number(r.zeile) +
               QStringLiteral("  ") + z.name + QStringLiteral("  ]");
    case Fehler::StartzeitUngueltig:
    case Fehler::EndzeitUngueltig: {
        const bool start = r.fehler == Fehler::StartzeitUngueltig;
        // Names the failing time with its own label and quotes the text as entered, blanks
        // included.
        return texte[ZusatzTexte::GueltigkeitKeineZeit] + QStringLiteral("  [  ") + texte[start ? 206 : 207] +
               QStringLiteral(" :  \"") + (start ? e.startzeit : e.endzeit) + QStringLiteral("\"  ]");
    }
    case Fehler::EndeVorBeginn: {
        const auto wann = [](const QDate& tag, const QString& zeit) {
            // The day in the same "dd.MM.yyyy" form as the files' saving line, followed by the
            // time without blanks.
            return QString::fromLatin1(Gasttextdatei::Speicherdatum(tag)) + QLatin1Char(' ') + Leerzeichen::beide(zeit);
        };
        return texte[ZusatzTexte::GueltigkeitVorBeginn] + QStringLiteral("  [  ") + texte[215] + QLatin1Char(' ') +
               wann(e.startdatum, e.startzeit) + QStringLiteral("  /  ") + texte[216] + QLatin1Char(' ') +
               wann(e.enddatum, e.endzeit) + QStringLiteral("  ]");
    }
    case Fehler::Keiner: break;
    }
    // Reached for Fehler::Keiner, which gives the empty text.
    return {};
}

} // namespace Kartenaufbau
