// The user pass of the data-set assembly: its four ends with their messages and result codes in
// both forms, the name rule of "KEY", and records that give no entry.
#include "Datensatzdump.h"
#include "Haus.h"

#include <gtest/gtest.h>

namespace {

Anlage::Benutzer mitZutritt(const QString& name, char marke, const QString& code = "1234")
{
    Anlage::Benutzer b;
    b.name = name;
    b.code = code;
    b.zutritt = {{1, marke}};
    return b;
}

// A fingerprint user of lock 1 in slot `slot`, its template kept in the template file's record
// for fingerprint slot `slot` (written together, see vorlagenSpeichern).
Anlage::Benutzer finger(int slot, bool premium)
{
    Anlage::Benutzer b = mitZutritt(QStringLiteral("Finger%1").arg(slot), 'F');
    b.fsSlot = slot;
    b.fsId = QByteArray::number(826000000 + slot);
    b.premium = premium;
    b.vorlage = Haus::vorlage(20 + slot, slot);
    b.vorlageSpeichern = false;
    return b;
}

void vorlagenSpeichern(Anlage& a, int bis)
{
    QList<QByteArray> saetze;
    for (int slot = 1; slot <= bis; ++slot)
        saetze << FsTemplatedatei::satz(slot + 1, QByteArray::number(826000000 + slot),
                                        QString::fromLatin1(Haus::vorlage(20 + slot, slot)));
    a.saetzeSchreiben("TEmpTCD0UPK.FSD", FsTemplatedatei::Laenge, FsTemplatedatei::ErsterSatz, saetze);
}

} // namespace

// Each end of the user pass, in the transfer list's form (result 13 and its message) and in the
// batch's (92 to 95, the batch's own text for a missing template): the entries filled before
// stay, the one that ended the pass is not there, and the rest of the data set is assembled.
TEST(Benutzerdurchlauf, EndsOfTheUserPassInBothForms)
{
    struct Fall {
        const char* name;
        QString serie;
        std::function<void(Anlage&)> benutzer;
        quint16 eintraege;
        Datensatz::Grund grund;
        quint8 stapelErgebnis;
        Meldung einzeln;
        Meldung stapel;
    };
    const auto info = Dialogs::Icon::Information;
    const QString titel = Titel::Programm;
    const Fall faelle[] = {
        {"48th user with access", "01.20.00.10",
         [](Anlage& a) {
             for (int s = 1; s <= 48; ++s)
                 a.benutzer(s, mitZutritt(QStringLiteral("U%1").arg(s), 'X'));
         },
         47, Datensatz::Grund::ZuVieleBenutzer, 92, {titel, "T248", info}, {titel, "T248", info}},
        {"48th user a fingerprint user", "01.20.00.10",
         [](Anlage& a) {
             for (int s = 1; s <= 47; ++s)
                 a.benutzer(s, mitZutritt(QStringLiteral("U%1").arg(s), 'X'));
             a.benutzer(48, mitZutritt("Finger", 'F'));
         },
         47, Datensatz::Grund::ZuVieleBenutzer, 92, {titel, "T248", info}, {titel, "T248", info}},
        {"tenth six-character code", "01.D0.00.01",
         [](Anlage& a) {
             // Codes of five and seven characters do not count.
             a.benutzer(1, mitZutritt("Kurz", 'X', "12345"));
             a.benutzer(2, mitZutritt("Lang", 'X', "1234567"));
             for (int s = 3; s <= 12; ++s)
                 a.benutzer(s, mitZutritt(QStringLiteral("U%1").arg(s), 'X', "ABC123"));
         },
         11, Datensatz::Grund::ZuVieleCodes, 93, {titel, "T249\rT250", Dialogs::Icon::Warning},
         {titel, "T249\rT250", Dialogs::Icon::Warning}},
        {"41st premium fingerprint", "01.20.00.10",
         [](Anlage& a) {
             for (int s = 1; s <= 41; ++s)
                 a.benutzer(s, finger(s, true));
             vorlagenSpeichern(a, 41);
         },
         40, Datensatz::Grund::ZuVielePremium, 94, {titel, "T252", info}, {titel, "T252", info}},
        {"template not in the template file", "01.20.00.10",
         [](Anlage& a) {
             a.benutzer(1, finger(1, false));
             a.benutzer(2, finger(2, true));
             a.benutzer(3, finger(3, false));
             vorlagenSpeichern(a, 2);
         },
         2, Datensatz::Grund::TemplateFehlt, 95, {titel, "T253Finger3_0003_FP", Dialogs::Icon::None},
         {titel, "Fehler bei der zuweisung der Fingerprint Daten. Finger3_0003_FP", Dialogs::Icon::None}},
    };
    for (const Fall& f : faelle) {
        TestUmgebung u;
        Anlage a(u);
        a.schlossEintragen(1, "Tuer", f.serie, "XXXXX", "5", 'X');
        a.schloesserSpeichern();
        a.einzelFeiertag(1, QDate(2026, 12, 24), QDate(2026, 12, 26));
        a.kalenderSpeichern();
        a.einheit(1, 1, "Leser", {"01", "00", "00", "01"});
        f.benutzer(a);
        a.benutzerSpeichern();

        const Datensatz d = a.laden(1);
        EXPECT_EQ(d.Ergebnis, Datensatz::Abgebrochen) << f.name;
        EXPECT_EQ(d.Abbruch, f.grund) << f.name;
        EXPECT_EQ(d.Meldungen, QList<Meldung>{f.einzeln}) << f.name;
        EXPECT_EQ(d.Daten.Eintrag_Anzahl, f.eintraege) << f.name;
        EXPECT_FALSE(d.Daten.PrgEintraege[f.eintraege - 1].leer()) << f.name;
        EXPECT_TRUE(d.Daten.PrgEintraege[f.eintraege].leer()) << f.name;
        EXPECT_EQ(d.Fortschritt_Max, 4000) << f.name;
        // Priority, EMI, units, holidays and the window's lines are still there.
        EXPECT_EQ(d.Daten.Prioritaet_Wert, 4) << f.name;
        EXPECT_EQ(d.Daten.EMI_Wert, 10) << f.name;
        EXPECT_EQ(d.Einheiten_Rest, 1) << f.name;
        EXPECT_EQ(d.Daten.FeiertagTab_Einzel[0].Von_Tag, 24) << f.name;
        EXPECT_TRUE(d.Fenster.Beschriftet) << f.name;

        const Datensatz s = a.laden(1, Datensatz::Form::Stapel);
        EXPECT_EQ(s.Ergebnis, f.stapelErgebnis) << f.name;
        EXPECT_EQ(s.Meldungen, QList<Meldung>{f.stapel}) << f.name;
        EXPECT_EQ(Dump::daten(s).section('\n', 1, -2), Dump::daten(d).section('\n', 1, -2)) << f.name;
        EXPECT_FALSE(s.Fenster.Beschriftet) << f.name;
    }
}

// Nine six-character codes are the limit only on the locks that have it: the same users on the
// lock below the range all pass.
TEST(Benutzerdurchlauf, SixCharacterCodesOutsideTheLimitedRange)
{
    TestUmgebung u;
    Anlage a(u);
    a.schlossEintragen(1, "Tuer", "01.C0.00.01");
    a.schloesserSpeichern();
    for (int s = 1; s <= 12; ++s)
        a.benutzer(s, mitZutritt(QStringLiteral("U%1").arg(s), 'X', "ABC123"));
    a.benutzerSpeichern();
    const Datensatz d = a.laden(1);
    EXPECT_TRUE(d.bereit());
    EXPECT_EQ(d.Daten.Eintrag_Anzahl, 12);
    EXPECT_EQ(d.Daten.PrgEintraege[11].Code, "222123");
}

// A user whose name begins with the lock's name, in any case, is sent as "KEY". A lock without a
// name makes nobody "KEY": every name would begin with the empty text.
TEST(Benutzerdurchlauf, UsersNamedAfterTheLockAreSentAsKey)
{
    TestUmgebung u;
    Anlage a(u);
    a.benutzer(1, mitZutritt("Torwart", 'X'));
    a.benutzer(2, mitZutritt("Anna", 'X'));
    a.benutzerSpeichern();
    const QByteArray key("KEY\0            ", 16);
    struct Fall {
        QString schloss;
        QByteArray erster;
    };
    const Fall faelle[] = {
        {"Tor", key},
        {"TOR", key},
        {"torw", key},
        {"Torwarte", QByteArray("Torwart\0        ", 16)},
        {"", QByteArray("Torwart\0        ", 16)},
        {"   ", QByteArray("Torwart\0        ", 16)},
    };
    for (const Fall& f : faelle) {
        Schlosszeile z;
        z.Nr = 1;
        z.Name = f.schloss;
        z.Adresse = "01.20.00.10";
        const Datensatz d = a.laden(z);
        ASSERT_TRUE(d.bereit());
        EXPECT_EQ(d.Daten.PrgEintraege[0].Name, f.erster) << f.schloss.toStdString();
        EXPECT_EQ(d.Daten.PrgEintraege[1].Name, QByteArray("Anna\0           ", 16)) << f.schloss.toStdString();
    }
}

// A record with an access mark but without a name gives no entry: an entry without a name would
// end the user list in the lock, and the users after it would not be sent. Marks other than "X"
// and "F" give none either.
TEST(Benutzerdurchlauf, RecordsWithoutNameOrAccessGiveNoEntry)
{
    TestUmgebung u;
    Anlage a(u);
    a.benutzer(1, mitZutritt("Erster", 'X'));
    a.benutzer(2, mitZutritt("", 'X'));
    a.benutzer(3, mitZutritt("Dritter", 'F'));
    a.benutzer(4, mitZutritt("Vierter", 'Y'));
    a.benutzer(5, mitZutritt("Fuenfter", 'X'));
    a.benutzerSpeichern();
    Schlosszeile z;
    z.Nr = 1;
    z.Adresse = "01.20.00.10";
    const Datensatz d = a.laden(z);
    ASSERT_TRUE(d.bereit());
    EXPECT_EQ(d.Daten.Eintrag_Anzahl, 3);
    EXPECT_EQ(d.Daten.PrgEintraege[0].Name, QByteArray("Erster\0         ", 16));
    EXPECT_EQ(d.Daten.PrgEintraege[1].Name, "Dritter_0000_FP ");
    EXPECT_EQ(d.Daten.PrgEintraege[2].Name, QByteArray("Fuenfter\0       ", 16));
    EXPECT_EQ(d.Daten.Eintrag_Zaehler, 1);
}
