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

// A record of the time-slot file: day code, start and end as stored.
QByteArray slot(int tag, const QByteArray& von, const QByteArray& bis)
{
    namespace Z = Zeitfenster;
    QByteArray s(Z::Laenge, ' ');
    s[Z::Tag] = char(tag);
    Field::setBytes(s, Z::Von, Z::Zeit_Breite, von);
    Field::setBytes(s, Z::Bis, Z::Zeit_Breite, bis);
    return s;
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
        {"lock slot of the group", 1, Z::Dateiname, 13, slot(10, "0:00", "06:00"), zeit, {}},
        {"lock slot outside the group", 1, Z::Dateiname, 12, slot(9, "99:99", "13:00"), {}, {}},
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

// A day a time switch cannot show (code 11 and above) in a slot the lock receives, or in a row of
// the lock switch that hides such a slot (above 11 the switch's reading ends there), ends the
// assembly: the message names the switch by its window's name, every row to set in it, and the
// file. Lock 1 receives person slots 1-10 and lock slots 1 and 3, lock 4 lock slots 2 and 4,
// lock 2 (timers A and B) person slots 1-10 only. Lock slot 1 goes to a lock only through a
// network gateway: a lock that does not receive it by radio is ready, and only its gateway is
// refused, with the same message (or, for a time that cannot be converted, with text 294).
TEST(Datensatzfehler, ADayTheTimeSwitchCannotShow)
{
    namespace Z = Zeitfenster;
    const QString ab = QStringLiteral("ZEV 8173 SOFTWARE SYSTEM | T180\n\rT181 | 1");
    struct Fall {
        const char* was;
        int schloss;
        QList<std::pair<int, QByteArray>> saetze; // record, content
        QString person;                           // the rows named for each switch ("": none)
        QString schlossRows;
        bool bereit;   // ready for the lock's own radio
        quint8 netz;   // what a gateway gets: Bereit, Tag_Unbekannt or Wert_Ungueltig
        QStringList vorher;
    };
    const quint8 ja = Datensatz::Bereit, tag = Datensatz::Tag_Unbekannt, zeit = Datensatz::Wert_Ungueltig;
    const Fall faelle[] = {
        {"day code 11 in a person slot", 1, {{4, slot(11, "00:00", "00:00")}}, "4", "", false, ja, {}},
        {"day code 200 in a timer B slot", 2, {{7, slot(200, "08:00", "09:00")}}, "7", "", false, ja, {ab}},
        {"two person slots, both named", 4, {{3, slot(12, "08:00", "09:00")}, {9, slot(11, "08:00", "09:00")}}, "3, 9", "", false, ja, {}},
        {"day code 11 in a lock slot of the group", 1, {{13, slot(11, "08:00", "09:00")}}, "", "3", false, ja, {}},
        // Code 12 in lock slot 2 ends the lock switch's reading: slot 3 shows off, so row 2 is to set.
        {"a day that hides a lock slot of the group", 1, {{12, slot(12, "09:00", "13:00")}}, "", "2", false, ja, {}},
        {"day code 11 hides nothing", 1, {{12, slot(11, "09:00", "13:00")}}, "", "", true, ja, {}},
        {"a day after the group's lock slots", 1, {{14, slot(12, "09:00", "13:00")}}, "", "", true, ja, {}},
        {"one in each switch", 1, {{3, slot(12, "08:00", "09:00")}, {11, slot(12, "08:00", "09:00")}}, "3", "1", false, ja, {}},
        {"lock slot 1 hides the group's slots", 4, {{11, slot(12, "08:00", "09:00")}}, "", "1", false, ja, {}},
        {"lock slot 1, not the group's: the gateway only", 4, {{11, slot(11, "08:00", "09:00")}}, "", "1", true, tag, {}},
        {"lock slot 1 with an hour 25: the gateway only", 4, {{11, slot(8, "25:00", "09:00")}}, "", "", true, zeit, {}},
        {"timers A and B take no lock slot", 2, {{11, slot(200, "08:00", "09:00")}}, "", "", true, ja, {ab}},
    };
    TestUmgebung hu;
    Anlage haus(hu);
    Haus::einrichten(haus);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TestUmgebung u;
        Anlage a(u);
        a.datVon(haus);
        for (const auto& [satz, inhalt] : f.saetze)
            a.saetzeSchreiben(Z::Dateiname, Z::Laenge, satz, {inhalt});
        QString text = QStringLiteral("T%1").arg(ZusatzTexte::DatensatzTagUnbekannt);
        if (!f.person.isEmpty())
            text += "\r\nT177: T37 " + f.person;
        if (!f.schlossRows.isEmpty())
            text += "\r\nT178: T37 " + f.schlossRows;
        text += "\r\n" + pfad(a, Z::Dateiname);
        if (f.netz == zeit)
            text = QStringLiteral("T%1\r\n").arg(ZusatzTexte::DatensatzWertUngueltig) + pfad(a, Z::Dateiname);
        const QString warnung = QStringLiteral("ZEV 8173 SOFTWARE SYSTEM | %1 | %2").arg(text).arg(int(Dialogs::Icon::Warning));

        const Datensatz d = a.laden(f.schloss);
        if (!f.bereit) {
            EXPECT_EQ(Dump::daten(d), gescheitert(Datensatz::Tag_Unbekannt, Datensatz::Grund::TagUnbekannt));
            EXPECT_EQ(Dump::meldungen(d), f.vorher + QStringList{warnung});
            continue;
        }
        EXPECT_TRUE(d.bereit());
        EXPECT_EQ(Dump::meldungen(d), f.vorher);
        EXPECT_EQ(d.Netz_Ergebnis, f.netz);
        QStringList netz;
        for (const Meldung& m : d.Netz_Meldungen)
            netz << QStringLiteral("%1 | %2 | %3").arg(m.titel, m.text).arg(int(m.icon));
        EXPECT_EQ(netz, f.netz == ja ? QStringList{} : QStringList{warnung});
        if (f.netz != ja) { // what the lock's own radio sends holds nothing of lock slot 1
            EXPECT_EQ(d.Daten.TimerTabA[10].bytes(), ZeitfensterBytes{}.bytes());
        }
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
