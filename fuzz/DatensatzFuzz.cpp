// The data set of one lock as the transfer list or the batch assembles it from the data files
// before a transfer, and the gateway frames that carry it. Input: the lock (first byte: lock
// 1 + byte mod 3; second byte odd: the batch's assembly) #ZEV# C64UX12H3D.EZG #ZEV# SBSCLKZU.SB1
// #ZEV# TIMGRP44T8_S.SBS #ZEV# TX33Y98BSG9.TZG #ZEV# BX10X52WUJ9.UZG #ZEV# TEmpTCD0UPK.FSD #ZEV#
// CPRT88X3FDA.PRT #ZEV# LSOEMIPART.LMT #ZEV# T6WRSSISN.TSD #ZEV# KL10X49WTTI.CZG #ZEV#
// TIMGRP33T7.PBG (a missing part: the file is missing). The lock's row is its lock-list record.
//
// Promised: the assembly touches no file and gives the same data set twice. A data set that is
// not ready carries its reason and message; one refused outright (a file that cannot be read, a
// value that cannot be converted, no address) carries no entry at all. The entries, in slot
// order, are no more than the lock takes and end where the first empty one begins; each has a
// name of 16 characters, a code of keypad digits, and fields no longer than the frames take; the
// fingerprint entries are counted. Time slots have a day code to 10 and times of the day,
// holidays real dates, priority 0 to 4, EMI 10, 20 or 255. A ready data set goes into gateway
// frames whole, or is refused with a reason: its users in their frames, and its fingerprint
// records in exactly the bytes the data set announces.
#include "Netzwerkteile.h"
#include "Programmordner.h"

#include "common/PbGruppe.h"
#include "common/RecordFile.h"
#include "common/SbGruppe.h"
#include "link/frames/Funkauftrag.h"
#include "link/network/Netzwerkrahmen.h"
#include "link/network/Netzwerkzustand.h"
#include "link/transfer/Historienzustand.h"
#include "locks/AE_Datei.h"
#include "locks/EmiFlag.h"
#include "locks/PrioRec.h"
#include "locks/SbZuordnung.h"
#include "locks/Tuereinstellung.h"
#include "programming/Datensatzaufbau.h"
#include "programming/Schlosszeile.h"
#include "timeprog/FeiertagEintrag.h"
#include "timeprog/Zeitfenster.h"
#include "users/Benutzersatz.h"
#include "users/FsTemplatedatei.h"

#include <QDate>

#include <algorithm>

using namespace Fuzz;

namespace {

const QStringList Namen{QString::fromLatin1(Tuereinstellung::Dateiname), QString::fromLatin1(SbZuordnung::Dateiname),
                        QString::fromLatin1(SbGruppe::Dateiname),        QString::fromLatin1(Zeitfenster::Dateiname),
                        QString::fromLatin1(Benutzersatz::Dateiname),    FsTemplatedatei::Dateiname,
                        QString::fromLatin1(PrioRec::Dateiname),         QString::fromLatin1(EmiFlag::Dateiname),
                        QString::fromLatin1(AE_Einstellung::Dateiname), QString::fromLatin1(FeiertagEintrag::Dateiname),
                        QString::fromLatin1(PbGruppe::Dateiname)};

bool gleich(const PrgEintrag& a, const PrgEintrag& b)
{
    return a.Name == b.Name && a.PbGruppeID == b.PbGruppeID && a.Status == b.Status && a.Code == b.Code &&
           a.EKeyID == b.EKeyID && a.EKeyData == b.EKeyData && a.Template == b.Template && a.FpNr == b.FpNr &&
           a.PrFlag == b.PrFlag && a.Kind == b.Kind;
}

bool gleich(const Datensatz& a, const Datensatz& b)
{
    const Programmierdaten& x = a.Daten;
    const Programmierdaten& y = b.Daten;
    bool g = a.Ergebnis == b.Ergebnis && a.Abbruch == b.Abbruch && a.Meldungen.size() == b.Meldungen.size() &&
             x.Eintrag_Anzahl == y.Eintrag_Anzahl && x.Eintrag_Zaehler == y.Eintrag_Zaehler &&
             x.Template_Bytes == y.Template_Bytes && x.Timer_Modus == y.Timer_Modus &&
             x.Prioritaet_Wert == y.Prioritaet_Wert && x.EMI_Wert == y.EMI_Wert && x.Einheit_SN == y.Einheit_SN &&
             a.Zieladresse == b.Zieladresse && a.Max_Benutzer == b.Max_Benutzer && a.Einheiten_Modus == b.Einheiten_Modus &&
             a.Netz_Ergebnis == b.Netz_Ergebnis && a.Netz_Meldungen == b.Netz_Meldungen;
    for (size_t i = 0; g && i < x.PrgEintraege.size(); ++i)
        g = gleich(x.PrgEintraege[i], y.PrgEintraege[i]);
    for (size_t i = 0; g && i < x.TimerTabA.size(); ++i)
        g = x.TimerTabA[i].bytes() == y.TimerTabA[i].bytes();
    for (size_t i = 0; g && i < x.FeiertagTab_Einzel.size(); ++i)
        g = x.FeiertagTab_Einzel[i].bytes() == y.FeiertagTab_Einzel[i].bytes() &&
            x.FeiertagTab_Perm[i].bytes() == y.FeiertagTab_Perm[i].bytes();
    return g;
}

bool zeit(const ZeitfensterBytes& z)
{
    return z.Tag <= 10 && z.Von_Stunde <= 23 && z.Von_Minute <= 59 && z.Bis_Stunde <= 23 && z.Bis_Minute <= 59;
}

bool datum(const FeiertagBytes& f)
{
    if (f.bytes() == FeiertagBytes{}.bytes())
        return true;
    const auto tag = [](int t, int m, int j) { return QDate(j == 99 ? 2000 : 2000 + j, m, t).isValid() || (m == 2 && t == 29 && j == 99); };
    return f.Von_Jahr <= 99 && f.Bis_Jahr <= 99 && tag(f.Von_Tag, f.Von_Monat, f.Von_Jahr) &&
           tag(f.Bis_Tag, f.Bis_Monat, f.Bis_Jahr);
}

void eintraegePruefen(const Datensatz& ds)
{
    const Programmierdaten& d = ds.Daten;
    const int n = d.Eintrag_Anzahl;
    pruefen(n <= ds.Max_Benutzer && n <= 251, "no more entries than the lock takes");
    int finger = 0;
    for (int i = 0; i < Programmierdaten::Eintraege; ++i) {
        const PrgEintrag& e = d.PrgEintraege[size_t(i)];
        if (i >= n) {
            pruefen(gleich(e, PrgEintrag{}), "no entry after the last");
            continue;
        }
        pruefen(!e.leer() && e.Name.size() == 16, "an entry has a name of 16 characters");
        pruefen(e.PbGruppeID.size() <= 15 && e.Status.size() <= 4 && e.Code.size() <= 10 && e.EKeyID.size() <= 41 &&
                    e.EKeyData.size() <= 93 && e.Template.size() <= 3000,
                "an entry's fields are no longer than the frames take");
        pruefen(std::all_of(e.Code.begin(), e.Code.end(),
                            [](char c) { return (c >= '0' && c <= '9') || c == 8 || c == 27 || c == 127 || c == 'E'; }),
                "a code of keypad digits");
        pruefen(e.Kind == 0 || e.Kind == PrgEintrag::Fingerabdruck, "an entry's kind");
        finger += e.Kind == PrgEintrag::Fingerabdruck;
        if (e.Kind == 0)
            pruefen(e.Template.isEmpty() && e.FpNr == 0 && e.PrFlag == 0, "a user without fingerprint has no template");
    }
    pruefen(finger == d.Eintrag_Zaehler, "the fingerprint entries are counted");
}

// The ready data set in the frames of a gateway: every user in its user-data frame, then the
// fingerprint records, byte for byte as many as the data set announces.
void rahmenPruefen(Programmordner& p, const Datensatz& ds)
{
    Netzwerkteile w(p.k());
    Rahmenzustand& z = w.z;
    Netzwerkzustand& n = w.n;
    Programmierdaten& d = w.d;
    ds.uebernehmen(d, w.a);
    z.Zieladresse = ds.Zieladresse;
    w.a.Schlossadresse_Kopie = ds.Zieladresse;
    Netzwerkrahmen r(z, n, p.k(), d, w.a, w.h);
    const auto rahmen = [&](int L) { return QByteArray(reinterpret_cast<const char*>(z.TxBuf.data()), L + 1); };

    Netzwerkrahmen::Bau b = r.Benutzerdaten_Erster(d.Eintrag_Anzahl);
    int plaetze = 0;
    while (b.gebaut()) {
        const QByteArray daten = netzDaten(rahmen(b.L), b.L);
        const int anfang = n.Netzw_RahmenNr == 1 ? 5 * 128 : 0;
        pruefen((daten.size() - anfang) % Netzwerkrahmen::SlotLaenge == 0, "a user-data frame holds whole slots");
        plaetze += int(daten.size() - anfang) / Netzwerkrahmen::SlotLaenge;
        if (n.Netzw_RestBenutzer == 0)
            break;
        ++n.Netzw_RahmenNr;
        b = r.Benutzerdaten_Weiter();
    }
    if (!b.gebaut()) {
        pruefen(b.ergebnis != Rahmenergebnis::KeinBenutzer, "the frames take every entry the data set holds");
        return; // refused with its reason: the transfer names it and sends nothing more
    }
    pruefen(plaetze == d.Eintrag_Anzahl, "every entry goes out in a user-data frame");

    const qint32 angekuendigt = d.Template_Bytes;
    qint32 gesendet = 0;
    n.Fs_TabIndex = 0;
    n.Fs_Fortsetzung = 0;
    int fsRahmen = 0;
    while (r.fingerabdrueckeUebrig()) {
        pruefen(++fsRahmen <= 1000, "the fingerprint frames come to an end");
        ++n.Netzw_RahmenNr;
        const Netzwerkrahmen::Bau fs = r.Fingerprint();
        pruefen(fs.gebaut(), "a fingerprint frame is built");
        gesendet += qint32(netzDaten(rahmen(fs.L), fs.L).size());
    }
    // A fingerprint user whose template record is blank is counted by the assembly (3 bytes) but
    // goes to the lock without a template: the records are then shorter than announced.
    bool blank = false;
    for (int i = 0; i < d.Eintrag_Anzahl; ++i) {
        const PrgEintrag& e = d.PrgEintraege[size_t(i)];
        blank = blank || (e.Kind == PrgEintrag::Fingerabdruck && !e.Template.isEmpty() &&
                          Field::trimField(e.Template).trimmed().isEmpty());
    }
    pruefen(blank ? gesendet <= angekuendigt : gesendet == angekuendigt, "the fingerprint records are as long as announced");
    pruefen(blank || d.Template_Bytes == 0, "no fingerprint byte is left announced");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Programmordner& p = Programmordner::frisch();
    QList<QByteArray> t = teile(data, size);
    const QByteArray kopf = t.takeFirst();
    p.datSchreiben(Namen, t);
    p.k().einstellungen.setFunkkanalZahl(3);
    const quint16 nr = quint16(1 + (kopf.isEmpty() ? 0 : quint8(kopf[0]) % 3));
    const Datensatz::Form form = kopf.size() > 1 && (kopf[1] & 1) ? Datensatz::Form::Stapel : Datensatz::Form::Einzeln;
    const Schlosszeile zeile = Schlosszeile::ausSatz(nr, satz(t.value(0), Tuereinstellung::Laenge, nr));

    const Dateien vorher = p.dat();
    const Datensatz ds = PrgDaten_laden(zeile, form, p.paths(), p.k().clock, p.k().texte);
    pruefen(p.dat() == vorher, "the assembly touches no file");
    pruefen(gleich(ds, PrgDaten_laden(zeile, form, p.paths(), p.k().clock, p.k().texte)), "the assembly gives the same twice");

    const Programmierdaten& d = ds.Daten;
    pruefen(ds.bereit() == (ds.Abbruch == Datensatz::Grund::Keiner), "a data set not ready carries its reason");
    pruefen(ds.bereit() || !ds.Meldungen.isEmpty(), "a data set not ready carries its message");
    using Grund = Datensatz::Grund;
    if (ds.Abbruch == Grund::DateiUnlesbar || ds.Abbruch == Grund::WertUngueltig || ds.Abbruch == Grund::AdresseUngueltig ||
        ds.Abbruch == Grund::TagUnbekannt) {
        pruefen(d.Eintrag_Anzahl == 0 && gleich(d.PrgEintraege[0], PrgEintrag{}), "a refused data set carries no entry");
        return 0;
    }
    eintraegePruefen(ds);
    pruefen(std::all_of(d.TimerTabA.begin(), d.TimerTabA.end(), zeit) && std::all_of(d.TimerTabB.begin(), d.TimerTabB.end(), zeit),
            "time slots of a day code and times of the day");
    pruefen(std::all_of(d.FeiertagTab_Einzel.begin(), d.FeiertagTab_Einzel.end(), datum) &&
                std::all_of(d.FeiertagTab_Perm.begin(), d.FeiertagTab_Perm.end(), datum),
            "holidays of real dates");
    pruefen(d.Prioritaet_Wert <= 4 && (d.EMI_Wert == 10 || d.EMI_Wert == 20 || d.EMI_Wert == 255), "priority and EMI");
    if (ds.bereit())
        rahmenPruefen(p, ds);
    return 0;
}
