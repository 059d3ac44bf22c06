#include "users/Dateikonvertierung.h"

#include "common/AE_Einstellung.h"
#include "common/Dialogs.h"
#include "common/FileStore.h"
#include "common/Grenzen.h"
#include "common/Hilfsroutinen.h"
#include "common/Kontext.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"
#include "common/Speichergrund.h"
#include "common/ZusatzTexte.h"
#include "users/Benutzersatz.h"

#include <QFile>

#include <functional>

namespace Dateikonvertierung {

namespace {

constexpr int Benutzersaetze = Grenzen::MaxBenutzerZeilen; // 251
constexpr int AE_Saetze = 201;

QByteArray teil(const QByteArray& satz, int offset, int breite)
{
    return satz.mid(offset, breite);
}

// What went wrong in a step: its number (0: nothing), the file and the reason; after a step that
// went well, the copy of the file it replaced (empty when there was none).
struct Fehler {
    int nummer = 0;
    QString pfad;
    QString grund;
    QString sicherung;
};

// Reads `anzahl` records of the older file, converts each, replaces those records of the target
// and deletes the older file once the target is written. A current file (`sichern`) is copied
// beside itself first, so that a stray or damaged older file cannot take it without a trace.
Fehler umsetzen(const Kontext& k, const QString& quelle, int quellLaenge, const QString& ziel, int zielLaenge,
                int anzahl, const std::function<QByteArray(const QByteArray&)>& umwandeln, bool sichern)
{
    const QString q = k.paths.datFile(quelle);
    const auto saetze = Satzbereich::lesen(q, quellLaenge, 1, anzahl);
    if (!saetze)
        return {FehlerLesen, q, Speichergrund::unlesbar(), {}};
    QList<QByteArray> neu;
    for (const QByteArray& s : *saetze)
        neu.append(umwandeln(s));
    const QString z = k.paths.datFile(ziel);
    QString grund;
    QString kopie;
    if (sichern && Hilfsroutinen::Datei_Existiert(z)) {
        kopie = k.paths.datFile(ziel + Sicherung);
        const auto alt = FileStore::readAll(z);
        if (!alt)
            return {FehlerSchreiben, z, Speichergrund::unlesbar(), {}};
        if (!FileStore::saveAll(kopie, *alt, &grund))
            return {FehlerSchreiben, kopie, grund, {}};
    }
    if (!Satzbereich::schreiben(z, zielLaenge, 1, neu, &grund))
        return {FehlerSchreiben, z, grund, {}};
    QFile datei(q);
    if (!datei.remove())
        return {FehlerLoeschen, q, datei.errorString(), {}};
    return {0, {}, {}, kopie};
}

void schritt(Kontext& k, const QString& quelle, const char* nummer, const std::function<Fehler()>& ausfuehren)
{
    if (!Hilfsroutinen::Datei_Existiert(k.paths.datFile(quelle)))
        return;
    const Fehler f = ausfuehren();
    if (f.nummer == 0) {
        QString text = k.text(182) + QStringLiteral(" / Stp_") + QLatin1String(nummer);
        if (!f.sicherung.isEmpty())
            text += QStringLiteral("\r\n") + k.text(ZusatzTexte::SicherungBehalten) + QStringLiteral("\r\n") + f.sicherung;
        k.dialogs.info(Titel::Programm, text);
        return;
    }
    const QString zahl = QString::number(f.nummer);
    k.dialogs.show(QString(), zahl, Dialogs::Icon::None, Dialogs::Buttons::Ok, Dialogs::Answer::Ok);
    QString text = zahl + QStringLiteral(" - USER-Converter ERROR! -") + QStringLiteral("\r\n") + f.pfad;
    if (!f.grund.isEmpty())
        text += QStringLiteral("\r\n") + Speichergrund::text(k.texte, f.grund);
    k.dialogs.info(Titel::Programm, text);
}

} // namespace

QByteArray alt1NachAlt2(const QByteArray& a)
{
    QByteArray s = teil(a, 0, 16);           // Name
    s += QByteArray(15, ' ');                // not carried over
    s += teil(a, 17, 4);                     // Status
    s += teil(a, 21, 10);                    // Code
    s += teil(a, 31, 16);                    // Bezeichnung
    s += teil(a, 47, 21);                    // EKeyID
    s += teil(a, 68, 93);                    // EKeyData
    s += teil(a, 161, 101);                  // Zutritt
    return s;
}

QByteArray alt2NachBenutzersatz(const QByteArray& a)
{
    // The name is carried over as stored: the name filter is a rule for typing, not for what a
    // file already holds (the locks know the user by this name).
    QByteArray s = teil(a, 0, 16);
    s += QByteArray(15, ' ');                     // PbGruppeID
    s += teil(a, 31, 4);                          // Status
    s += teil(a, 35, 10);                         // Code
    s += teil(a, 45, 16);                         // Bezeichnung
    s += teil(a, 61, 21) + QByteArray(20, ' ');   // EKeyID 21 into 41
    s += teil(a, 82, 93);                         // EKeyData
    s += QByteArray(2, ' ');                      // FsMarker
    s += QByteArray(21, ' ');                     // FsId
    s += teil(a, 175, 101) + QByteArray(100, ' '); // Zutritt 101 into 201
    Q_ASSERT(s.size() == Benutzersatz::Laenge);
    return s;
}

QByteArray aeAltNachAE(const QByteArray& a)
{
    QByteArray s(AE_Einstellung::Laenge, '\0');
    s[AE_Einstellung::Art.offset] = a[0];
    s[AE_Einstellung::Dauer_Aus.offset] = a[1];
    std::copy_n(a.constData() + 6, 6, s.data() + AE_Einstellung::Stunden.offset); // hours, minutes, seconds
    return s;
}

void Dateien_Konvertieren(Kontext& k)
{
    schritt(k, Benutzer_Alt1, "01", [&] {
        return umsetzen(k, Benutzer_Alt1, Alt1_Laenge, Benutzer_Alt2, Alt2_Laenge, Benutzersaetze, alt1NachAlt2, false);
    });
    schritt(k, Benutzer_Alt2, "02", [&] {
        return umsetzen(k, Benutzer_Alt2, Alt2_Laenge, QString::fromLatin1(Benutzersatz::Dateiname), Benutzersatz::Laenge,
                        Benutzersaetze, alt2NachBenutzersatz, true);
    });
    schritt(k, AE_Alt, "03", [&] {
        return umsetzen(k, AE_Alt, AE_Alt_Laenge, QString::fromLatin1(AE_Einstellung::Dateiname), AE_Einstellung::Laenge,
                        AE_Saetze, aeAltNachAE, true);
    });
}

} // namespace Dateikonvertierung
