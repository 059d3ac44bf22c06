#include "Transferumgebung.h"

#include "common/ZusatzTexte.h"
#include "link/transfer/Templateuebertragung.h"

using namespace Testdaten;

namespace {

const SimAdresse EinheitA{0x00, 0x40, 0x00, 0x0A};
const SimAdresse EinheitB{0x00, 0x4B, 0x02, 0xB0};

// A template of `laenge` bytes: the length, low byte first, then bytes from `saat` on.
QByteArray vorlage(int laenge, int saat)
{
    QByteArray b;
    b.append(char(laenge & 0xFF)).append(char(laenge >> 8));
    for (int i = 2; i < laenge; ++i)
        b.append(char((saat + i * 37) % 256));
    return b;
}

// Its text: every byte as a decimal number followed by " : ".
QByteArray vorlagenText(const QByteArray& bytes)
{
    QByteArray t;
    for (char c : bytes)
        t += QByteArray::number(quint8(c)) + " : ";
    return t;
}

PrgEintrag fingerBenutzer(int i, const QByteArray& bytes, quint16 fpNr, quint8 premium)
{
    PrgEintrag e = benutzer(i, Art::Finger);
    e.Template = vorlagenText(bytes);
    e.FpNr = fpNr;
    e.PrFlag = premium;
    return e;
}

QByteArray hex2(quint8 v)
{
    return QByteArray::number(v, 16).rightJustified(2, '0').toUpper();
}

// Unit `nr` of the door with this address and job.
void einheitEintragen(Transferumgebung& t, int nr, const SimAdresse& a, quint8 job)
{
    const AE_Einstellung::Feld teile[] = {AE_Einstellung::SN1, AE_Einstellung::SN2, AE_Einstellung::SN3,
                                          AE_Einstellung::SN4};
    for (int i = 0; i < 4; ++i)
        t.d.AE_Daten.setEinheitWert(nr, teile[i], hex2(a[size_t(i)]));
    t.a.Einheiten_Folge.Modus[size_t(nr)] = job;
    ++t.a.Einheiten_Folge.Rest;
}

// The frames to one address with code `code`.
QList<SimRahmen> rahmen(const Funksimulator& sim, int code, const SimAdresse& ziel)
{
    QList<SimRahmen> l;
    for (const SimRahmen& r : sim.protokoll())
        if (r.code == code && r.ziel == ziel)
            l.append(r);
    return l;
}

// The template blocks a unit received, put together per template: its count field, and per
// template index the user's number (high, low), the flag, and the deciphered bytes in block
// order. Every block's inner checksum and numbering is checked on the way.
struct Empfangen {
    int anzahl = -1;
    QMap<int, QByteArray> bytes;
    QMap<int, int> benutzer;
    QMap<int, int> flag;
};

Empfangen empfangen(const SimEinheit& e)
{
    Empfangen r;
    QMap<int, int> naechsterBlock;
    for (const SimEinheit::TemplateBlock& b : e.templateBloecke) {
        const auto at = [&](int pos) { return int(quint8(b.nutzdaten[pos - 14])); };
        EXPECT_TRUE(b.summeGut);
        EXPECT_EQ(at(14), 1);
        r.anzahl = at(15) << 8 | at(16);
        const int nr = at(17) << 8 | at(18);
        EXPECT_EQ(at(19), naechsterBlock[nr]++) << "template " << nr;
        r.flag[nr] = at(20);
        r.benutzer[nr] = at(21) << 8 | at(22);
        r.bytes[nr] += b.klar;
    }
    return r;
}

// `bytes` filled with zeros to whole blocks of 32.
QByteArray inBloecken(const QByteArray& bytes)
{
    QByteArray b = bytes;
    b.resize((b.size() + 31) / 32 * 32, '\0');
    return b;
}

struct Tuer : Transferumgebung {
    Tuer()
    {
        schloss(Direktschloss);
        d.Timer_Modus = TimerModus::Timer_ERROR;
        d.EMI_Wert = 255;
    }
    // Starts the door's transfer and waits for its end (end display, batch step or message).
    void tuer() { laufen(); }
};

} // namespace

// A door with two attached units: after the lock, unit 2 gets the address job (login in the unit
// form on the lock's channel, the lock's address, end), unit 4 the program job. Unit 4 is not on
// its channel and is found by the search on channel 7, moved to the system channel, given a job
// key, and receives the two fingerprint templates in enciphered blocks that it checks.
TEST(Einheiten, DoorWithAttachedUnitsUnitByUnit)
{
    Tuer t;
    const QByteArray v1 = vorlage(321, 9);
    const QByteArray v2 = vorlage(100, 5);
    t.d.PrgEintraege[0] = fingerBenutzer(0, v1, 300, 1);
    t.d.PrgEintraege[1] = benutzer(1, Art::Pin);
    t.d.PrgEintraege[2] = fingerBenutzer(2, v2, 255, 0);
    SimEinheit& a = t.sim.einheit(EinheitA, 1);
    SimEinheit& b = t.sim.einheit(EinheitB, 7);
    einheitEintragen(t, 1, EinheitA, 1);
    einheitEintragen(t, 3, EinheitB, 2);

    t.tuer();

    QList<int> erwartet = folge({{4, 39, 37, 31, 31, 31, 33, 33, 33}});
    erwartet += benutzerFolge(Art::Finger, false, false) + benutzerFolge(Art::Pin, false, false)
        + benutzerFolge(Art::Finger, false, false);
    erwartet += {35, 21, 5};
    erwartet += {4, 61, 5};                       // unit 2, address job
    erwartet += {111, 40};                        // unit 4 on the system channel: no answer
    for (int kanal = 1; kanal <= 7; ++kanal)      // the search finds it on channel 7
        erwartet += {111, 40};
    erwartet += {102, 41, 73, 72, 254, 39};
    erwartet += QList<int>(11 + 4, 74);           // 321 bytes in 11 blocks, 100 in 4
    erwartet += {5, 3};
    EXPECT_EQ(t.befehle(), erwartet);
    EXPECT_TRUE(t.sim.fehlerhafte().isEmpty());
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << t.u.dialogs.texts().join(QStringLiteral(" | ")).toStdString();

    // The address job: the unit-form login with the admin code and the lock's channel, then the
    // lock's address; in the ordinary address mode.
    const QList<SimRahmen> login = rahmen(t.sim, 4, EinheitA);
    ASSERT_EQ(login.size(), 1);
    EXPECT_EQ(login[0].len, 18);
    EXPECT_EQ(login[0].nutzdaten, SimCodec::bytes({0x12, 0x34, 0x56, 0xEE, 1}));
    EXPECT_EQ(login[0].adressmodus, 0);
    EXPECT_EQ(a.schlossadresse, QByteArray(reinterpret_cast<const char*>(Direktschloss.adresse.data()), 4));

    // The program job: the station told the channel (first the system channel with 1, then
    // channels 1 to 7 with 0), the unit moved to the system channel, the lock's address and the
    // key confirmation with the admin code.
    QList<int> kanaele;
    QList<int> parameter;
    for (const SimRahmen& r : t.sim.protokoll()) {
        if (r.code == 111) {
            EXPECT_EQ(r.ziel, EinheitB);
            kanaele << r.at(3);
            parameter << r.at(4);
        }
    }
    EXPECT_EQ(kanaele, (QList<int>{1, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(parameter, (QList<int>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.kanal, 1);
    EXPECT_EQ(t.a.Einheit_Kanal_Zaehler, 8);
    EXPECT_EQ(b.schlossadresse, a.schlossadresse);
    for (const SimRahmen& r : rahmen(t.sim, 40, EinheitB))
        EXPECT_EQ(r.adressmodus, 1);
    const QList<SimRahmen> bestaetigung = rahmen(t.sim, 254, EinheitB);
    ASSERT_EQ(bestaetigung.size(), 1);
    EXPECT_EQ(bestaetigung[0].nutzdaten, SimCodec::bytes({0x12, 0x34, 0x56, 0xEE, 0xEE, 0xAA, 0x55}));
    ASSERT_EQ(b.sitzungsschluessel.size(), 16);
    EXPECT_FALSE(b.sitzungsschluessel.contains('\0'));

    // Both templates arrived whole, in order, with their user numbers and flags; the last block of
    // each is filled with zeros (the 100-byte template's last block does not carry bytes of the
    // longer template before it).
    const Empfangen e = empfangen(b);
    EXPECT_EQ(e.anzahl, 2);
    EXPECT_EQ(e.bytes.value(0), inBloecken(v1));
    EXPECT_EQ(e.bytes.value(1), inBloecken(v2));
    EXPECT_EQ(e.benutzer.value(0), 300);
    EXPECT_EQ(e.benutzer.value(1), 255);
    EXPECT_EQ(e.flag.value(0), 1);
    EXPECT_EQ(e.flag.value(1), 0);

    // The transfer window: the lock, then unit 2's box and pointer, unit 4's, and (the address job
    // still counted in Rest) a last unit step with the finished display.
    EXPECT_EQ(t.f9.log, (QStringList{"einheiten", "zeiger 2", "zeigen", "haken 2", "zeiger 4", "zeigen", "haken 4",
                                     "haken 0", "zeiger 5", "ende T110", "zeigen"}));
    // The door's unit work is over: no job, the ordinary address mode, the job key wiped.
    EXPECT_EQ(t.a.Einheiten_Modus, 0);
    EXPECT_EQ(t.a.Einheit_Prog_Kennung, 0);
    EXPECT_EQ(t.a.AufrufFenster, "");
    EXPECT_EQ(t.z.Adressmodus, 0);
    EXPECT_EQ(t.sendung.Jobschluessel, BlockCipher::Key{});
    EXPECT_TRUE(t.a.FS_Status_Text.isEmpty());
}

// Jobs at units 3 (program job) and 5 (address job) only: the steps skip the others, tick boxes
// 3 and 5 in turn, and the unit after a program job gets the lock's address on its login answer.
// The door ends with the last unit step: alone with the finished display (no box of a unit that
// had no job is ticked), in a batch with the row done and the next row 3 s later, or at the last
// batch row with the row done and the finished display.
TEST(Einheiten, JobsOnlyAtSomeUnitsAndTheEndOfTheDoor)
{
    enum class Art { Einzeln, Stapel, LetzteZeile };
    for (Art art : {Art::Einzeln, Art::Stapel, Art::LetzteZeile}) {
        Tuer t;
        t.sim.einheit(EinheitB, 1);
        t.sim.einheit(EinheitA, 1);
        einheitEintragen(t, 2, EinheitB, 2);
        einheitEintragen(t, 4, EinheitA, 1);
        if (art != Art::Einzeln) {
            t.f91.offen = true;
            t.a.Prg_Zeile = art == Art::Stapel ? 1 : 2;
            t.a.Prg_Zeilen = 2;
        }
        t.tuer();

        const QList<int> erwartet = folge({{4, 39, 37, 31, 31, 31, 33, 33, 33, 35, 21, 5},
                                           {111, 40, 102, 41, 73, 72, 254, 39, 5, 3},
                                           {4, 61, 5}});
        EXPECT_EQ(t.befehle(), erwartet);
        QStringList f9{"einheiten", "zeiger 3", "zeigen", "haken 3", "zeiger 5", "zeigen", "haken 5"};
        if (art == Art::Stapel) {
            f9 << "leeren";
            EXPECT_EQ(t.f91.marken.value(1), QStringLiteral(">> T266"));
            EXPECT_EQ(t.f91.schritte, 1);
            EXPECT_EQ(t.a.Prg_Zeile, 2);
            EXPECT_EQ(t.a.Prg_Schritt, "PrgNextDataset");
            EXPECT_EQ(t.a.Historie_Zuerst, 0);
        } else {
            f9 << "haken 0" << "zeiger 5" << "ende T110" << "zeigen";
            EXPECT_EQ(t.f91.schritte, 0);
            if (art == Art::LetzteZeile) {
                EXPECT_EQ(t.f91.marken.value(2), QStringLiteral(">> T266"));
            } else {
                EXPECT_TRUE(t.f91.marken.isEmpty());
            }
        }
        EXPECT_EQ(t.f9.log, f9) << int(art);
        EXPECT_EQ(t.z.Adressmodus, 0);
    }
}

// A unit of the program job that is on no channel: after its own channel (the lock's recorded
// one, or the system channel when the record names none of 1..12) channels 1 to 12 are tried,
// 500 ms apart, then the unit's job fails.
TEST(Einheiten, UnitFoundOnNoChannel)
{
    for (quint8 aufgezeichnet : {quint8(5), quint8(99)}) {
        Tuer t;
        t.sim.einheit(EinheitB, 1).antwortet = false;
        einheitEintragen(t, 0, EinheitB, 2);
        t.a.Kanal_Info = {aufgezeichnet, 1, 1};
        t.tuer();

        QList<int> kanaele;
        for (const SimRahmen& r : rahmen(t.sim, 111, EinheitB))
            kanaele << r.at(3);
        EXPECT_EQ(kanaele, (QList<int>{aufgezeichnet == 5 ? 5 : 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
        EXPECT_EQ(rahmen(t.sim, 40, EinheitB).size(), 13);
        EXPECT_EQ(t.a.Einheit_Kanal_Zaehler, 13);
        EXPECT_EQ(t.f9.log.last(), QStringLiteral("ende T66"));
        EXPECT_EQ(t.a.Einheiten_Modus, 0);
        EXPECT_EQ(t.z.Adressmodus, 0);
        EXPECT_FALSE(t.timers.Timer11.isActive());
    }
}

// A cancel asked for while the door's next unit step is due - after the lock's end (the unit step
// timer), or between two channels of a unit's search - and a frame that comes meanwhile: the end
// command goes out at that frame, and the unit step or channel step that was due does not follow
// it. The end command lost, the job's time-out ends it as cancelled.
TEST(Einheiten, ACancelWhileAUnitStepIsDueSendsNothingAfterTheEndCommand)
{
    for (const bool kanalsuche : {false, true}) {
        SCOPED_TRACE(kanalsuche ? "between two channels of the unit's search" : "the unit step after the lock");
        Tuer t;
        SimEinheit& einheit = t.sim.einheit(EinheitB, 1);
        einheit.antwortet = !kanalsuche;
        einheitEintragen(t, 0, EinheitB, kanalsuche ? 2 : 1);
        QTimer& faellig = kanalsuche ? t.timers.Timer11 : t.timers.Timer9;
        t.transfer.Transfer_Starten();
        ASSERT_TRUE(warten([&] { return faellig.isActive(); }));
        t.sim.eingreifen({SimEingriff::Art::Schweigen, 5, 0, SimEingriff::Immer});
        const qsizetype vorher = t.sim.protokoll().size();
        t.a.Abbruch_Anforderung = 1; // Cancel in the transfer window
        t.sim.melden(*t.sim.finden(Direktschloss.adresse), 6); // the lock's poll report comes meanwhile
        t.abwarten();
        const QList<SimRahmen> danach = t.sim.protokoll().mid(vorher);
        ASSERT_FALSE(danach.isEmpty());
        EXPECT_EQ(danach[0].code, 5);
        EXPECT_EQ(danach.size(), 1) << danach.last().text().toStdString();
        EXPECT_EQ(t.f9.log.last(), QStringLiteral("ende T82"));
        EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << t.u.dialogs.texts().join('|').toStdString();
    }
}

// A unit of the address job that does not answer gets three more logins; then the door ends
// failed and the operator is told which unit does not answer - in a batch in the status of the
// door's own row, before the batch goes on. The lock has answered: its channel record is not
// marked, and the units after the silent one get nothing.
TEST(Einheiten, AddressJobOfAUnitThatDoesNotAnswer)
{
    for (const bool stapel : {false, true}) {
        SCOPED_TRACE(stapel ? "batch" : "single transfer");
        Tuer t;
        t.sim.einheit(EinheitB, 1);
        einheitEintragen(t, 1, EinheitA, 1);
        einheitEintragen(t, 3, EinheitB, 1);
        QStringList meldungen; // row under way, then the message
        if (stapel) {
            t.f91.offen = true;
            t.a.Prg_Zeile = 1;
            t.a.Prg_Zeilen = 2;
            t.u.k->funkMeldungen.umleiten(
                [&](const QString& m) { meldungen << QString::number(t.a.Prg_Zeile) + QStringLiteral(": ") + m; });
        }
        t.tuer();
        EXPECT_EQ(rahmen(t.sim, 4, EinheitA).size(), 4);
        EXPECT_TRUE(rahmen(t.sim, 4, EinheitB).isEmpty());
        EXPECT_TRUE(t.kanaldatei.markiert.isEmpty());
        EXPECT_TRUE(t.funk.belegung().frei());
        if (stapel) {
            EXPECT_EQ(meldungen, QStringList{"1: T117 2"});
            EXPECT_EQ(t.f91.marken.value(1), "# T66");
            EXPECT_EQ(t.f91.schritte, 1);
        } else {
            EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T117 2"});
            EXPECT_EQ(t.f9.log.last(), "ende T66");
        }
    }
}

// A station that falls silent after the lock's end, in a unit's address job or program job (no
// answer, no report): the job's time-out ends the door failed with the station named. Nothing is
// marked, no timer of the unit work runs on, the radio is free.
TEST(Einheiten, SilentStationInAUnitsJob)
{
    for (const quint8 job : {quint8(1), quint8(2)}) {
        SCOPED_TRACE(job == 1 ? "address job" : "program job");
        Tuer t;
        t.sim.einheit(EinheitB, 1);
        einheitEintragen(t, 0, EinheitB, job);
        QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
            if (r.code == 5)
                t.sim.eingreifen({SimEingriff::Art::Schweigen, SimEingriff::JederBefehl, 0, SimEingriff::Immer});
        });
        t.tuer();
        const QList<int> b = t.befehle();
        EXPECT_EQ(b.mid(b.indexOf(5) + 1), job == 1 ? QList<int>{4} : (QList<int>{111, 40}));
        EXPECT_EQ(t.f9.log.last(), "ende T66");
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{QStringLiteral("T%1").arg(ZusatzTexte::StationSchweigt)});
        EXPECT_TRUE(t.kanaldatei.markiert.isEmpty());
        EXPECT_TRUE(t.funk.belegung().frei());
        EXPECT_EQ(t.a.Einheiten_Modus, 0);
        for (const QTimer* timer : {&t.timers.Timer9, &t.timers.Timer11, &t.timers.Antwortfrist})
            EXPECT_FALSE(timer->isActive()) << timer->objectName().toStdString();
    }
}

// A unit whose serial in the unit settings is no four hexadecimal bytes is not sent anything:
// the door ends failed with a message naming the unit.
TEST(Einheiten, UnitWithAnUnreadableSerial)
{
    Tuer t;
    einheitEintragen(t, 1, EinheitA, 1);
    t.d.AE_Daten.setEinheitWert(1, AE_Einstellung::SN3, "G1");
    t.tuer();
    EXPECT_EQ(t.befehle().last(), 5);
    EXPECT_EQ(t.befehle().count(4), 1); // the lock's login only
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{QStringLiteral("T%1 2").arg(ZusatzTexte::EinheitAdresseUngueltig)});
    EXPECT_EQ(t.f9.log, (QStringList{"einheiten", "zeiger 2", "ende T66", "zeigen"}));
}

TEST(Einheiten, UnitAddressFromTheUnitSettings)
{
    struct Fall {
        QByteArray sn1, sn2, sn3, sn4;
        std::optional<std::array<quint8, 4>> adresse;
    };
    const Fall faelle[] = {
        {"01", "A", "ff", " 7 ", std::array<quint8, 4>{0x01, 0x0A, 0xFF, 0x07}},
        {"00", "00", "00", "00", std::array<quint8, 4>{0, 0, 0, 0}},
        {"", "01", "02", "03", std::nullopt},
        {"100", "01", "02", "03", std::nullopt},
        {"G1", "01", "02", "03", std::nullopt},
        {"-1", "01", "02", "03", std::nullopt},
    };
    for (const Fall& f : faelle) {
        AE_Einstellung ae;
        ae.setEinheitWert(4, AE_Einstellung::SN1, f.sn1);
        ae.setEinheitWert(4, AE_Einstellung::SN2, f.sn2);
        ae.setEinheitWert(4, AE_Einstellung::SN3, f.sn3);
        ae.setEinheitWert(4, AE_Einstellung::SN4, f.sn4);
        EXPECT_EQ(Einheitenprogrammierung::Einheit_Adresse(ae, 4), f.adresse) << f.sn1.constData();
    }
    EXPECT_EQ(Einheitenprogrammierung::Einheit_Adresse(AE_Einstellung(), 5), std::nullopt);
}

// Every job key is fresh and none of its bytes is 0.
TEST(Einheiten, JobKeys)
{
    Transferumgebung t;
    QSet<QByteArray> schluessel;
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(t.einheiten.Frame_Sitzungsschluessel_Senden(), Rahmenergebnis::Gesendet);
        const QByteArray k(reinterpret_cast<const char*>(t.z.TxBuf.data() + 14), 16);
        EXPECT_FALSE(k.contains('\0'));
        EXPECT_EQ(k, QByteArray(reinterpret_cast<const char*>(t.sendung.Jobschluessel.data()), 16));
        schluessel.insert(k);
    }
    EXPECT_EQ(schluessel.size(), 300);
}

namespace {

// A unit in its program job with the job key agreed (a part of its door's transfer, which runs;
// its key confirmation accepted): the template transfer starts with its answer to the data start.
struct Vorlagen : Transferumgebung {
    Vorlagen() : unit(sim.einheit(EinheitB, 1))
    {
        z.Zieladresse = EinheitB;
        a.Transfer_Laeuft = true;
        a.Einheiten_Modus = 0xFD;
        sendung.Jobschluessel.fill(0x5A);
        unit.sitzungsschluessel = QByteArray(16, '\x5A');
        unit.sitzung = SimEinheit::Sitzung::Offen;
    }
    void eintragen(int i, const QByteArray& text, quint16 fpNr, quint8 flag)
    {
        ASSERT_TRUE(Template_Einlesen(text, fpNr, flag, a.Template_Tabelle[size_t(i)]));
    }
    void senden()
    {
        // The data start to the unit: its answer starts the template transfer.
        ASSERT_EQ(transfer.steuer().Frame_Datenbeginn_Null_Senden(), Rahmenergebnis::Gesendet);
        abwarten();
    }
    SimEinheit& unit;
};

} // namespace

// Blocks of 32 bytes by the template's length; the user's number in two bytes.
TEST(Einheiten, TemplateBlocksByLength)
{
    Vorlagen t;
    const QByteArray v320 = vorlage(320, 1);
    const QByteArray v321 = vorlage(321, 2);
    t.eintragen(0, vorlagenText(v320), 300, 0);
    t.eintragen(1, vorlagenText(v321), 255, 1);
    t.a.Template_Index = 2;
    t.senden();
    ASSERT_EQ(t.unit.templateBloecke.size(), 10 + 11);
    const Empfangen e = empfangen(t.unit);
    EXPECT_EQ(e.bytes.value(0), v320);
    EXPECT_EQ(e.bytes.value(1), inBloecken(v321));
    EXPECT_EQ(e.benutzer.value(0), 300); // 1, 44
    EXPECT_EQ(t.unit.templateBloecke[0].nutzdaten.mid(21 - 14, 2), SimCodec::bytes({1, 44}));
    EXPECT_EQ(t.unit.templateBloecke[10].nutzdaten.mid(21 - 14, 2), SimCodec::bytes({0, 255}));
    EXPECT_EQ(t.befehle().mid(t.befehle().size() - 2), (QList<int>{5, 3}));
}

// A lock without fingerprint users: the unit gets the end command right after the data start,
// nothing of the templates an earlier transfer left in the table.
TEST(Einheiten, NoTemplatesToSend)
{
    Vorlagen t;
    t.eintragen(0, vorlagenText(vorlage(64, 3)), 1, 0);
    t.a.Template_Index = 0;
    t.senden();
    EXPECT_EQ(t.befehle(), (QList<int>{39, 5, 3}));
    EXPECT_TRUE(t.unit.templateBloecke.isEmpty());
    EXPECT_EQ(t.f9.log.last(), QStringLiteral("ende T110"));
}

// The unit's status in each answer 74 is kept (the last one wins) and the transfer goes on.
TEST(Einheiten, TemplateStatusOfTheUnit)
{
    const std::pair<quint8, QString> faelle[] = {
        {0, ""}, {2, "FS-Memory Full"}, {10, "FS-Prem. Error"}, {11, "FS-Prem. Error"}, {7, "FS-ERROR"}};
    for (const auto& [status, text] : faelle) {
        Vorlagen t;
        t.unit.templateStatus = status;
        t.eintragen(0, vorlagenText(vorlage(100, 4)), 1, 0);
        t.a.Template_Index = 1;
        t.senden();
        EXPECT_EQ(t.unit.templateBloecke.size(), 4) << int(status);
        EXPECT_EQ(t.a.FS_Status_Text, text);
    }
}

// A template whose length is more than a template can hold is not sent: the unit's job ends
// failed with the template message.
TEST(Einheiten, TemplateLongerThanATemplateCanBe)
{
    Vorlagen t;
    QByteArray zuLang = vorlage(300, 4);
    zuLang[1] = 2; // the length bytes say 556
    t.eintragen(0, vorlagenText(zuLang), 1, 0);
    t.a.Template_Index = 1;
    t.senden();
    EXPECT_TRUE(t.unit.templateBloecke.isEmpty());
    EXPECT_EQ(t.befehle(), (QList<int>{39, 5, 3}));
    EXPECT_EQ(t.u.dialogs.texts(), QStringList{QStringLiteral("T%1").arg(ZusatzTexte::TemplateUnlesbar)});
    EXPECT_EQ(t.f9.log.last(), QStringLiteral("ende T66"));
}

// A template block answer outside a unit's program job is not taken for one: nothing is sent.
TEST(Einheiten, StrayTemplateAnswerChangesNothing)
{
    Tuer t;
    SimEinheit& schloss = *t.sim.finden(Direktschloss.adresse);
    t.sim.melden(schloss, 74);
    t.nachlauf();
    EXPECT_TRUE(t.sim.protokoll().isEmpty());
    EXPECT_TRUE(t.f9.log.isEmpty());
}

namespace {
struct KaputteChiffre : BlockCipher {
    bool encryptData(Block&, const Key&) override { return false; }
};
} // namespace

// A block is never sent in clear: without a job key, or when the cipher fails, nothing goes out.
TEST(Einheiten, TemplateBlockNeverInClear)
{
    Vorlagen t;
    t.eintragen(0, vorlagenText(vorlage(64, 3)), 1, 0);
    t.a.Template_Index = 1;
    KaputteChiffre kaputt;
    Templateuebertragung mitKaputter(t.transfer.kontext(), t.sender, t.sendung, kaputt);
    ASSERT_TRUE(mitKaputter.TemplateSendung_Vorbereiten());
    EXPECT_EQ(mitKaputter.Frame_TemplateBlock_Senden(), Rahmenergebnis::KryptoFehlt);

    Templateuebertragung& richtig = t.einheiten.templates();
    richtig.Schluessel_Loeschen();
    EXPECT_EQ(richtig.Frame_TemplateBlock_Senden(), Rahmenergebnis::KryptoFehlt);
    EXPECT_TRUE(t.port.written.isEmpty());
    EXPECT_EQ(t.sendung.Versatz, 0);
}
