#pragma once

// User entries of the network tests' data sets.

#include "common/PrgEintrag.h"

#include <QByteArray>

namespace Netztestdaten {

// A user's name as the data set holds it: the name, a NUL, blanks up to 16.
inline QByteArray name16(const QByteArray& name)
{
    return (name + '\0').leftJustified(16, ' ', true);
}

// A template text of `laenge` bytes: the length (low, high), then the values 2, 3, ... mod 256.
inline QByteArray vorlage(int laenge)
{
    QByteArray t = QByteArray::number(laenge & 0xFF) + " : " + QByteArray::number(laenge >> 8) + " : ";
    for (int i = 2; i < laenge; ++i)
        t += QByteArray::number(i % 256) + " : ";
    return t;
}

inline PrgEintrag pinBenutzer(const QByteArray& name, const QByteArray& code)
{
    PrgEintrag e;
    e.Name = name16(name);
    e.PbGruppeID = "-";
    e.Status = "1";
    e.Code = code;
    return e;
}

inline PrgEintrag fingerBenutzer(const QByteArray& name, int laenge, quint16 fpNr, quint8 premium = 0)
{
    PrgEintrag e = pinBenutzer(name, "EEEEEE");
    e.Template = vorlage(laenge);
    e.FpNr = fpNr;
    e.PrFlag = premium;
    e.Kind = PrgEintrag::Fingerabdruck;
    return e;
}

} // namespace Netztestdaten
