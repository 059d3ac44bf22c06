// The attached-unit window's record without widgets: what a record shows, what the save writes,
// and how a typed or found serial number is classed.
#include "common/CodePage.h"
#include "common/GridModel.h"
#include "locks/AE_Datei.h"
#include "locks/Zusatzeinheiten.h"

#include "Schlosstestdaten.h"
#include "support/Fakes.h"

#include <gtest/gtest.h>

namespace {

using A = AE_Einstellung;
using Z = Zusatzeinheiten;

// A record from its header fields (Art to Stufe, 16 bytes) and up to five units of 45 bytes.
A satz(const QByteArray& kopf, const QList<QByteArray>& einheiten = {})
{
    QByteArray s = kopf.leftJustified(16, '\0', true);
    for (const QByteArray& e : einheiten)
        s += e.leftJustified(45, '\0', true);
    return A(s);
}

// The header: kind, duration box, flag, level, hours, minutes, seconds, option, level setting.
QByteArray kopf(const char* art, const char* aus, const char* h, const char* m, const char* s, const char* option,
                const char* stufe)
{
    return felder({{art, 1}, {aus, 1}, {"9", 1}, {"00", 3}, {h, 2}, {m, 2}, {s, 2}, {option, 1}, {stufe, 3}});
}

// A unit: its name (Windows-1252), serial parts, type, channel.
QByteArray einheit(const QString& name, const QByteArray& sn, const QByteArray& typ, const QByteArray& kanal)
{
    return felder({{CodePage::toCp1252(name), 30}, {sn, 12}, {typ, 1}, {kanal, 2}});
}

const QString Haustuer = QString::fromUtf8("Haustür");

} // namespace

TEST(Zusatzeinheiten, ARecordShowsItsKindDurationLevelAndUnits)
{
    GridModel g;
    Z z(g);
    Sprachtexte texte;
    texte.text[50] = "Name";
    z.einrichten(texte);

    struct Fall {
        const char* name;
        QByteArray kopf;
        int modus, h, m, s;
        bool ohne, option;
        QByteArray stufe;
    };
    const Fall faelle[] = {
        {"kind 3", kopf("3", "0", "0", "5", "12", "1", "130"), 1, 0, 5, 12, false, false, "000"},
        {"kind 3, no duration", kopf("3", "1", "", "", "", "0", "000"), 1, 0, 0, 0, true, false, "000"},
        {"kind 3, set never", kopf("3", "9", "1", "2", "3", "0", "000"), 1, 1, 2, 3, false, false, "000"},
        {"kind 3, a damaged duration", kopf("3", "0", "18", "60", "5X", "0", "000"), 1, 0, 0, 5, false, false, "000"},
        {"kind 2", kopf("2", "0", "0", "0", "0", "1", "170"), 0, 0, 0, 0, false, true, "170"},
        {"kind 2, an unlisted level", kopf("2", "0", "0", "0", "0", "0", "000"), 0, 0, 0, 0, false, false, "255"},
        {"kind 1", kopf("1", "1", "1", "1", "1", "1", "130"), 0, 0, 0, 0, false, false, "000"},
        {"beyond the file", QByteArray(16, '\0'), 0, 0, 0, 0, false, false, "000"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Z::Dialog d = z.laden(satz(f.kopf, {einheit(Haustuer, "01 60 00 05 ", "1", "3 ")}));
        EXPECT_EQ(d.modus, f.modus);
        EXPECT_EQ(d.stunden, f.h);
        EXPECT_EQ(d.minuten, f.m);
        EXPECT_EQ(d.sekunden, f.s);
        EXPECT_EQ(d.ohneDauer, f.ohne);
        EXPECT_EQ(d.option, f.option);
        EXPECT_EQ(d.stufe, f.stufe);
        // The units are there whatever the header holds.
        EXPECT_EQ(g.text(1, Z::Name), Haustuer.leftJustified(30, ' '));
        EXPECT_EQ(g.text(1, Z::SerienNr), "01 .60 .00 .05 ");
        EXPECT_EQ(g.text(1, Z::Typ), "1");
        EXPECT_EQ(g.text(1, Z::Kanal), "3 ");
        // NUL-filled fields show nothing.
        EXPECT_EQ(g.text(2, Z::SerienNr), "...");
        EXPECT_EQ(g.text(2, Z::Name), "");
    }
    EXPECT_EQ(g.text(0, Z::Name), "Name");
    EXPECT_EQ(g.text(5, Z::Nr), "5");
}

// The save writes the header from the dialog and every unit row, blank-padded; a record read
// and saved unchanged keeps its units byte for byte.
TEST(Zusatzeinheiten, TheSaveWritesTheDialogAndEveryUnitRow)
{
    GridModel g;
    Z z(g);
    z.einrichten(Sprachtexte{});
    const QByteArray tuer = einheit(Haustuer, "01 60 00 05 ", "1", "3 ");
    const QByteArray leser = einheit("Leser", "00 2C 12 34 ", "2", "12");
    Z::Dialog d = z.laden(satz(kopf("3", "9", "0", "5", "12", "1", "130"), {tuer, leser}));

    // Flag "0", level "00", the duration box "0" (it was never set), no option, no level.
    const A s = z.satz(d);
    EXPECT_EQ(s.satz().left(16), kopf("3", "0", "0", "5", "12", "0", "000").replace(2, 4, "000 "));
    EXPECT_EQ(s.satz().mid(16, 45), tuer);
    EXPECT_EQ(s.satz().mid(16 + 45, 45), leser);
    // An empty row is written blank.
    EXPECT_EQ(s.satz().mid(16 + 2 * 45, 45), QByteArray(45, ' '));

    // Kind "2" with its option and level; "no opening duration" ticked; a typed serial whose
    // later parts are empty.
    d.modus = 0;
    d.option = true;
    d.stufe = "210";
    d.ohneDauer = true;
    g.setText(3, Z::Name, "Seiteneingang");
    g.setText(3, Z::SerienNr, "5...");
    g.setText(3, Z::Typ, "2");
    const A t = z.satz(d);
    EXPECT_EQ(t.satz().left(16), kopf("2", "1", "0", "5", "12", "1", "210").replace(2, 4, "000 "));
    EXPECT_EQ(t.einheitWert(2, A::E_Name), QByteArray("Seiteneingang").leftJustified(30, ' '));
    EXPECT_EQ(t.einheitWert(2, A::SN1) + t.einheitWert(2, A::SN2) + t.einheitWert(2, A::SN4), "5        ");
    EXPECT_EQ(t.einheitWert(2, A::Kanal), "  ");

    EXPECT_TRUE(Z::dauerFehlt({1, 0, 0, 0, false}));
    EXPECT_FALSE(Z::dauerFehlt({1, 0, 0, 0, true}));
    EXPECT_FALSE(Z::dauerFehlt({0, 0, 0, 0, false}));
    EXPECT_EQ(Z::SN_zerlegen(""), (std::array<QString, 4>{}));
}

// A typed serial (the four boxes joined as one hexadecimal number) and a serial found by a scan
// are classed alike: a keypad "1", a unit of the second range "2", anything else "0".
TEST(Zusatzeinheiten, TypedAndFoundSerialsAreClassedByTheirRange)
{
    GridModel g;
    Z z(g);
    z.einrichten(Sprachtexte{});
    const struct {
        QStringList boxen;
        const char* typ;
        const char* zelle;
    } faelle[] = {
        {{"01", "60", "00", "00"}, "0", ""},          {{"01", "60", "00", "01"}, "1", "01.60.00.01"},
        {{"01", "64", "00", "00"}, "1", "01.64.00.00"}, {{"01", "64", "00", "01"}, "0", ""},
        {{"00", "50", "00", "00"}, "2", "00.50.00.00"}, {{"00", "50", "00", "01"}, "0", ""},
        {{"", "", "", ""}, "0", ""},                  {{"5", "", "", ""}, "2", "5..."},
        {{"FF", "FF", "FF", "FF"}, "0", ""},
    };
    for (const auto& f : faelle) {
        g.setText(2, Z::Kanal, "7");
        EXPECT_EQ(z.eintippen(2, f.boxen), QByteArray(f.typ)) << f.boxen.join('.').toStdString();
        EXPECT_EQ(g.text(2, Z::SerienNr), f.zelle);
        EXPECT_EQ(g.text(2, Z::Typ), f.typ);
        EXPECT_EQ(g.text(2, Z::Kanal), "7"); // the channel stays
    }

    // Found by a scan: serial, type and channel; a serial of neither range only the type "0".
    EXPECT_EQ(z.gefunden(4, "01.60.00.05", 0x01600005, 9), "1");
    EXPECT_EQ(g.text(4, Z::SerienNr), "01.60.00.05");
    EXPECT_EQ(g.text(4, Z::Kanal), "9");
    EXPECT_EQ(z.gefunden(4, "00.00.00.00", 0, 3), "0");
    EXPECT_EQ(g.text(4, Z::SerienNr), "01.60.00.05");
    EXPECT_EQ(g.text(4, Z::Kanal), "9");
    EXPECT_EQ(g.text(4, Z::Typ), "0");

    z.zeileLeeren(4);
    for (int c = Z::Name; c <= Z::Kanal; ++c)
        EXPECT_EQ(g.text(4, c), "");
    EXPECT_EQ(g.text(4, Z::Nr), "4");
}

// A keypad moved to another channel: every unit entry naming its address takes the channel, in
// the file (records 2 and 4; a serial written with or without its blanks, in either case) and in
// the window's rows; every other byte of the file stays, and nothing is written when no entry
// names it (a missing file stays missing).
TEST(Zusatzeinheiten, AMovedUnitsChannelGoesWhereverItIsNamed)
{
    TestUmgebung u;
    const std::array<uint8_t, 4> tastatur{0x01, 0x60, 0x00, 0x0A};
    EXPECT_TRUE(AE_Datei::Einheit_Kanal_Setzen(u.k->paths, tastatur, 1));
    EXPECT_TRUE(u.lesen("DAT/T6WRSSISN.TSD").isEmpty());

    const QByteArray art2 = kopf("2", "0", "0", "0", "0", "0", "255");
    const QByteArray andere = einheit("Hof", "01 60 00 0B ", "1", "3");
    const QByteArray datei = satz(art2, {andere}).satz() +
                             satz(art2, {andere, einheit("Tor", "01 60 00 0A ", "1", "3")}).satz() +
                             satz(kopf("3", "0", "0", "5", "0", "0", "000"), {andere}).satz() +
                             satz(art2, {QByteArray(), einheit("Tor", "1  60 0  a  ", "1", "12")}).satz();
    u.schreiben("DAT/T6WRSSISN.TSD", datei);
    EXPECT_TRUE(AE_Datei::Einheit_Kanal_Setzen(u.k->paths, tastatur, 1));
    QByteArray erwartet = datei;
    erwartet.replace(1 * A::Laenge + 16 + 45 + 43, 2, "1 ");
    erwartet.replace(3 * A::Laenge + 16 + 45 + 43, 2, "1 ");
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD"), erwartet);

    GridModel g;
    Z z(g);
    z.einrichten(Sprachtexte{});
    z.laden(A(satzAus(datei, A::Laenge, 2)));
    z.kanalSetzen(tastatur, 1);
    EXPECT_EQ(g.text(1, Z::Kanal), "3 ");
    EXPECT_EQ(g.text(2, Z::Kanal), "1");
}
