#pragma once

// What the door-transfer tests share: the program's radio link (frame sender and receiver, the
// timers, the port set-up, the door transfer) over an in-process port with the simulated station
// behind it, a data set and job state of their own, and recording windows. The time scale makes a
// run take milliseconds.

#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/views/BatchView.h"
#include "link/frames/Codepacken.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/views/EinheitenauswahlView.h"
#include "link/views/EinheitenfensterView.h"
#include "link/transfer/Einheitenprogrammierung.h"
#include "link/transfer/Einheitensuche.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/frames/Funkauftrag.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/views/HauptfensterView.h"
#include "link/stations/KanalDatei.h"
#include "link/adapter/MainTimers.h"
#include "link/port/PortZustand.h"
#include "link/views/SchlosstabelleView.h"
#include "link/transfer/TemplateSendung.h"
#include "link/views/TransferFensterView.h"
#include "link/views/TransferListeView.h"
#include "link/transfer/Tuertransfer.h"
#include "link/views/WarteBoxView.h"
#include "support/FakePortRegister.h"
#include "support/FakeSerialLink.h"
#include "support/Fakes.h"
#include "support/SimAnschluss.h"
#include "support/Warten.h"
#include "support/funksim/Funksimulator.h"

#include <QMap>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

// The transfer window: what it was told, in order.
struct F9Aufzeichnung : TransferFensterView {
    bool sichtbar() const override { return offen; }
    void haken(int box) override { log << QStringLiteral("haken %1").arg(box); }
    void zeigerAuf(int box) override { log << QStringLiteral("zeiger %1").arg(box); }
    void zeigen() override
    {
        log << QStringLiteral("zeigen");
        offen = true;
    }
    void haekchenLoeschen() override { log << QStringLiteral("haekchen aus"); }
    void endeAnzeigen(const QString& text, bool f) override
    {
        log << QStringLiteral("ende ") + text;
        fertig = f;
    }
    void abgelehntAnzeigen() override { log << QStringLiteral("abgelehnt"); }
    void vorgangBeendetAnzeigen(const QString& datei) override
    {
        log << QStringLiteral("beendet");
        historiendatei = datei;
    }
    void leerenUndVerbergen(bool nachEnde) override
    {
        log << (nachEnde ? QStringLiteral("leeren nach ende") : QStringLiteral("leeren"));
        offen = false;
    }
    void einheitenBeginnen() override { log << QStringLiteral("einheiten"); }
    void schliessenStattAbbrechen() override { log << QStringLiteral("schliessen statt abbrechen"); }
    void zuruecksetzenUndZeigen() override
    {
        log << QStringLiteral("zuruecksetzen");
        offen = true;
    }
    void schliessen() override
    {
        log << QStringLiteral("schliessen");
        offen = false;
    }
    bool offen = true;
    QStringList log;
    std::optional<bool> fertig; // how the last end display said the transfer ended
    QString historiendatei;     // the file the last reading end named
};

// The batch: the row marks, each batch step runs `naechste` (outside the event that ended the row,
// as the batch's timer does), and the ends of its locks' transfers are counted.
struct F91Aufzeichnung : BatchView {
    bool laeuft() const override { return offen; }
    void zeileMarkieren(int zeile, const QString& marke, const QString& text) override
    {
        marken[zeile] = marke + QStringLiteral(" ") + text;
    }
    void blinkenAnhalten(bool) override {}
    void schrittStarten() override
    {
        ++schritte;
        if (naechste)
            QMetaObject::invokeMethod(&kontext, naechste, Qt::QueuedConnection);
    }
    void schlossBeendet() override { ++beendet; }
    void anhalten() override { ++angehalten; }
    bool offen = true;
    QMap<int, QString> marken;
    int schritte = 0;
    int beendet = 0;
    int angehalten = 0;
    std::function<void()> naechste;
    QObject kontext;
};

struct F13Aufzeichnung : TransferListeView {
    void freigeben() override { log << QStringLiteral("frei"); }
    void gitterFreigeben() override { log << QStringLiteral("gitter frei"); }
    void freigebenUndZeigen() override { log << QStringLiteral("gezeigt"); }
    QStringList log;
};

struct F18Aufzeichnung : WarteBoxView {
    void anzeigen(bool abbruch) override
    {
        offen = true;
        abbruchFrei = abbruch;
    }
    void verbergen() override { offen = false; }
    bool sichtbar() const override { return offen; }
    void Fortschritt_F18(int16_t wert, int16_t, int16_t) override { prozente.append(wert - 100); }
    bool offen = false;
    bool abbruchFrei = false;
    QList<int> prozente;
};

struct F2Aufzeichnung : HauptfensterView {
    void hauptfensterFreigeben() override { ++freigegeben; }
    int freigegeben = 0;
};

struct KanalDateiAufzeichnung : KanalDatei {
    void RFX_Kanal_Setzen(quint16 schloss) override { gesetzt.append(schloss); }
    void RFX_Markieren(quint16 schloss) override { markiert.append(schloss); }
    QList<quint16> gesetzt;
    QList<quint16> markiert;
};

// The windows of the unit scans: the lock table, the unit selection and the attached units.
struct F12Aufzeichnung : SchlosstabelleView {
    void verbergen() override { ++verborgen; }
    void ohneAuswahl() override { ++zurueck; }
    int verborgen = 0;
    int zurueck = 0; // the read ended without a unit selection
};

struct F19Aufzeichnung : EinheitenauswahlView {
    void auswahlZeigen() override { ++gezeigt; }
    int gezeigt = 0;
};

struct F20Aufzeichnung : EinheitenfensterView {
    void scanFortschritt(int wert) override { fortschritt.append(wert); }
    void scanFortschrittAus() override { fortschritt.append(0); }
    QList<int> fortschritt;
};

// A lock's address and serial number for the tests.
struct Testschloss {
    SimAdresse adresse;
    quint32 sn() const { return quint32(adresse[0]) << 24 | adresse[1] << 16 | adresse[2] << 8 | adresse[3]; }
};
inline constexpr Testschloss Direktschloss{{0x03, 0x10, 0x20, 0x30}};  // serial above 0x02000000
inline constexpr Testschloss Abfrageschloss{{0x01, 0x20, 0x00, 0x10}}; // polled after the data start
inline constexpr Testschloss Schluesselschloss{{0x01, 0x50, 0x0C, 0x10}}; // key range, polled too
inline constexpr Testschloss Zweipassschloss{{0x0E, 0x70, 0x00, 0x00}};

struct Transferumgebung {
    Transferumgebung()
    {
        Wait::setTimeScale(Funkzeitmass);
        for (int i = 1; i < Sprachtexte::Anzahl; ++i)
            u.k->texte.text[size_t(i)] = QStringLiteral("T%1").arg(i);
        u.k->einstellungen.setFunkkanalZahl(1);
        u.k->einstellungen.setPort(1);
        port.open();
        sim.setUhr(&u.clock);
        anschliessen(sim, port);
        transfer.verbinden(funk);
        Transferkontext& t = transfer.kontext();
        t.F9 = &f9;
        t.F91 = &f91;
        t.F13 = &f13;
        t.F18 = &f18;
        t.F2 = &f2;
        t.kanaldatei = &kanaldatei;
        t.scan = &suche;
        t.einheiten = &einheiten;
        QObject::connect(&funk, &Adapteranschluss::portVerloren, &suche, &Einheitensuche::Adapter_Verloren);
        suche.F12 = &f12;
        suche.F19 = &f19;
        suche.F20 = &f20;
        f91.offen = false;
    }
    ~Transferumgebung() { Wait::setTimeScale(1.0); }

    // The lock to program: in the simulated world on `kanal`, in the job state reached on
    // `sendeKanal` (0: the same); admin code 123456 on both sides.
    SimEinheit& schloss(const Testschloss& s, int kanal = 1, int sendeKanal = 0)
    {
        SimEinheit& e = sim.schloss(s.adresse, kanal, QStringLiteral("123456"));
        ziel(s, sendeKanal ? sendeKanal : kanal);
        return e;
    }
    // The job state aimed at lock `s` on channel `kanal`.
    void ziel(const Testschloss& s, int kanal)
    {
        z.Zieladresse = s.adresse;
        d.Einheit_SN = s.sn();
        d.AdmCode_Bytes = *AdmCode_Packen("123456");
        a.Sende_Kanal = quint8(kanal);
        a.Schloss_Nr = 7;
    }

    // Starts the transfer and waits until it has ended (an end display, a batch step, or a
    // message) and nothing more comes for a while. The job's time-out (36 s) fits in the wait.
    void laufen(int ms = 60000)
    {
        transfer.Transfer_Starten();
        abwarten(ms);
    }
    void abwarten(int ms = 60000)
    {
        warten([&] { return beendet(); }, ms);
        nachlauf();
    }
    bool beendet() const
    {
        for (const QString& l : f9.log)
            if (l.startsWith(QLatin1String("ende")) || l == QLatin1String("abgelehnt") || l == QLatin1String("beendet")
                || l == QLatin1String("schliessen"))
                return true;
        return !u.dialogs.shown.isEmpty() || f91.schritte > 0;
    }
    // Lets timers and answers run out: whatever the job still sends shows up in the log.
    void nachlauf(int ms = 3000)
    {
        warten([] { return false; }, ms);
    }
    void nachlauf(Programmzeit zeit)
    {
        warten([] { return false; }, zeit);
    }

    QList<int> befehle() const { return sim.befehle(); }

    TestUmgebung u;
    Rahmenzustand z;
    Programmierdaten d;
    Funkauftrag a;
    FakeSerialLink port;
    Funksimulator sim;
    PortZustand ports;
    FakePortRegister portRegister;
    AdapterLampe lampe;
    Adapteranschluss funk{z, ports, u.k->einstellungen, port, portRegister, lampe, [] { return true; }};
    MainTimers& timers = funk.timers();
    Tuertransfer transfer{*u.k, z, d, a, port, funk.sender(), timers};
    Rahmensender& sender = funk.sender();
    EinheitTabelle tabelle;
    TemplateSendung sendung;
    AesBlockCipher cipher;
    Einheitensuche suche{transfer.kontext(), sender, tabelle};
    Einheitenprogrammierung einheiten{transfer.kontext(), transfer.auswertung().ende(), sender, sendung, cipher};
    F9Aufzeichnung f9;
    F91Aufzeichnung f91;
    F13Aufzeichnung f13;
    F18Aufzeichnung f18;
    F2Aufzeichnung f2;
    KanalDateiAufzeichnung kanaldatei;
    F12Aufzeichnung f12;
    F19Aufzeichnung f19;
    F20Aufzeichnung f20;
};

// The same with the history reading behind the dispatcher.
struct Historienumgebung : Transferumgebung {
    Historienumgebung() { transfer.kontext().historie = &historie; }
    Historienzustand hz;
    Historienlesung historie{*u.k, a, hz};
};

// Codes as a list, for readable comparisons.
inline QList<int> folge(std::initializer_list<std::initializer_list<int>> teile)
{
    QList<int> l;
    for (auto t : teile)
        for (int c : t)
            l.append(c);
    return l;
}

// Data sets for the transfer tests and the benchmark.
namespace Testdaten {

// A user's name as the data set holds it: the name, a NUL, blanks up to 16.
inline QByteArray name16(const QByteArray& name)
{
    return (name + '\0').leftJustified(16, ' ', true);
}

inline QByteArray zahlen(int erste, int anzahl, const char* trenner)
{
    QByteArrayList l;
    for (int i = 0; i < anzahl; ++i)
        l.append(QByteArray::number((erste + i) % 256));
    return l.join(trenner);
}

// A template text of 100 bytes: the length 100, 0, then 2..99.
inline QByteArray vorlage()
{
    QByteArray t = "100 : 0 : ";
    for (int i = 2; i < 100; ++i)
        t += QByteArray::number(i) + " : ";
    return t;
}

enum class Art { Pin, Funkschluessel, Transponder, Finger };

// User i of the test data set; the kinds take turns.
inline PrgEintrag benutzer(int i, Art art)
{
    PrgEintrag e;
    e.Name = name16("USER" + QByteArray::number(i));
    e.PbGruppeID = "-";
    e.Status = "1";
    switch (art) {
    case Art::Pin: e.Code = "1234" + QByteArray::number(i % 10); break;
    case Art::Funkschluessel:
        e.Code = "4711";
        e.EKeyID = zahlen(i, 4, " : ");
        e.EKeyData = zahlen(i, 16, " : ");
        break;
    case Art::Transponder:
        e.Code = "815";
        e.EKeyID = "#1-ID#" + zahlen(i, 10, ":");
        e.EKeyData = zahlen(i + 1, 16, ":");
        break;
    case Art::Finger:
        e.Code = "EEEEEE";
        e.Template = vorlage();
        e.FpNr = quint16(i);
        e.Kind = PrgEintrag::Fingerabdruck;
        break;
    }
    return e;
}

inline Art artVon(int i)
{
    return Art(i % 4);
}

// The commands a user costs: 10, then 64, 55 for a fingerprint user; else 11, 13, 14, the two
// key parts 67 for a transponder on a lock that takes them, and 55 with tables in blocks.
inline QList<int> benutzerFolge(Art art, bool schluesselBereich, bool blockweise)
{
    if (art == Art::Finger)
        return {10, 64, 55};
    QList<int> f{10, 11, 13, 14};
    if (art == Art::Transponder && schluesselBereich)
        f << 67 << 67;
    if (blockweise)
        f << 55;
    return f;
}

inline void tabellenFuellen(Programmierdaten& d)
{
    for (size_t i = 0; i < d.TimerTabA.size(); ++i)
        d.TimerTabA[i] = {quint8(i + 1), 8, 0, 17, 30};
    for (size_t i = 0; i < d.TimerTabB.size(); ++i)
        d.TimerTabB[i] = {quint8(i + 1), 6, 0, 12, 0};
    for (size_t i = 0; i < d.FeiertagTab_Einzel.size(); ++i) {
        d.FeiertagTab_Einzel[i] = {quint8(i + 1), 5, 26, quint8(i + 1), 5, 26};
        d.FeiertagTab_Perm[i] = {quint8(i + 1), 12, 0, quint8(i + 1), 12, 0};
    }
}

} // namespace Testdaten
