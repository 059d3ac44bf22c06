// Data files the assembly cannot use, and rows that name no lock: the assembly ends with a result
// of its own and a message that names the file, and the data set holds nothing that could be sent.
#include "Datensatzdump.h"
#include "Haus.h"

#include "common/ZusatzTexte.h"
#include "timeprog/FeiertagEintrag.h"
#include "timeprog/Zeitfenster.h"

#include <gtest/gtest.h>

namespace {

// A failed data set as it must look: nothing but its result.
QString gescheitert(quint8 ergebnis, Datensatz::Grund grund)
{
    Datensatz leer;
    leer.Ergebnis = ergebnis;
    leer.Abbruch = grund;
    return Dump::daten(leer);
}

QString pfad(const Anlage& a, const char* datei)
{
    return a.paths().datFile(QString::fromLatin1(datei));
}

} // namespace

// Each data file of lock 1 in turn exists but cannot be read.
TEST(Datensatzfehler, UnreadableFileEndsTheAssembly)
{
    const char* dateien[] = {"SBSCLKZU.SB1",    "TIMGRP44T8_S.SBS", "TX33Y98BSG9.TZG",
                             "BX10X52WUJ9.UZG", "TEmpTCD0UPK.FSD",  "CPRT88X3FDA.PRT",
                             "LSOEMIPART.LMT",  "T6WRSSISN.TSD",    "KL10X49WTTI.CZG"};
    TestUmgebung hu;
    Anlage haus(hu);
    Haus::einrichten(haus);
    for (const char* datei : dateien) {
        TestUmgebung u;
        Anlage a(u);
        a.datVon(haus);
        a.unlesbar(QString::fromLatin1(datei));
        for (const auto form : {Datensatz::Form::Einzeln, Datensatz::Form::Stapel}) {
            const Datensatz d = a.laden(1, form);
            EXPECT_EQ(Dump::daten(d), gescheitert(Datensatz::Datei_Unlesbar, Datensatz::Grund::DateiUnlesbar)) << datei;
            EXPECT_EQ(Dump::meldungen(d),
                      QStringList{QStringLiteral("ZEV 8173 SOFTWARE SYSTEM | T%1\r\n%2 | %3")
                                      .arg(ZusatzTexte::DatensatzDateiUnlesbar)
                                      .arg(pfad(a, datei))
                                      .arg(int(Dialogs::Icon::Warning))})
                << datei;
        }
    }
}

// Damaged dates and times of the records a lock takes end its assembly; the messages shown before
// stay in front. Damage where the lock takes nothing (a lock slot outside its group, a free holiday
// record) does not matter.
TEST(Datensatzfehler, DamagedDatesAndTimes)
{
    namespace Z = Zeitfenster;
    namespace F = FeiertagEintrag;
    auto slot = [](int tag, const QByteArray& von, const QByteArray& bis) {
        QByteArray s(Z::Laenge, ' ');
        s[Z::Tag] = char(tag);
        Field::setBytes(s, Z::Von, Z::Zeit_Breite, von);
        Field::setBytes(s, Z::Bis, Z::Zeit_Breite, bis);
        return s;
    };
    auto feiertag = [](const QByteArray& von, const QByteArray& bis, char perm) {
        QByteArray s = F::frei();
        Field::setBytes(s, F::Von, F::Von_Breite, von);
        Field::setBytes(s, F::Bis, F::Bis_Breite, bis);
        s[F::Perm] = perm;
        return s;
    };
    const QString zeit = QStringLiteral("T%1").arg(ZusatzTexte::DatensatzWertUngueltig);
    const QString datum = QStringLiteral("T170\r\n") + zeit;
    const QString ab = QStringLiteral("ZEV 8173 SOFTWARE SYSTEM | T180\n\rT181 | 1");
    struct Fall {
        const char* was;
        int schloss;
        const char* datei;
        int satz;
        QByteArray inhalt;
        QString text; // empty: the data set is ready
        QStringList vorher;
    };
    const Fall faelle[] = {
        {"hour 25", 1, Z::Dateiname, 2, slot(6, "25:00", "12:00"), zeit, {}},
        {"minute 6x", 1, Z::Dateiname, 10, slot(1, "06:30", "07:6x"), zeit, {}},
        {"day code 11", 1, Z::Dateiname, 4, slot(11, "00:00", "00:00"), zeit, {}},
        {"lock slot of the group", 1, Z::Dateiname, 13, slot(10, "0:00", "06:00"), zeit, {}},
        {"lock slot outside the group", 1, Z::Dateiname, 12, slot(9, "99:99", "13:00"), {}, {}},
        // Lock 1's group takes lock slots 1 and 3: a day the lock switch does not know in slot 2
        // ends its reading there, so slot 3 shows off and is not sent; one in slot 4 comes after.
        {"unknown day before a lock slot of the group", 1, Z::Dateiname, 12, slot(12, "09:00", "13:00"), zeit, {}},
        {"unknown day after the group's lock slots", 1, Z::Dateiname, 14, slot(12, "09:00", "13:00"), {}, {}},
        {"timer B slot", 2, Z::Dateiname, 6, slot(7, "10:00", "24:00"), zeit, {ab}},
        {"31 February", 1, F::Dateiname, 1, feiertag("01.01.2027", "31.02.2027", '0'), datum, {}},
        {"no year", 1, F::Dateiname, 2, feiertag("06.04.", "06.04.2026", '1'), datum, {}},
        {"permanent 32 January", 2, F::Dateiname, 23, feiertag("32.01. - -", "02.02. - -", '1'), datum, {ab}},
        {"free record", 1, F::Dateiname, 5, feiertag("xx", "yy", ' '), {}, {}},
    };
    TestUmgebung hu;
    Anlage haus(hu);
    Haus::einrichten(haus);
    for (const Fall& f : faelle) {
        TestUmgebung u;
        Anlage a(u);
        a.datVon(haus);
        const int laenge = QByteArray(f.datei) == Z::Dateiname ? Z::Laenge : F::Laenge;
        a.saetzeSchreiben(f.datei, laenge, f.satz, {f.inhalt});
        const Datensatz d = a.laden(f.schloss);
        if (f.text.isEmpty()) {
            EXPECT_TRUE(d.bereit()) << f.was;
            continue;
        }
        EXPECT_EQ(Dump::daten(d), gescheitert(Datensatz::Wert_Ungueltig, Datensatz::Grund::WertUngueltig)) << f.was;
        EXPECT_EQ(Dump::meldungen(d), f.vorher + QStringList{QStringLiteral("ZEV 8173 SOFTWARE SYSTEM | %1\r\n%2 | %3")
                                                                 .arg(f.text, pfad(a, f.datei))
                                                                 .arg(int(Dialogs::Icon::Warning))})
            << f.was;
    }
}

// An address that is not four hexadecimal pairs, or a lock number outside 1 to 200, names no lock.
TEST(Datensatzfehler, RowThatNamesNoLock)
{
    TestUmgebung u;
    Anlage a(u);
    Haus::einrichten(a);
    struct Fall {
        int nr;
        QString adresse;
    };
    const Fall faelle[] = {
        {1, ""}, {1, "01 .20 .00 "}, {1, "01.20.00.1G"}, {1, "01.20.00.100"}, {1, "01..00.10"},
        {1, " . . . "}, {1, "0x1.20.00.10"}, {1, "+1.20.00.10"}, {1, "01\t.20.00.10"}, {1, "01.20.00.\u00a010"},
        {0, "01.20.00.10"}, {201, "01.20.00.10"},
    };
    for (const Fall& f : faelle) {
        Schlosszeile z = a.zeile(1);
        z.Nr = quint16(f.nr);
        z.Adresse = f.adresse;
        const Datensatz d = a.laden(z);
        EXPECT_EQ(Dump::daten(d), gescheitert(Datensatz::Adresse_Ungueltig, Datensatz::Grund::AdresseUngueltig))
            << f.adresse.toStdString() << " " << f.nr;
        EXPECT_EQ(Dump::meldungen(d), QStringList{QStringLiteral("ZEV 8173 SOFTWARE SYSTEM | T%1 | %2")
                                                      .arg(ZusatzTexte::SchlossadresseUngueltig)
                                                      .arg(int(Dialogs::Icon::Warning))});
    }
    // The address as the lock list stores it, a blank after each pair, and in small letters.
    Schlosszeile z = a.zeile(2);
    EXPECT_EQ(z.Adresse, QStringLiteral("0B .49 .FF .FF "));
    z.Adresse = z.Adresse.toLower();
    const Datensatz d = a.laden(z);
    EXPECT_TRUE(d.bereit());
    EXPECT_EQ(d.Daten.Einheit_SN, 0x0B49FFFFu);
    EXPECT_EQ(d.Zieladresse, (std::array<quint8, 4>{0x0B, 0x49, 0xFF, 0xFF}));
}
