// The received-frame dispatcher with every part it hands answers to (door transfer, history
// reading, attached units, serial read, keypad search, admin-code change), run on the same
// answers: once as the receiver leaves them (zero bytes after each answer's length), once with
// other bytes there. A handler that reads past an answer's length sees the difference; one that
// does not sends the same frames, shows the same messages and writes the same files both times.
// In the jobs that address one lock or unit a third run hands, before every lock's or unit's
// answer that holds an address, a copy of it from another device: the job takes none of those,
// so that run, too, sends, shows and writes the same.
//
// Input: byte 0 chooses the job that runs when the answers arrive, byte 1 the bytes written past
// the answers in the second run; then the answers, each as its LEN byte and LEN bytes from the
// answer code on (positions 2..LEN+1). An answer of LEN 0 is none (the receiver drops it). Every
// wait ends at once and no timer fires, so both runs take the same road.
#include "Programmordner.h"

#include "common/AE_Einstellung.h"
#include "common/Programmierdaten.h"
#include "common/Wait.h"
#include "link/adapter/AdapterLampe.h"
#include "link/adapter/MainTimers.h"
#include "link/frames/BlockCipher.h"
#include "link/frames/Codepacken.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmensender.h"
#include "link/frames/Rahmenzustand.h"
#include "link/network/Netzwerkzustand.h"
#include "link/port/Funkbelegung.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationsantwortziel.h"
#include "link/stations/Stationszustand.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/transfer/Einheitenprogrammierung.h"
#include "link/transfer/Einheitensuche.h"
#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/transfer/TemplateSendung.h"
#include "link/transfer/Transferkontext.h"
#include "link/transfer/Tuertransfer.h"
#include "programming/Admincodewechsel.h"
#include "programming/Codeeingabe.h"
#include "programming/Programmierumgebung.h"
#include "programming/Programmierzustand.h"

#include <QDir>

#include <cstdio>

using namespace Fuzz;

namespace {

class Meldungen : public Dialogs {
public:
    Answer show(const QString& title, const QString& text, Icon, Buttons, Answer defaultAnswer) override
    {
        texte << title + QLatin1Char('|') + text;
        return defaultAnswer;
    }
    QStringList texte;
};

struct Lauf {
    QList<QByteArray> rahmen;
    QStringList meldungen;
    Dateien dateien;
    bool operator==(const Lauf&) const = default;
};

Codeeingabe code(const char* ziffern)
{
    Codeeingabe c;
    for (const char* z = ziffern; *z; ++z)
        c.taste(*z);
    return c;
}

void datensatz(Programmierdaten& d)
{
    d.Timer_Modus = TimerModus::TimerPB_UT;
    d.EMI_Wert = 20;
    d.Einheit_SN = 0x01500C10; // a lock of a key range: transponder keys go out in two parts
    const auto benutzer = [](const char* name, const char* pin) {
        PrgEintrag e;
        e.Name = QByteArray(name).leftJustified(16, ' ');
        e.Code = pin;
        e.PbGruppeID = "-";
        e.Status = "1";
        return e;
    };
    d.PrgEintraege[0] = benutzer("FUNK", "4711");
    d.PrgEintraege[0].EKeyID = "1 : 2 : 3 : 4";
    d.PrgEintraege[0].EKeyData = "1 : 2 : 3 : 4 : 5 : 6 : 7 : 8 : 9 : 10 : 11 : 12 : 13 : 14 : 15 : 16";
    d.PrgEintraege[1] = benutzer("KARTE", "815");
    d.PrgEintraege[1].EKeyID = "#1-ID#1:2:3:4:5:6:7:8:9:10";
    d.PrgEintraege[1].EKeyData = "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16";
    d.PrgEintraege[2] = benutzer("FINGER", "EEEEEE");
    QByteArray vorlage = "100 : 0 : ";
    for (int i = 2; i < 100; ++i)
        vorlage += QByteArray::number(i) + " : ";
    d.PrgEintraege[2].Template = vorlage;
    d.PrgEintraege[2].FpNr = 3;
    d.PrgEintraege[2].Kind = PrgEintrag::Fingerabdruck;
    d.PrgEintraege[3] = benutzer("PIN", "123456");
    // Unit 1 with an address job, unit 2 with a program job.
    const AE_Einstellung::Feld teile[] = {AE_Einstellung::SN1, AE_Einstellung::SN2, AE_Einstellung::SN3,
                                          AE_Einstellung::SN4};
    for (int nr = 0; nr < 2; ++nr)
        for (int i = 0; i < 4; ++i)
            d.AE_Daten.setEinheitWert(nr, teile[i], QByteArray::number(nr * 16 + i + 1, 16));
}

// How the answers are handed over: as the receiver leaves them, with other bytes past their
// length, or each lock's or unit's answer after a copy of it from another device.
enum class Uebergabe { Nullen, Fuellen, Fremd };

// The address of no device that a job of this target addresses.
constexpr quint8 FremdesGeraet = 0xEE;

// True when the job (data[0]) addresses one lock or unit throughout.
bool einGeraet(const uint8_t* data)
{
    return data[0] % 9 <= 5;
}

Lauf laufen(const uint8_t* data, size_t size, Uebergabe uebergabe)
{
    const bool fuellen = uebergabe == Uebergabe::Fuellen;
    Programmordner& p = Programmordner::frisch();
    Wait::abortAll();
    Meldungen meldungen;
    FesteUhr uhr;
    OhneShell shell;
    OhneAuswahl auswahl;
    Kontext k(p.paths(), meldungen, uhr, shell, auswahl);
    k.texte = p.k().texte;
    k.einstellungen.setFunkkanalZahl(1);

    Rahmenzustand z;
    Programmierdaten d;
    Funkauftrag a;
    Historienzustand h;
    AufnahmePort port;
    Rahmensender sender(z, port);
    AdapterLampe lampe;
    MainTimers timers(port, k.einstellungen, lampe, sender);
    Funkbelegung belegung;
    Tuertransfer tuer(k, z, d, a, port, sender, timers);
    Transferkontext& t = tuer.kontext();
    t.belegung = &belegung;
    Historienlesung historie(k, a, h);
    t.historie = &historie;
    EinheitTabelle tabelle;
    Einheitensuche suche(t, sender, tabelle);
    t.scan = &suche;
    TemplateSendung sendung;
    AesBlockCipher cipher;
    Einheitenprogrammierung einheiten(t, tuer.auswertung().ende(), sender, sendung, cipher);
    t.einheiten = &einheiten;
    Programmierzustand zustand;
    Stationszustand stationen;
    PortZustand ports;
    Netzwerkzustand netz;
    Programmierumgebung u{k, zustand, a, d, z, h, stationen, ports, netz, tabelle, port, belegung, tuer, suche};
    Admincodewechsel codewechsel(u);
    t.codewechsel = &codewechsel;

    datensatz(d);
    d.AdmCode_Bytes = *AdmCode_Packen("123456");
    z.Zieladresse = {0x01, 0x50, 0x0C, 0x10};
    a.Sende_Kanal = 1;
    a.Schloss_Nr = 7;
    a.Schlossname = QStringLiteral("Tuer 1");
    switch (data[0] % 9) {
    case 0: tuer.Transfer_Starten(); break; // programming
    case 1: // reading
        a.Upload_Modus = 1;
        tuer.Transfer_Starten();
        break;
    case 2: // the history read before programming
        a.Historie_Zuerst = 1;
        tuer.Transfer_Starten();
        break;
    case 3: // the lock found on its channel and moved to the system channel
        a.Kanalwechsel_Modus = 1;
        tuer.Transfer_Starten();
        break;
    case 4: // the door's attached units, after the lock
        a.Einheiten_Folge.Modus = {1, 2, 0, 0, 0, 0};
        a.Einheiten_Folge.Rest = 2;
        tuer.Tuerauftrag_Beginnen();
        einheiten.Timer9_Timer();
        break;
    case 5: // an admin-code change
        codewechsel.starten(code("123456"), code("654321"), code("654321"));
        break;
    case 6: // a serial-number read
        suche.Seriennummer_Lesen_Vorbereiten();
        suche.Seriennummer_Lesen_Starten();
        break;
    case 7: suche.Tastaturen_Suchen(1); break; // the keypad search
    default: break;                            // no job: a gateway's batch, or none at all
    }

    for (size_t i = 2; i < size;) {
        const int len = data[i++];
        if (len == 0)
            continue;
        Puffer f{};
        f[0] = 0x02;
        f[1] = quint8(len);
        for (int pos = 2; pos <= len + 1; ++pos)
            f[size_t(pos)] = i < size ? data[i++] : 0;
        if (fuellen)
            for (int pos = len + 2; pos < PufferLaenge; ++pos)
                f[size_t(pos)] = quint8(data[1] ^ (pos * 0x9D));
        if (uebergabe == Uebergabe::Fremd && f[2] != 105 && !istStationsantwort(f[2]) && Antwort_Reicht_Bis(f, 10)) {
            Puffer kopie = f;
            std::fill(kopie.begin() + 7, kopie.begin() + 11, FremdesGeraet);
            z.RxBuf = kopie;
            tuer.Telegramm_Auswerten(kopie);
        }
        z.RxBuf = f;
        tuer.Telegramm_Auswerten(f);
    }

    Lauf l;
    for (const QByteArray& rahmen : port.geschrieben) {
        // The job key (72) and the template blocks enciphered with it (74) are drawn afresh for
        // every run: of those frames only the header counts.
        const quint8 befehl = rahmen.size() > 2 ? quint8(rahmen[2]) : 0;
        l.rahmen.append(befehl == 72 || befehl == 74 ? rahmen.left(14) : rahmen);
    }
    l.meldungen = meldungen.texte;
    for (const QString& name : QDir(p.paths().histDir()).entryList(QDir::Files))
        l.dateien.append({name, p.lesen(QStringLiteral("HIST/") + name).value_or(QByteArray())});
    return l;
}

void vergleichen(const Lauf& a, const Lauf& b, const char* was)
{
    if (!(a == b)) {
        std::fprintf(stderr, "frames %lld / %lld, messages %lld / %lld, files %lld / %lld\n",
                     qsizetype(a.rahmen.size()), qsizetype(b.rahmen.size()), qsizetype(a.meldungen.size()),
                     qsizetype(b.meldungen.size()), qsizetype(a.dateien.size()), qsizetype(b.dateien.size()));
        for (qsizetype i = 0; i < qMax(a.rahmen.size(), b.rahmen.size()); ++i)
            if (a.rahmen.value(i) != b.rahmen.value(i))
                std::fprintf(stderr, "frame %lld: %s / %s\n", i, a.rahmen.value(i).toHex(' ').constData(),
                             b.rahmen.value(i).toHex(' ').constData());
    }
    pruefen(a == b, was);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const Lauf nullen = laufen(data, size, Uebergabe::Nullen);
    const Lauf gefuellt = laufen(data, size, Uebergabe::Fuellen);
    vergleichen(nullen, gefuellt, "the bytes past an answer's length change nothing");
    if (einGeraet(data))
        vergleichen(nullen, laufen(data, size, Uebergabe::Fremd), "another device's answers change nothing");
    return 0;
}
