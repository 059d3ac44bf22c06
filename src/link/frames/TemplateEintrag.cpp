/*
 * Fills a TemplateEntry from its text by turning each colon-terminated item into one byte in
 * order. The entry's length is then taken from the first two bytes.
 */
#include "link/frames/TemplateEintrag.h"

#include "link/frames/Zahlenliste.h"

bool Template_Einlesen(const QByteArray& text, quint16 benutzer, quint8 flag, TemplateEintrag& eintrag)
{
    eintrag.Benutzer = benutzer;
    eintrag.Flag = flag;
    // Cleared before parsing, so a short template leaves no bytes of an earlier one, and a failure
    // returns with Laenge still 0.
    eintrag.Daten.fill(0);
    eintrag.Laenge = 0;

    int i = 0;
    qsizetype anfang = 0;
    for (qsizetype p = 0; p < text.size(); ++p) {
        if (text[p] != ':')
            continue;
        const QByteArray item = text.mid(anfang, p - anfang).trimmed();
        anfang = p + 1;
        if (item.isEmpty())
            continue;
        const auto wert = Zahlenliste::byteWert(item);
        if (!wert || i >= TemplateEintrag::MaxBytes) {
            eintrag.Daten.fill(0);
            return false;
        }
        eintrag.Daten[size_t(i++)] = *wert;
    }
    // Missing bytes read 0 here; e.g. "12 : 1 : 7 :" gives 12 + 256 × 1 = 268, whatever count of
    // values followed.
    eintrag.Laenge = quint16(eintrag.Daten[0] + 256 * eintrag.Daten[1]);
    return true;
}
