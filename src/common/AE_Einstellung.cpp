/*
 * Reads and writes fixed-width fields of a 241-byte record through Field. Unit fields are placed
 * by einheitOffset, and a unit number outside 0..4 reads as empty and is ignored on write.
 */
#include "common/AE_Einstellung.h"

#include "common/RecordFile.h"

namespace {

bool einheitGueltig(int einheit)
{
    return einheit >= 0 && einheit < AE_Einstellung::Einheiten;
}

int einheitOffset(int einheit, AE_Einstellung::Feld f)
{
    // For unit 2, field SN1: 16 + 2 * 45 + 30 = 136.
    return AE_Einstellung::EinheitAnfang + einheit * AE_Einstellung::EinheitLaenge + f.offset;
}

} // namespace

AE_Einstellung::AE_Einstellung() : m_satz(Laenge, '\0') {}

AE_Einstellung::AE_Einstellung(const QByteArray& satz) : m_satz(satz.left(Laenge))
{
    // Fills a short record with NUL bytes so every field offset lies inside m_satz; a longer one
    // was already cut by left().
    m_satz.append(QByteArray(Laenge - m_satz.size(), '\0'));
}

AE_Einstellung AE_Einstellung::Ruecksetzsatz()
{
    AE_Einstellung ae;
    ae.setWert(Art, " ");
    ae.setWert(Dauer_Aus, "9");
    ae.setWert(Flag2, "9");
    // An empty value with the default blank pad fills the whole field with blanks.
    ae.setWert(Pegel, "");
    ae.setWert(Stunden, "");
    ae.setWert(Minuten, "");
    ae.setWert(Sekunden, "");
    return ae;
}

QByteArray AE_Einstellung::wert(Feld f) const
{
    return Field::raw(m_satz, f.offset, f.breite);
}

QByteArray AE_Einstellung::einheitWert(int einheit, Feld f) const
{
    if (!einheitGueltig(einheit))
        return {};
    return Field::raw(m_satz, einheitOffset(einheit, f), f.breite);
}

void AE_Einstellung::setWert(Feld f, const QByteArray& wert, char pad)
{
    Field::setBytes(m_satz, f.offset, f.breite, wert, pad);
}

void AE_Einstellung::setEinheitWert(int einheit, Feld f, const QByteArray& wert, char pad)
{
    if (einheitGueltig(einheit))
        Field::setBytes(m_satz, einheitOffset(einheit, f), f.breite, wert, pad);
}
