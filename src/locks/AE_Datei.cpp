#include "locks/AE_Datei.h"

#include "common/AppPaths.h"
#include "common/Satzbereich.h"

namespace AE_Datei {

QString pfad(const AppPaths& paths)
{
    return paths.datFile(QString::fromLatin1(AE_Einstellung::Dateiname));
}

std::optional<QList<AE_Einstellung>> lesen(const AppPaths& paths, int erster, int anzahl)
{
    const auto saetze = Satzbereich::lesen(pfad(paths), AE_Einstellung::Laenge, erster, anzahl);
    if (!saetze)
        return std::nullopt;
    QList<AE_Einstellung> liste;
    for (const QByteArray& s : *saetze)
        liste.append(AE_Einstellung(s));
    return liste;
}

std::optional<AE_Einstellung> lesen(const AppPaths& paths, int k)
{
    const auto liste = lesen(paths, k, 1);
    if (!liste)
        return std::nullopt;
    return liste->first();
}

bool schreiben(const AppPaths& paths, int k, const AE_Einstellung& satz, QString* fehler)
{
    return Satzbereich::schreiben(pfad(paths), AE_Einstellung::Laenge, k, {satz.satz()}, fehler);
}

bool AE_Satz_loeschen(const AppPaths& paths, int von, int bis, QString* fehler)
{
    QList<QByteArray> saetze;
    for (int k = von; k <= bis; ++k)
        saetze.append(AE_Einstellung::Ruecksetzsatz().satz());
    return Satzbereich::schreiben(pfad(paths), AE_Einstellung::Laenge, von, saetze, fehler);
}

} // namespace AE_Datei
