#include "common/Sprachgebiet.h"

QLocale Sprachgebiet(const QByteArray& sprachname)
{
    const QByteArray name = sprachname.trimmed();
    if (name == "English")
        return QLocale(QLocale::English, QLocale::UnitedKingdom);
    if (name == "Francais")
        return QLocale(QLocale::French, QLocale::France);
    if (name == "Nederlands")
        return QLocale(QLocale::Dutch, QLocale::Netherlands);
    return QLocale(QLocale::German, QLocale::Germany);
}
