/*
 * Tells a user key's kind from its id text and parses the id and data fields into value arrays. A
 * transponder id carries a leading value and a value list after its marker; a radio key id is a
 * plain value list.
 */
#include "link/frames/Benutzerschluessel.h"

#include "common/RecordFile.h"
#include "link/frames/Zahlenliste.h"

namespace {

const QByteArray TransponderMarke = QByteArrayLiteral("-ID#");

// The text as stored in a field: cut at its first NUL, without surrounding blanks.
QByteArray bereinigt(const QByteArray& text)
{
    return Field::trimField(text).trimmed();
}

} // namespace

Benutzerschluessel::Art Benutzerschluessel::artVon(const QByteArray& ekeyId)
{
    const QByteArray id = bereinigt(ekeyId);
    if (id.isEmpty())
        return Art::Keiner;
    if (id.startsWith('#') || id.contains(TransponderMarke))
        return Art::Transponder;
    return Art::Funkschluessel;
}

Benutzerschluessel Benutzerschluessel::lesen(const QByteArray& ekeyId, const QByteArray& ekeyData)
{
    Benutzerschluessel s;
    s.art = artVon(ekeyId);
    if (s.art == Art::Keiner)
        return s;

    const QByteArray id = bereinigt(ekeyId);
    const QByteArray daten = bereinigt(ekeyData);
    bool ok = Zahlenliste::lesen(daten, s.Daten.data(), int(s.Daten.size()));
    if (s.art == Art::Funkschluessel) {
        ok = ok && Zahlenliste::lesen(id, s.EKey_ID.data(), int(s.EKey_ID.size()));
    } else {
        // "#" <value> "-ID#" <ten values>
        const qsizetype marke = id.indexOf(TransponderMarke);
        // marke > 1 requires at least one character between "#" and the marker: "#12-ID#..." gives
        // marke 3 and the value text "12".
        const auto ziffer = marke > 1 && id.startsWith('#') ? Zahlenliste::byteWert(id.mid(1, marke - 1))
                                                              : std::nullopt;
        ok = ok && ziffer
             && Zahlenliste::lesen(id.mid(marke + TransponderMarke.size()), s.Transponder_ID.data(),
                                   int(s.Transponder_ID.size()));
        if (ziffer)
            s.Ziffer = *ziffer;
    }
    // Any parse failure leaves a key holding only its kind and false, so no partly filled arrays
    // or Ziffer survive.
    if (!ok)
        s = Benutzerschluessel{s.art, false};
    return s;
}
