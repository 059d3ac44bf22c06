/*
 * Maps an answer's type code to the stored unit kind and its screen text number. It also turns a
 * stored kind back into a short column label and a serial number into a module type.
 */
#include "locks/Einheitart.h"

#include "common/Sprachtexte.h"

namespace Einheitart {

QByteArray vonTyp(quint8 typcode)
{
    if (typcode >= 6 && typcode <= 10)
        return QByteArrayLiteral("1");
    if (mitDauer(typcode))
        return QByteArrayLiteral("3");
    return QByteArrayLiteral("2");
}

int typText(quint8 typcode)
{
    if (typcode >= 6 && typcode <= 10)
        return 157;
    if (mitDauer(typcode))
        return 159;
    // Code 51 has its own text (201), but vonTyp still stores it as kind "2".
    return typcode == 51 ? 201 : 158;
}

bool mitDauer(quint8 typcode)
{
    return typcode >= 41 && typcode <= 45;
}

QString kurz(const Sprachtexte& texte, const QByteArray& art)
{
    const int text = art == "1" ? 157 : art == "2" ? 158 : art == "3" ? 159 : 0;
    // Any kind other than "1", "2" or "3", the empty one included, gives text 0. It then shows " -
    // " without reading the language texts.
    return text ? texte[text].trimmed().left(3) : QStringLiteral(" - ");
}

QByteArray modultyp(uint32_t sn)
{
    if (sn >= 0x01600001u && sn <= 0x01640000u)
        return QByteArrayLiteral("1");
    if (sn >= 1u && sn <= 0x00500000u)
        return QByteArrayLiteral("2");
    return QByteArrayLiteral("0");
}

} // namespace Einheitart
