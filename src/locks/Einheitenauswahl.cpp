/*
 * Turns one radio scan into a choice that a lock can store. laden copies the scan table into rows
 * 1 to 12 and resets the choice, so it comes before everything else. vorauswahl proposes a row,
 * and waehlen takes one into the working record m_auswahl. The time setters and setOhneDauer then
 * edit that record. satz copies the chosen fields into a fresh record, with every unit serial
 * blanked. Getters read the values back as text and turn them into numbers.
 */
#include "locks/Einheitenauswahl.h"

#include "link/transfer/EinheitTabelle.h"
#include "locks/Einheitart.h"

#include <cmath>

namespace {

const QColor Dunkelrot(192, 0, 0);
const QColor Rot(255, 0, 0);
const QColor Orange(255, 128, 0);
const QColor Hellgelb(255, 255, 128);
const QColor Hellgruen(128, 255, 128);

int zahl(const QByteArray& feld)
{
    // Text that is not a number, or a field that is empty, reads as 0.
    return feld.trimmed().toInt();
}

} // namespace

QString Einheitenauswahl::Zeile::adresstext() const
{
    QStringList g;
    for (quint8 b : adresse)
        g << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return g.join(QLatin1Char('.'));
}

quint32 Einheitenauswahl::Zeile::wert() const
{
    // For example, 0C.10.00.20 gives 0x0C100020.
    return quint32(adresse[0]) << 24 | quint32(adresse[1]) << 16 | quint32(adresse[2]) << 8 | adresse[3];
}

bool Einheitenauswahl::Zeile::gehoert() const
{
    return zustand != EinheitTabelle::NichtsGehoert;
}

bool Einheitenauswahl::Zeile::mitAdresse() const
{
    return zustand == EinheitTabelle::MitAdresse;
}

int Einheitenauswahl::Pegel(qint8 signal)
{
    // For example, a signal of 10 gives 74, and -70 gives max(0, -6) = 0.
    return std::max(0, 64 + signal);
}

QList<Einheitenauswahl::Lauf> Einheitenauswahl::Pegel_Balken(int pegel)
{
    // n: a quarter of the level to the nearest cell, a half to the even one.
    const double viertel = pegel / 4.0;
    // For example, 50 gives 12.5, which rounds to 12. A level of 100 gives 25 - 1 = 24, so the
    // green run {25, 24} stays empty. A level of 104 gives 25, one green cell. A level of 128
    // gives 31, the full bar of 32 cells.
    const int n = int(std::nearbyint(pegel > 96 ? viertel - 1 : viertel));
    if (pegel < 0 || pegel > 128)
        return {};
    if (pegel <= 32)
        return {{0, n, Dunkelrot}, {4, n, Rot}};
    if (pegel <= 64)
        return {{0, 3, Dunkelrot}, {4, 8, Rot}, {9, n, Orange}};
    if (pegel <= 96)
        return {{0, 3, Dunkelrot}, {4, 7, Rot}, {8, 16, Orange}, {17, n, Hellgelb}};
    return {{0, 3, Dunkelrot}, {4, 7, Rot}, {8, 16, Orange}, {17, 24, Hellgelb}, {25, n, Hellgruen}};
}

AE_Einstellung Einheitenauswahl::anfangsSatz()
{
    AE_Einstellung s;
    s.setWert(AE_Einstellung::Dauer_Aus, "9");
    s.setWert(AE_Einstellung::Flag2, "9");
    s.setWert(AE_Einstellung::Stunden, "0");
    s.setWert(AE_Einstellung::Minuten, "0");
    s.setWert(AE_Einstellung::Sekunden, "0");
    return s;
}

void Einheitenauswahl::laden(const EinheitTabelle& tabelle)
{
    // Clearing every row keeps an address from an earlier scan off a row that is silent now. Row 0
    // is never filled and serves as zeile()'s fallback.
    m_zeilen = {};
    m_gewaehlt = 0;
    m_auswahl = anfangsSatz();
    for (int i = 1; i <= Kanaele; ++i) {
        const auto& t = tabelle.Einheit_Tabelle[size_t(i - 1)];
        Zeile& z = m_zeilen[size_t(i)];
        z.zustand = t[EinheitTabelle::Zustand];
        // A silent row keeps a zero address, type and level.
        if (!z.gehoert())
            continue;
        for (int b = 0; b < 4; ++b)
            z.adresse[size_t(b)] = t[size_t(EinheitTabelle::Adresse + b)];
        z.typcode = t[EinheitTabelle::Typ];
        z.pegel = Pegel(qint8(t[EinheitTabelle::Pegel]));
    }
}

const Einheitenauswahl::Zeile& Einheitenauswahl::zeile(int i) const
{
    // An index outside 1 to 12 reads row 0.
    return m_zeilen[size_t(i >= 1 && i <= Kanaele ? i : 0)];
}

int Einheitenauswahl::vorauswahl() const
{
    int beste = 0;
    int pegel = 0;
    for (int i = 1; i <= Kanaele; ++i) {
        const Zeile& z = m_zeilen[size_t(i)];
        if (z.mitAdresse() && z.pegel > pegel) {
            beste = i;
            pegel = z.pegel;
        }
    }
    return beste;
}

bool Einheitenauswahl::waehlen(int i)
{
    if (!zeile(i).mitAdresse())
        return false;
    m_gewaehlt = i;
    const Zeile& z = m_zeilen[size_t(i)];
    m_auswahl.setWert(AE_Einstellung::Art, Einheitart::vonTyp(z.typcode));
    m_auswahl.setWert(AE_Einstellung::Pegel, QByteArray::number(z.pegel));
    // By now m_gewaehlt names the new row, so mitDauer() checks the type code of that row.
    if (mitDauer())
        setSekunden(2);
    return true;
}

bool Einheitenauswahl::mitDauer() const
{
    // Without the guard, auswahl() would check row 0's default type code.
    return m_gewaehlt != 0 && Einheitart::mitDauer(auswahl().typcode);
}

void Einheitenauswahl::setStunden(int h)
{
    m_auswahl.setWert(AE_Einstellung::Stunden, QByteArray::number(h));
}

void Einheitenauswahl::setMinuten(int m)
{
    m_auswahl.setWert(AE_Einstellung::Minuten, QByteArray::number(m));
}

void Einheitenauswahl::setSekunden(int s)
{
    m_auswahl.setWert(AE_Einstellung::Sekunden, QByteArray::number(s));
}

void Einheitenauswahl::setOhneDauer(bool an)
{
    // Ticking the box keeps the time as it is; clearing it sets 2 seconds.
    if (!an)
        setSekunden(2);
    // anfangsSatz stores "9", which is neither value, so ohneDauer() is false until this is
    // called.
    m_auswahl.setWert(AE_Einstellung::Dauer_Aus, an ? "1" : "0");
}

int Einheitenauswahl::stunden() const
{
    return zahl(m_auswahl.wert(AE_Einstellung::Stunden));
}

int Einheitenauswahl::minuten() const
{
    return zahl(m_auswahl.wert(AE_Einstellung::Minuten));
}

int Einheitenauswahl::sekunden() const
{
    return zahl(m_auswahl.wert(AE_Einstellung::Sekunden));
}

bool Einheitenauswahl::ohneDauer() const
{
    return m_auswahl.wert(AE_Einstellung::Dauer_Aus) == "1";
}

bool Einheitenauswahl::dauerFehlt() const
{
    const AE_Einstellung& s = m_auswahl;
    return s.wert(AE_Einstellung::Art) == "3" && s.wert(AE_Einstellung::Stunden).trimmed() == "0"
           && s.wert(AE_Einstellung::Minuten).trimmed() == "0" && s.wert(AE_Einstellung::Sekunden).trimmed() == "0"
           && !ohneDauer();
}

AE_Einstellung Einheitenauswahl::satz() const
{
    using A = AE_Einstellung;
    A s;
    // Only these seven fields are taken from m_auswahl; any other field it holds is not carried
    // over.
    for (A::Feld f : {A::Art, A::Dauer_Aus, A::Flag2, A::Pegel, A::Stunden, A::Minuten, A::Sekunden})
        s.setWert(f, m_auswahl.wert(f), '\0');
    s.setWert(A::AE_Option, "0");
    s.setWert(A::Stufe, "000");
    for (int e = 0; e < A::Einheiten; ++e)
        for (A::Feld f : {A::SN1, A::SN2, A::SN3, A::SN4})
            s.setEinheitWert(e, f, "");
    return s;
}
