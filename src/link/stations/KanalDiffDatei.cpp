#include "link/stations/KanalDiffDatei.h"

#include "common/AppPaths.h"
#include "common/FileStore.h"
#include "common/Hilfsroutinen.h"
#include "common/RecordFile.h"
#include "common/Speichergrund.h"

#include <functional>

namespace KanalDiffDatei {

namespace {

const QByteArray Eins = QByteArrayLiteral("1");
const QByteArray Null = QByteArrayLiteral("0");

// The file as it is now: empty when missing; nothing when it exists but cannot be read (then it
// must not be overwritten).
std::optional<RecordFile> oeffnen(const QString& p, QString* fehler)
{
    RecordFile datei(KanalDiffRec::Laenge);
    if (FileStore::isPlainFile(p) && !datei.load(p)) {
        if (fehler)
            *fehler = Speichergrund::unlesbar();
        return std::nullopt;
    }
    return datei;
}

// Record k changed by `aendern` and written back; the file is created when missing.
bool satzAendern(const AppPaths& paths, int k, QString* fehler, const std::function<void(KanalDiffRec&)>& aendern)
{
    if (k < 1 || k > MaxSatz) {
        if (fehler)
            *fehler = QStringLiteral("no such record: %1").arg(k);
        return false;
    }
    const QString p = pfad(paths);
    auto datei = oeffnen(p, fehler);
    if (!datei)
        return false;
    KanalDiffRec r = KanalDiffRec::aus(datei->record(k));
    aendern(r);
    datei->setRecord(k, r.satz());
    return datei->save(p, fehler);
}

} // namespace

QString pfad(const AppPaths& paths)
{
    return paths.datFile(Dateiname);
}

std::optional<KanalDiffRec> lesen(const AppPaths& paths, int k)
{
    const auto datei = oeffnen(pfad(paths), nullptr);
    if (!datei)
        return std::nullopt;
    return KanalDiffRec::aus(datei->record(k));
}

bool Abgleichen(const AppPaths& paths, int kanal, QString* fehler)
{
    const QString p = pfad(paths);
    if (!Hilfsroutinen::Datei_Existiert(p))
        return true;
    auto datei = oeffnen(p, fehler);
    if (!datei)
        return false;
    const QByteArray system = KanalDiffRec::feld(QByteArray::number(kanal));
    for (int k = 1; k <= AbgleichSaetze; ++k) {
        KanalDiffRec r = KanalDiffRec::aus(datei->record(k));
        r.Systemkanal = system;
        if (KanalDiffRec::leer(r.Schlosskanal))
            r.Schlosskanal = KanalDiffRec::feld(Eins);
        if (KanalDiffRec::leer(r.EKold))
            r.EKold = KanalDiffRec::feld(Eins);
        const QByteArray s = KanalDiffRec::getrimmt(system);
        r.Schlossdiff = KanalDiffRec::feld(KanalDiffRec::getrimmt(r.Schlosskanal) != s ? Eins : Null);
        r.Ekeychange = KanalDiffRec::feld(KanalDiffRec::getrimmt(r.EKold) != s ? Eins : Null);
        datei->setRecord(k, r.satz());
    }
    return datei->save(p, fehler);
}

bool RFX_Markieren(const AppPaths& paths, int schloss, QString* fehler)
{
    return satzAendern(paths, schloss, fehler, [](KanalDiffRec& r) { r.Schlossdiff = KanalDiffRec::feld(Eins); });
}

bool RFX_Kanal_Setzen(const AppPaths& paths, int schloss, const QByteArray& funkkanal, QString* fehler)
{
    const QByteArray kanal = KanalDiffRec::feld(funkkanal.trimmed());
    return satzAendern(paths, schloss, fehler, [&](KanalDiffRec& r) {
        r.Schlossdiff = KanalDiffRec::feld(Null);
        r.Schlosskanal = kanal;
        r.Systemkanal = kanal;
    });
}

bool RFX_Einheit_Setzen(const AppPaths& paths, int schloss, int kanal, const QByteArray& funkkanal, QString* fehler)
{
    const QByteArray schlosskanal = QByteArray::number(kanal);
    const QByteArray system = funkkanal.trimmed();
    return satzAendern(paths, schloss, fehler, [&](KanalDiffRec& r) {
        r.Schlosskanal = KanalDiffRec::feld(schlosskanal);
        r.Systemkanal = KanalDiffRec::feld(system);
        r.Schlossdiff = KanalDiffRec::feld(schlosskanal != system ? Eins : Null);
    });
}

bool RFX_Zuruecksetzen(const AppPaths& paths, int zeile, QString* fehler)
{
    return satzAendern(paths, zeile - 1, fehler, [](KanalDiffRec& r) {
        r.Ekeychange = KanalDiffRec::feld(Null);
        r.EKold = r.Systemkanal;
    });
}

bool RFX_EKey_Einsetzen(const AppPaths& paths, int zeile, const QByteArray& ekeychange, const QByteArray& ekold,
                        QString* fehler)
{
    if (!Hilfsroutinen::Datei_Existiert(pfad(paths)))
        return true;
    return satzAendern(paths, zeile - 1, fehler, [&](KanalDiffRec& r) {
        r.Ekeychange = KanalDiffRec::feld(ekeychange);
        r.EKold = KanalDiffRec::feld(ekold);
    });
}

} // namespace KanalDiffDatei
