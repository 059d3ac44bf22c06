// The parts the assembly is built of, where a table of cases says more than a whole installation:
// the keypad, the template length, the attached units' jobs, the holiday tables and the row.
#include "Datensatzdump.h"

#include "common/AE_Einstellung.h"
#include "common/RecordFile.h"
#include "locks/Tuereinstellung.h"
#include "programming/Einheitenparameter.h"
#include "programming/Feiertagstabellen.h"
#include "programming/Schlosszeile.h"
#include "programming/Tastenfeld.h"
#include "programming/Vorlagensuche.h"
#include "timeprog/FeiertagEintrag.h"

#include <gtest/gtest.h>

TEST(Bausteine, KeypadDigitOfEveryCharacter)
{
    const std::pair<QByteArray, QByteArray> faelle[] = {
        {"0123456789", "0123456789"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "22233344455566677778889999"},
        {"abcdefghijklmnopqrstuvwxyz", "22233344455566677778889999"},
        {"+,-.", "1111"},
        {":;_ #*/\xe4\xdc", "000000000"},
        {QByteArray("\x08\x1b\x7f", 3), QByteArray("\x08\x1b\x7f", 3)},
    };
    for (const auto& [code, ziffern] : faelle)
        EXPECT_EQ(Tastenfeld::Code_Umsetzen(code), ziffern) << code.toStdString();
}

TEST(Bausteine, TemplateLengthFromItsFirstTwoNumbers)
{
    const std::pair<QByteArray, int> faelle[] = {
        {"65 : 1 : 83 : ", 321},
        {"100 : 0 : 7 : ", 100},
        {" :  : 4 : : 2 : 9", 516},  // blank items passed over
        {"44 : ", 44},               // one number only
        {"44 : 3", 44},              // an item after the last colon is not taken
        {"", 0},
        {QByteArray(3000, ' '), 0},
        {"255 : 255 : 1 : ", 65535},
        {"999999999 : 999999999 : ", 65535}, // no bytes: the length stops at 16 bits
        {"70000 : ", 65535},
    };
    for (const auto& [text, laenge] : faelle)
        EXPECT_EQ(Vorlagensuche::Template_Laenge(text), laenge) << text.toStdString();
}

// The job of each attached unit by its serial parts, and its box in the transfer window by its name.
TEST(Bausteine, AttachedUnitJobsAndTheirBoxes)
{
    struct Fall {
        QByteArray name;
        QList<QByteArray> sn;
        quint8 modus;
        QString box;
    };
    const Fall faelle[] = {
        {"Leser", {"01", "00", "12", "34"}, 1, "Leser"},
        {" Tastatur ", {"00", "2C", "12", "34"}, 2, "Tastatur"}, // 0x002C1234 lies in the range
        {"Unten", {"00", "00", "2C", "CD"}, 0, "Unten"},        // 11469, but its second part counts 0
        {"Oben", {"00", "51", "00", "00"}, 0, "Oben"},          // above 0x500000
        {"Grenze", {"00", "50", "00", "00"}, 2, "Grenze"},      // 0x500000 itself
        {"Hex", {"0A", "00", "00", "01"}, 0, "Hex"},            // "0A" counts 0, 0x0A000001 too high
        {"Hex2", {"C5", "10", "00", "01"}, 0, "Hex2"},
        {"A5", {"00", "A5", "00", "01"}, 0, "A5"},              // "A5" counts 0
        {"Ohne Adresse", {}, 0, "Ohne Adresse"},
        {"", {" 02", "00", "00", "01"}, 1, ""},                 // served, not listed
    };
    AE_Einstellung satz = AE_Einstellung::Ruecksetzsatz();
    const AE_Einstellung::Feld teile[] = {AE_Einstellung::SN1, AE_Einstellung::SN2, AE_Einstellung::SN3,
                                          AE_Einstellung::SN4};
    for (size_t i = 0; i < std::size(faelle); i += 5) {
        for (int k = 0; k < 5 && i + size_t(k) < std::size(faelle); ++k) {
            const Fall& f = faelle[i + size_t(k)];
            satz.setEinheitWert(k, AE_Einstellung::E_Name, f.name);
            for (int t = 0; t < 4; ++t)
                satz.setEinheitWert(k, teile[t], f.sn.value(t));
        }
        const Einheitenparameter p = Einheitenparameter::laden(satz);
        int rest = 0;
        for (int k = 0; k < 5 && i + size_t(k) < std::size(faelle); ++k) {
            const Fall& f = faelle[i + size_t(k)];
            EXPECT_EQ(p.Modus[size_t(k)], f.modus) << f.name.toStdString();
            EXPECT_EQ(p.Name[size_t(k)], f.box) << f.name.toStdString();
            EXPECT_EQ(p.Frei[size_t(k)], !f.box.isEmpty()) << f.name.toStdString();
            rest += f.modus != 0;
        }
        EXPECT_EQ(p.Rest, rest);
        EXPECT_EQ(p.Modus[5], 0);
    }
    // The serial parts and the names stand left-justified in the data set's record.
    EXPECT_EQ(Einheitenparameter::laden(satz).AE_Daten.einheitWert(4, AE_Einstellung::SN1), "02 ");
    satz.setEinheitWert(1, AE_Einstellung::E_Name, "  Tastatur");
    EXPECT_EQ(Einheitenparameter::laden(satz).AE_Daten.einheitWert(1, AE_Einstellung::E_Name),
              QByteArray("Tastatur").leftJustified(30, ' '));
}

// The permanent holidays of a lock without a permanent table fill the single table's free entries,
// as many as fit, in the order of their records; used records only.
TEST(Bausteine, PermanentHolidaysIntoTheFreeSingleEntries)
{
    namespace F = FeiertagEintrag;
    auto satz = [](const QByteArray& von, const QByteArray& bis) {
        QByteArray s = F::frei();
        Field::setBytes(s, F::Von, F::Von_Breite, von);
        Field::setBytes(s, F::Bis, F::Bis_Breite, bis);
        s[F::Perm] = '1';
        return s;
    };
    auto datei = [&](const QList<int>& einzelFrei, int einzelAnzahl) {
        QList<QByteArray> s;
        for (int i = 1; i <= 20; ++i)
            s << (i <= einzelAnzahl && !einzelFrei.contains(i)
                      ? satz(QStringLiteral("%1.01.2026").arg(i, 2, 10, QLatin1Char('0')).toLatin1(),
                             QStringLiteral("%1.01.2026").arg(i, 2, 10, QLatin1Char('0')).toLatin1())
                      : F::frei());
        s << QByteArray(F::Laenge, '\0'); // record 21: a gap of zero bytes
        s << F::frei() << satz("01.05. - -", "01.05. - -") << F::frei() << satz("03.10. - -", "03.10. - -")
          << satz("29.02. - -", "01.03. - -");
        while (s.size() < 41)
            s << F::frei();
        return s;
    };
    const FeiertagBytes mai{1, 5, 26, 2, 5, 26}, oktober{3, 10, 26, 4, 10, 26};

    // 20 single holidays: no room.
    auto t = Feiertagstabellen::fuellen(datei({}, 20), true, 2026);
    EXPECT_EQ(t.Fehlersatz, 0);
    EXPECT_EQ(t.Einzel[19].bytes(), (FeiertagBytes{20, 1, 26, 21, 1, 26}).bytes());
    EXPECT_TRUE(Dump::leer(t.Einzel[20].bytes()));

    // 18 single holidays: the first two used permanent records into entries 18 and 19.
    t = Feiertagstabellen::fuellen(datei({}, 18), true, 2026);
    EXPECT_EQ(t.Einzel[18].bytes(), mai.bytes());
    EXPECT_EQ(t.Einzel[19].bytes(), oktober.bytes());

    // Free records 3 and 5 among 18: they take the permanent holidays, entries 18, 19 stay free
    // for the rest (29.02.-01.03. in 2026: 1 March only).
    t = Feiertagstabellen::fuellen(datei({3, 5}, 18), true, 2026);
    EXPECT_EQ(t.Einzel[2].bytes(), mai.bytes());
    EXPECT_EQ(t.Einzel[4].bytes(), oktober.bytes());
    EXPECT_EQ(t.Einzel[18].bytes(), (FeiertagBytes{1, 3, 26, 2, 3, 26}).bytes());
    EXPECT_TRUE(Dump::leer(t.Einzel[19].bytes()));
    EXPECT_EQ(t.Einzel[5].bytes(), (FeiertagBytes{6, 1, 26, 7, 1, 26}).bytes());

    // In a leap year 29 February is there; the permanent table keeps its own places.
    t = Feiertagstabellen::fuellen(datei({}, 18), true, 2028);
    EXPECT_EQ(t.Einzel[18].bytes(), (FeiertagBytes{1, 5, 28, 2, 5, 28}).bytes());
    t = Feiertagstabellen::fuellen(datei({}, 0), true, 2028);
    EXPECT_EQ(t.Einzel[2].bytes(), (FeiertagBytes{29, 2, 28, 2, 3, 28}).bytes());
    t = Feiertagstabellen::fuellen(datei({}, 0), false, 2028);
    EXPECT_TRUE(Dump::leer(t.Einzel[0].bytes()));
    EXPECT_EQ(t.Perm[1].bytes(), (FeiertagBytes{1, 5, 99, 2, 5, 99}).bytes());
    EXPECT_EQ(t.Perm[4].bytes(), (FeiertagBytes{29, 2, 99, 2, 3, 99}).bytes());
}

// The row of a lock as the transfer list takes it from the lock list.
TEST(Bausteine, RowFromTheLockList)
{
    namespace T = Tuereinstellung;
    QByteArray s(T::Laenge, ' ');
    Field::setBytes(s, T::Name, T::Name_Breite, "Keller", '\0');
    const char* sn[] = {"01 ", "50 ", "0C ", "06 "};
    for (int n = 1; n <= 4; ++n)
        Field::setBytes(s, T::SN(n), T::SN_Breite, sn[n - 1]);
    s[T::Opt1] = 'X';
    s[T::Opt1 + 3] = 'X';
    Schlosszeile z = Schlosszeile::ausSatz(5, s);
    EXPECT_EQ(z.Nr, 5);
    EXPECT_EQ(z.Name, QStringLiteral("Keller"));
    EXPECT_EQ(z.Adresse, QStringLiteral("01 .50 .0C .06 "));
    EXPECT_TRUE(z.gesetzt(Schlosszeile::Zeitprogramm));
    EXPECT_FALSE(z.gesetzt(Schlosszeile::Feiertage));
    EXPECT_TRUE(z.gesetzt(Schlosszeile::Zeitumstellung));
    EXPECT_FALSE(z.gesetzt(Schlosszeile::Zeiteinstellung));

    // A serial part of three blanks, or a record never written: no address.
    Field::setBytes(s, T::SN(3), T::SN_Breite, "   ");
    EXPECT_TRUE(Schlosszeile::ausSatz(5, s).Adresse.isEmpty());
    EXPECT_TRUE(Schlosszeile::ausSatz(5, QByteArray(T::Laenge, '\0')).Adresse.isEmpty());

    // A damaged serial field ends at its own dot or NUL, as the lock table shows it: it neither
    // shifts the other parts into another lock's address nor swallows them.
    const std::pair<QByteArray, QString> beschaedigt[] = {
        {"1.2", "1.50 .0C .06 "},
        {QByteArray("1\0" "2", 3), "1.50 .0C .06 "},
        {".12", ""},
        {QByteArray("\0" "12", 3), ""},
    };
    for (const auto& [feld, adresse] : beschaedigt) {
        QByteArray d = s;
        for (int n = 1; n <= 4; ++n)
            Field::setBytes(d, T::SN(n), T::SN_Breite, sn[n - 1]);
        Field::setBytes(d, T::SN(1), T::SN_Breite, feld);
        EXPECT_EQ(Schlosszeile::ausSatz(5, d).Adresse, adresse) << feld.toHex(' ').toStdString();
    }
}
