// The start-up conversion of older data files into the current ones. Input: BX10Y48WUI8.UZG #ZEV#
// BX08HAZJNT9.UZG #ZEV# DEVRSSISN.TSD #ZEV# BX10X52WUJ9.UZG #ZEV# T6WRSSISN.TSD (a missing part: the
// file is missing).
//
// Promised: every older file is converted and then deleted; each converted record has exactly the
// length of its new file and stands at its own place (records 1 to 251 of the user files, 1 to
// 201 of the unit file); the records of a target past them stay byte for byte.
#include "Programmordner.h"

#include "common/AE_Einstellung.h"
#include "users/Benutzersatz.h"
#include "users/Dateikonvertierung.h"

using namespace Fuzz;
namespace D = Dateikonvertierung;

namespace {

// The target `ziel` after its records 1..anzahl were replaced by the converted records of
// `quelle`, as the conversion must leave it.
QByteArray umgesetzt(const QByteArray& quelle, int quellLaenge, const QByteArray& ziel, int zielLaenge, int anzahl,
                     QByteArray (*umwandeln)(const QByteArray&))
{
    QByteArray erwartet;
    for (int k = 1; k <= anzahl; ++k) {
        const QByteArray s = umwandeln(satz(quelle, quellLaenge, k));
        pruefen(s.size() == zielLaenge, "a converted record has the length of its new file");
        erwartet += s;
    }
    return erwartet + ziel.mid(erwartet.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    const QList<QByteArray> t = teile(data, size);
    const QStringList namen{D::Benutzer_Alt1, D::Benutzer_Alt2, D::AE_Alt, QString::fromLatin1(Benutzersatz::Dateiname),
                            QString::fromLatin1(AE_Einstellung::Dateiname)};
    p.datSchreiben(namen, t);

    D::Dateien_Konvertieren(p.k());

    for (int i = 0; i < 3; ++i)
        pruefen(!p.lesen(QStringLiteral("DAT/") + namen[i]), "an older file is gone once converted");
    const auto vorher = [&](int i) -> std::optional<QByteArray> {
        return i < t.size() ? std::optional(t[i]) : std::nullopt;
    };
    const auto nachher = [&](int i) { return p.lesen(QStringLiteral("DAT/") + namen[i]); };

    std::optional<QByteArray> alt2 = vorher(1);
    if (const auto alt1 = vorher(0))
        alt2 = umgesetzt(*alt1, D::Alt1_Laenge, alt2.value_or(QByteArray()), D::Alt2_Laenge, 251, D::alt1NachAlt2);
    if (alt2)
        pruefen(nachher(3) == umgesetzt(*alt2, D::Alt2_Laenge, vorher(3).value_or(QByteArray()), Benutzersatz::Laenge,
                                        251, D::alt2NachBenutzersatz),
                "the users stand converted at their places, the records past them stay");
    else
        pruefen(nachher(3) == vorher(3), "without an older user file the user file stays");
    if (const auto ae = vorher(2))
        pruefen(nachher(4) == umgesetzt(*ae, D::AE_Alt_Laenge, vorher(4).value_or(QByteArray()), AE_Einstellung::Laenge,
                                        201, D::aeAltNachAE),
                "the unit records stand converted at their places, the records past them stay");
    else
        pruefen(nachher(4) == vorher(4), "without an older unit file the unit file stays");
    return 0;
}
