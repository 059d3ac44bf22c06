// The assembled data set taken over and sent by the door transfer to the simulated lock and its
// attached units: what the lock holds afterwards is what the files hold.
#include "Datensatzdump.h"
#include "Haus.h"
#include "link/transfer/Transferumgebung.h"

#include "common/RecordFile.h"
#include "timeprog/FeiertagEintrag.h"
#include "timeprog/Zeitfenster.h"
#include "users/Benutzersatz.h"

#include <gtest/gtest.h>

namespace {

// The digits of a packed PIN: 1 to 9 as they are, A for 0, E ends it.
QByteArray pinZiffern(const QByteArray& pin)
{
    QByteArray z;
    for (char c : pin) {
        for (int halb : {(quint8(c) >> 4), quint8(c) & 0x0F}) {
            if (halb == 0x0E)
                return z;
            z += halb == 0x0A ? '0' : char('0' + halb);
        }
    }
    return z;
}

// The bytes of a template text ("v : v : ...").
QByteArray vorlageBytes(const QByteArray& text)
{
    QByteArray b;
    for (const QByteArray& v : text.split(':'))
        if (!v.trimmed().isEmpty())
            b += char(v.trimmed().toInt());
    return b;
}

QByteArray werte(std::initializer_list<int> l)
{
    QByteArray b;
    for (int v : l)
        b += char(v);
    return b;
}

// --- The files read the plain way, to hold the lock against them.

QList<QByteArray> saetze(const Anlage& a, const char* datei, int laenge, int anzahl)
{
    RecordFile f(laenge);
    f.load(a.paths().datFile(QString::fromLatin1(datei)));
    QList<QByteArray> l;
    for (int k = 1; k <= anzahl; ++k)
        l << f.record(k);
    return l;
}

// A time slot record as the lock's 5 bytes.
QByteArray slotBytes(const QByteArray& s)
{
    auto zahl = [&](int pos) { return s.mid(pos, 2).toInt(); };
    return werte({quint8(s[0]), zahl(1), zahl(4), zahl(6), zahl(9)});
}

// A holiday record as the lock's 6 bytes: the first day, and the day after the last (the day
// after 29 February is 1 March); years as two digits, 99 for a permanent period.
QByteArray feiertagBytes(const QByteArray& s, bool perm)
{
    const QByteArray von = s.left(10), bis = s.mid(10, 10);
    const int jahr = perm ? 2026 : bis.mid(6, 4).toInt();
    QDate ende(jahr, bis.mid(3, 2).toInt(), bis.left(2).toInt());
    const QDate nach = ende.isValid() ? ende.addDays(1) : QDate(jahr, 3, 1);
    return werte({von.left(2).toInt(), von.mid(3, 2).toInt(), perm ? 99 : von.mid(8, 2).toInt(), nach.day(),
                  nach.month(), perm ? 99 : nach.year() % 100});
}

} // namespace

// Lock 1 of the installation (polled after the data start, time tables in blocks, its lock
// group, both holiday tables, six users of which three fingerprint users, EMI off) with its three
// attached units: the transfer runs to its end without a message, the lock holds the files' time
// slots, holidays and users with their codes, access levels, time masks, radio key and
// fingerprints, and the units got the jobs the unit settings give them.
TEST(Uebertragung, AssembledDataSetSentToTheSimulatedLock)
{
    Transferumgebung t;
    Anlage a(t.u);
    Haus::einrichten(a);
    SimEinheit& schloss = t.schloss(Abfrageschloss);
    SimEinheit& leser = t.sim.einheit({0x01, 0x00, 0x12, 0x34}, 1);
    SimEinheit& tastatur = t.sim.einheit({0x00, 0x2C, 0x12, 0x34}, 1);
    SimEinheit& fuenfte = t.sim.einheit({0x02, 0x00, 0x00, 0x01}, 1);

    const Datensatz ds = a.laden(1);
    ASSERT_TRUE(ds.bereit()) << Dump::meldungen(ds).join(" | ").toStdString();
    ASSERT_EQ(ds.Zieladresse, Abfrageschloss.adresse);
    t.d.Datenbeginn_Flag = 1;
    ds.uebernehmen(t.d, t.a);
    t.z.Zieladresse = ds.Zieladresse;
    EXPECT_EQ(t.d.Datenbeginn_Flag, 0); // a lock with fingerprint users
    t.laufen(300000);

    EXPECT_TRUE(t.sim.fehlerhafte().isEmpty());
    EXPECT_TRUE(t.u.dialogs.shown.isEmpty()) << t.u.dialogs.texts().join(" | ").toStdString();
    EXPECT_TRUE(t.f9.log.contains("ende T110")) << t.f9.log.join(" | ").toStdString();
    EXPECT_EQ(t.f9.fertig, true);

    // Time tables: person slots 1 to 10 in table A; in table B the lock slots of the lock's group
    // "Tore" (slots 1 and 3), the others empty. Blocks fill the rest with zeros.
    const QList<QByteArray> slotSaetze = saetze(a, Zeitfenster::Dateiname, Zeitfenster::Laenge, 15);
    QByteArray a10, b5;
    for (int k = 1; k <= 10; ++k)
        a10 += slotBytes(slotSaetze[k - 1]);
    for (int k = 1; k <= 5; ++k)
        b5 += k == 1 || k == 3 ? slotBytes(slotSaetze[10 + k - 1]) : QByteArray(5, '\0');
    EXPECT_EQ(schloss.zeittabelleA.toHex(' '), (a10 + QByteArray(70, '\0')).toHex(' '));
    EXPECT_EQ(schloss.zeittabelleB.toHex(' '), (b5 + QByteArray(55, '\0')).toHex(' '));

    // Holidays: the used records at their places, the free one empty.
    const QList<QByteArray> tage = saetze(a, FeiertagEintrag::Dateiname, FeiertagEintrag::Laenge, 41);
    QByteArray einzel, perm;
    for (int i = 0; i < 21; ++i) {
        const QByteArray e = i < 20 ? tage[i] : QByteArray(), p = i < 20 ? tage[21 + i] : QByteArray();
        einzel += e.size() > 20 && e[20] != ' ' ? feiertagBytes(e, false) : QByteArray(6, '\0');
        perm += p.size() > 20 && p[20] != ' ' ? feiertagBytes(p, true) : QByteArray(6, '\0');
    }
    EXPECT_EQ(schloss.feiertageEinzel.toHex(' '), einzel.toHex(' '));
    EXPECT_EQ(schloss.feiertagePerm.toHex(' '), perm.toHex(' '));
    // The files hold three single and five permanent periods; 29 February ends before 1 March.
    EXPECT_EQ(einzel.mid(18, 6), werte({24, 12, 26, 27, 12, 26}));
    EXPECT_EQ(einzel.mid(12, 6), QByteArray(6, '\0'));
    EXPECT_EQ(perm.mid(18, 6), werte({29, 2, 99, 1, 3, 99}));

    // Users: one slot per user of the lock in the user file, in slot order.
    struct Erwartet {
        QByteArray name;
        QByteArray pin;
        int zugang;
        QByteArray maske;
        int fpNr;
    };
    const Erwartet erwartet[] = {
        {QByteArray("Anna Berg\0      ", 16), "1234", 12, werte({0, 0, 3}), -1},
        {QByteArray("Torwart\0        ", 16), "867123", 13, werte({0, 0, 0}), -1},
        {"Hausmeis_0007_FP", "", 12, werte({0, 0, 0}), 7},
        {"Chef_0012_FP    ", "", 10, werte({0, 0, 0}), 12},
        {QByteArray("Max M\x81ller\0     ", 16), "0815", 6, werte({0, 0, 0}), -1},
        {"Finger N_0000_FP", "", 12, werte({0, 0, 0}), 0},
    };
    int mitZutritt = 0;
    for (const QByteArray& s : saetze(a, Benutzersatz::Dateiname, Benutzersatz::Laenge, 250))
        mitZutritt += Benutzersatz::lesen(s, Benutzersatz::Zutritt).left(1) != "-"
                      && !Benutzersatz::lesen(s, Benutzersatz::Name).isEmpty();
    ASSERT_EQ(schloss.benutzer.size(), mitZutritt);
    ASSERT_EQ(mitZutritt, int(std::size(erwartet)));
    for (int slot = 1; slot <= mitZutritt; ++slot) {
        const SimBenutzer& b = schloss.benutzer[slot];
        const Erwartet& e = erwartet[slot - 1];
        EXPECT_EQ(b.name, e.name) << slot;
        EXPECT_EQ(b.zugang, e.zugang) << slot;
        EXPECT_EQ(b.zeitmaske, e.maske) << slot;
        EXPECT_EQ(b.fpNr, e.fpNr) << slot;
        if (e.fpNr < 0) {
            EXPECT_EQ(b.name2, e.name) << slot;
            EXPECT_EQ(pinZiffern(b.pin), e.pin) << slot;
        }
    }
    EXPECT_EQ(schloss.benutzer[5].schluesselart, 1);
    EXPECT_EQ(schloss.benutzer[5].ekeyId, werte({12, 34, 56, 78}));
    EXPECT_EQ(schloss.benutzer[5].ekeyDaten, werte({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    // The fingerprint frame carries the template's bytes 70 to 97.
    EXPECT_EQ(quint8(schloss.benutzer[4].fsDaten.at(0)), (9 + 70 * 37) % 256);

    // Attached units: those with the address job know their lock; the one with the program job
    // knows it too and received the two enrolled templates whole, block by block, in order.
    const QByteArray adresse(reinterpret_cast<const char*>(Abfrageschloss.adresse.data()), 4);
    EXPECT_EQ(leser.schlossadresse, adresse);
    EXPECT_EQ(fuenfte.schlossadresse, adresse);
    EXPECT_EQ(tastatur.schlossadresse, adresse);
    QMap<int, QByteArray> vorlagen;
    for (const SimEinheit::TemplateBlock& b : tastatur.templateBloecke) {
        EXPECT_TRUE(b.summeGut);
        vorlagen[quint8(b.nutzdaten[17 - 14]) << 8 | quint8(b.nutzdaten[18 - 14])] += b.klar;
    }
    EXPECT_EQ(vorlagen.value(0).left(100).toHex(' '), vorlageBytes(Haus::vorlage(100, 3)).toHex(' '));
    EXPECT_EQ(vorlagen.value(1).left(321).toHex(' '), vorlageBytes(Haus::vorlage(321, 9)).toHex(' '));
}

// The take-over: the assembled fields replace the program's data set; the admin codes and the
// two-pass mark stay as the starter set them; the data-start flag is lowered only for a lock with
// fingerprint users; the unit step's own fields stay.
TEST(Uebertragung, TakeOverKeepsWhatTheStarterSet)
{
    TestUmgebung u;
    Anlage a(u);
    Haus::einrichten(a);
    for (const int nr : {1, 2}) {
        Programmierdaten d;
        Funkauftrag f;
        d.AdmCode_Bytes = {0x12, 0x34, 0x56};
        d.Zwei_Durchlaeufe = 1;
        d.Datenbeginn_Flag = 1;
        d.PrgEintraege[200].Name = "ALT";
        f.Einheiten_Folge.Nr = 3;
        f.Einheiten_Folge.Haken = 4;
        const Datensatz ds = a.laden(nr);
        ds.uebernehmen(d, f);

        Datensatz zurueck = ds;
        zurueck.Daten = d;
        zurueck.Einheiten_Rest = f.Einheiten_Folge.Rest;
        zurueck.Einheiten_Modus = f.Einheiten_Folge.Modus;
        EXPECT_EQ(Dump::daten(zurueck), Dump::daten(ds)) << nr;
        EXPECT_EQ(d.AdmCode_Bytes, (std::array<quint8, 3>{0x12, 0x34, 0x56}));
        EXPECT_EQ(d.Zwei_Durchlaeufe, 1);
        EXPECT_EQ(d.Datenbeginn_Flag, nr == 1 ? 0 : 1);
        EXPECT_TRUE(d.PrgEintraege[200].Name.isEmpty());
        EXPECT_EQ(f.Einheiten_Folge.Nr, 3);
        EXPECT_EQ(f.Einheiten_Folge.Haken, 4);
    }
}
