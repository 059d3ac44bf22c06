// The per-lock files of the lock table byte for byte: the lock list, priorities, EMI flags, the
// unit kinds, the group, station and door-mode assignments, the row resets, failed saves and the
// CSV export - through the table without its window.
#include "common/AE_Einstellung.h"
#include "common/GridModel.h"
#include "common/Zeitgruppen.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlosstabelle.h"
#include "support/Fakes.h"

#include "Schlosstestdaten.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace SchlossGitter;

namespace {

const QString Liste = QStringLiteral("DAT/C64UX12H3D.EZG");
const QString Prio = QStringLiteral("DAT/CPRT88X3FDA.PRT");
const QString Emis = QStringLiteral("DAT/LSOEMIPART.LMT");
const QString Einheiten = QStringLiteral("DAT/T6WRSSISN.TSD");
const QString Gruppen = QStringLiteral("DAT/SBSCLKZU.SB1");
const QString Zuordnung = QStringLiteral("DAT/LOCKCLASSCOMX.CMB");
const QString Modi = QStringLiteral("DAT/DOOR1MODEDT.DTA");
const QString Offsets = QStringLiteral("DAT/T4OFFSETGST.FST");
const QString Stationsliste = QStringLiteral("DAT/COMSETUPADAPTER.ADP");
const QString Gruppendatei = QStringLiteral("DAT/TIMGRP44T8_S.SBS");

// The table of one opening of the window, without the window.
struct Tabelle {
    explicit Tabelle(TestUmgebung& u) : u(u), t(grid, u.k->paths, u.k->texte, gruppen, stationen, ports)
    {
        schlossTexte(*u.k);
        t.einrichten();
    }
    void laden(int stationenAnzahl = 2) { t.laden(stationenAnzahl); }
    QString text(int r, int c) const { return grid.text(r, c); }
    int bild(int r, int c) const { return grid.cellPicture(r, c); }
    QList<int> optionen(int r) const
    {
        QList<int> l;
        for (int c = Opt1; c <= Opt5; ++c)
            l << grid.cellPicture(r, c);
        return l;
    }
    void optionenSetzen(int r, const QByteArray& x)
    {
        for (int i = 0; i < 5; ++i)
            grid.setCellPicture(r, Opt1 + i, x[i] == 'X' ? Image9 : Image10);
    }

    TestUmgebung& u;
    Zeitgruppen gruppen;
    Stationszustand stationen;
    PortZustand ports;
    GridModel grid;
    Schlosstabelle t;
};

const QList<int> AlleAn{Image9, Image9, Image9, Image9, Image9};

QByteArray aeSatz(const QByteArray& art)
{
    QByteArray s = art + QByteArray(AE_Einstellung::Laenge - art.size(), '\0');
    return s;
}

QByteArray sbSlot(const QByteArray& name, const QByteArray& id)
{
    return felder({{"1", 3}, {name, 40}, {"X----", 5}, {"1", 3}, {id, 15}});
}

QByteArray station(const QByteArray& serial, const QByteArray& name)
{
    return felder({{serial, 16}, {name, 20}, {"3", 2}}) + QByteArray(27, '\0');
}

} // namespace

TEST(Schlossdateien, TheLockListPrioritiesAndEmiFlagsAreWrittenByteForByte)
{
    TestUmgebung u;
    // A longer lock list: its records beyond 200 stay as they are.
    const QByteArray rest = tuer("Alt", "", "01 02 03 04 ", "XXXXX");
    u.schreiben(Liste, QByteArray(200 * 45, 'z') + rest);
    Tabelle w(u);
    GridModel& g = w.grid;
    g.setText(1, Name, "Nordtor");
    g.setText(1, SerienNr, "0B.4A.00.01");
    g.setText(1, OffsetId, "OFST0x02");
    w.optionenSetzen(1, "X-X--");
    g.setText(1, Prioritaet, "5");
    g.setCellPicture(1, Emi, Image9);
    g.setText(2, Name, "ABCDEFGHIJKLMNOPQRST");
    w.optionenSetzen(2, "XXXXX");
    g.setCellPicture(2, Emi, Image10);
    g.setText(3, SerienNr, "0B.4A");
    g.setText(3, Name, "Hof  ");
    g.setCellPicture(3, Emi, Image11);

    EXPECT_TRUE(w.t.speichern().leer());
    const QByteArray liste = u.lesen(Liste);
    ASSERT_EQ(liste.size(), 201 * 45);
    EXPECT_EQ(satzAus(liste, 45, 1), QByteArray("Nordtor") + QByteArray(13, '\0') + "OFST0x02" + "0B 4A 00 01 " + "X X  ");
    EXPECT_EQ(satzAus(liste, 45, 2), QByteArray("ABCDEFGHIJKLMNOPQRST") + QByteArray(20, ' ') + "XXXXX");
    EXPECT_EQ(satzAus(liste, 45, 3), QByteArray("Hof") + QByteArray(17, '\0') + QByteArray(8, ' ') + "0B 4A       " + "     ");
    EXPECT_EQ(satzAus(liste, 45, 4), QByteArray(45, ' ')); // no name, no serial, no option picture
    EXPECT_EQ(satzAus(liste, 45, 201), rest);

    const QByteArray prio = u.lesen(Prio);
    ASSERT_EQ(prio.size(), 200 * 12);
    EXPECT_EQ(satzAus(prio, 12, 1), "5  3  3  3  ");
    EXPECT_EQ(satzAus(prio, 12, 2), "3  3  3  3  "); // an empty priority cell
    EXPECT_EQ(u.lesen(Emis), "XY" + QByteArray(198, ' '));
}

TEST(Schlossdateien, ALoadedSerialKeepsItsBlanksAndIsSavedAgainTheSame)
{
    TestUmgebung u;
    u.schreiben(Liste, tuer("Nordtor", "", "0B 4A 00 01 ", "X X  ") + tuer("", "", "0B 4A       ", "     ") +
                           tuer("Hof", "", "", "XX X "));
    u.schreiben(Prio, "4  3  3  3  " "2  3  3  3  " " 1 3  3  3  ");
    u.schreiben(Emis, "XYQ");
    Tabelle w(u);
    w.laden();
    EXPECT_EQ(w.text(1, Name), "Nordtor");
    EXPECT_EQ(w.text(1, SerienNr), "0B .4A .00 .01 ");
    EXPECT_EQ(w.optionen(1), (QList<int>{Image9, Image10, Image9, Image10, Image10}));
    EXPECT_EQ(w.text(1, Prioritaet), "4");
    EXPECT_EQ(w.bild(1, Emi), Image9);
    // Two serial groups are no serial; a row without name then shows the defaults, whatever its
    // priority record holds.
    EXPECT_EQ(w.text(2, SerienNr), "");
    EXPECT_EQ(w.optionen(2), AlleAn);
    EXPECT_EQ(w.text(2, Prioritaet), "3");
    EXPECT_EQ(w.grid.cellForeColor(2, Prioritaet), QColor(0, 0, 255));
    EXPECT_EQ(w.grid.cellFontSize(2, Prioritaet), 16);
    EXPECT_EQ(w.bild(2, Emi), Image10);
    // A named lock without serial keeps its options.
    EXPECT_EQ(w.text(3, Name), "Hof");
    EXPECT_EQ(w.optionen(3), (QList<int>{Image9, Image9, Image10, Image9, Image10}));
    EXPECT_EQ(w.text(3, Prioritaet), "1");
    EXPECT_EQ(w.bild(3, Emi), Image11);
    // Beyond the end of the short files: empty rows.
    EXPECT_EQ(w.optionen(4), AlleAn);
    EXPECT_EQ(w.text(4, Prioritaet), "3");
    EXPECT_EQ(w.bild(4, Emi), Image11);

    // Saved and loaded again: the same bytes.
    ASSERT_TRUE(w.t.speichern().leer());
    const QByteArray listeVorher = u.lesen(Liste), prioVorher = u.lesen(Prio), emiVorher = u.lesen(Emis);
    EXPECT_EQ(satzAus(listeVorher, 45, 1), tuer("Nordtor", "", "0B 4A 00 01 ", "X X  "));
    EXPECT_EQ(satzAus(listeVorher, 45, 3), tuer("Hof", "", "", "XX X "));
    Tabelle nochmal(u);
    nochmal.laden();
    ASSERT_TRUE(nochmal.t.speichern().leer());
    EXPECT_EQ(u.lesen(Liste), listeVorher);
    EXPECT_EQ(u.lesen(Prio), prioVorher);
    EXPECT_EQ(u.lesen(Emis), emiVorher);
}

TEST(Schlossdateien, AGridOfTheFirstLocksReadsAndWritesTheirRecordsAlone)
{
    TestUmgebung u;
    const QByteArray liste = tuer("Nordtor", "", "0B 4A 00 01 ", "X X  ") + tuer("Hof", "", "", "XX X ") +
                             tuer("Keller", "", "01 50 0A 03 ", "XXXXX");
    u.schreiben(Liste, liste);
    u.schreiben(Prio, "4  3  3  3  " "2  3  3  3  " "1  3  3  3  ");
    u.schreiben(Emis, "XYX");
    Tabelle w(u);
    w.grid.setRows(3); // the headers and locks 1 and 2
    EXPECT_EQ(schloesser(w.grid), 2);
    w.laden();
    EXPECT_EQ(w.text(1, Name), "Nordtor");
    EXPECT_EQ(w.text(2, Prioritaet), "2");
    w.grid.setText(2, Name, "Hoftor");
    ASSERT_TRUE(w.t.speichern().leer());
    // Records 1 and 2 written, record 3 as it was; a file made anew holds the two records.
    EXPECT_EQ(u.lesen(Liste), tuer("Nordtor", "", "0B 4A 00 01 ", "X X  ") + tuer("Hoftor", "", "", "XX X ") +
                                  tuer("Keller", "", "01 50 0A 03 ", "XXXXX"));
    EXPECT_EQ(u.lesen(Prio), "4  3  3  3  " "2  3  3  3  " "1  3  3  3  ");
    EXPECT_EQ(u.lesen(Emis), "XYX");
    EXPECT_EQ(u.lesen(Modi).size(), 2 * 30);
    EXPECT_EQ(schloesser(GridModel(1, Spalten)), 0);
}

TEST(Schlossdateien, WithoutFilesEveryLockShowsTheDefaults)
{
    TestUmgebung u;
    Tabelle w(u);
    w.laden(1);
    for (int k : {1, 200}) {
        EXPECT_EQ(w.text(k, Nummer), QStringLiteral(" %1").arg(k));
        EXPECT_EQ(w.optionen(k), AlleAn);
        EXPECT_EQ(w.text(k, Prioritaet), "3");
        EXPECT_EQ(w.bild(k, Emi), Image11);
        EXPECT_EQ(w.text(k, Einheit), " - ");
        EXPECT_EQ(w.text(k, Zeitgruppe), "-");
        EXPECT_EQ(w.text(k, Name), "");
        EXPECT_EQ(w.text(k, Tuermodus), "");
    }
    // Fewer than two stations: the station columns are hidden.
    EXPECT_EQ(w.grid.colWidth(StationName), 0);
    Tabelle zwei(u);
    zwei.laden(2);
    EXPECT_EQ(zwei.grid.colWidth(StationName), 3400);
    // Loading created no file.
    EXPECT_EQ(QDir(u.dir() + "/DAT").entryList(QDir::Files), QStringList());
}

TEST(Schlossdateien, GuestOffsetsAndUnitKinds)
{
    TestUmgebung u;
    u.schreiben(Offsets, felder({{"Fruehstueck", 20}, {"07:00", 5}, {"00:00", 5}, {"OFST0x01", 8}}) +
                             felder({{"Abend", 20}, {"18:00", 5}, {"00:00", 5}, {"OFST0x02", 8}}));
    u.schreiben(Liste, tuer("A", "OFST0x02", "0B 4A 00 01 ", "") + tuer("B", "OFST0x09", "01 02 03 04 ", "") +
                           tuer("C", "", "01 02 03 05 ", "") + tuer("D", "", "", "") + tuer("E", "", "01 02 03 07 ", ""));
    u.schreiben(Einheiten, aeSatz("3") + aeSatz("1") + aeSatz("2") + aeSatz("1") + aeSatz("7"));
    Tabelle w(u);
    w.laden();
    // Offsets 3 and 4 are past the file's end: their defaults, as the guest timer shows them.
    // Each with its identifier, so that offsets of the same name can be told apart.
    EXPECT_EQ(w.t.List4_Eintraege(), (QStringList{"-", "Fruehstueck  (OFST0x01)", "Abend  (OFST0x02)", "OFF  (OFST0x03)",
                                                  "OFF  (OFST0x04)"}));
    EXPECT_EQ(w.t.offsets()[3].Id, "OFST0x04");
    // An offset without a name: its identifier alone.
    {
        TestUmgebung leer;
        leer.schreiben(Offsets, felder({{"", 20}, {"07:00", 5}, {"00:00", 5}, {"OFST0x01", 8}}));
        Tabelle t(leer);
        t.laden();
        EXPECT_EQ(t.t.List4_Eintraege().value(1), "(OFST0x01)");
    }
    EXPECT_EQ(w.text(1, OffsetName), "Abend               ");
    EXPECT_EQ(w.text(1, OffsetId), "OFST0x02");
    EXPECT_EQ(w.text(2, OffsetName), ""); // an offset that is not there
    EXPECT_EQ(w.text(2, OffsetId), "");

    // Unit kinds: the first three letters of the trimmed texts; " - " for other kinds and for
    // locks without serial, whatever their record holds.
    EXPECT_EQ(w.text(1, Einheit), "STE");
    EXPECT_EQ(w.text(2, Einheit), "TA ");
    EXPECT_EQ(w.text(3, Einheit), "Fun");
    EXPECT_EQ(w.text(4, Einheit), " - ");
    EXPECT_EQ(w.text(5, Einheit), " - ");
    EXPECT_EQ(w.text(6, Einheit), " - "); // beyond the end of the unit file
    EXPECT_EQ(w.grid.cellForeColor(1, Einheit), QColor(0, 0, 255));
    EXPECT_TRUE(w.grid.cellBold(1, Einheit));
    EXPECT_EQ(w.grid.cellFontSize(1, Einheit), 12);

    // Saved: the offset's identifier as held, blank-padded; none as blanks.
    ASSERT_TRUE(w.t.speichern().leer());
    EXPECT_EQ(u.lesen(Liste).mid(20, 8), "OFST0x02");
    EXPECT_EQ(u.lesen(Liste).mid(45 + 20, 8), "        ");
}

TEST(Schlossdateien, LockTimeGroupsAreStoredByIdentifier)
{
    TestUmgebung u;
    {
        // No assignment file: every lock "-", and the save writes 200 records of "-".
        Tabelle w(u);
        w.laden();
        EXPECT_EQ(w.text(7, Zeitgruppe), "-");
        ASSERT_TRUE(w.t.speichern().leer());
        EXPECT_EQ(u.lesen(Gruppen), felder({{"-", 15}, {"-", 40}}).repeated(200));
    }
    u.schreiben(Gruppendatei, sbSlot("Nord", "PB_100") + sbSlot("Sued", "PB_200") + sbSlot("Nord", "PB_300"));
    u.schreiben(Gruppen, felder({{"PB_100   ", 15}, {"x", 40}}) + felder({{"PB_7", 15}, {"", 40}}) +
                             felder({{"PB_999", 15}, {"Sued", 40}}) + felder({{"PB_200", 15}, {"", 40}}) +
                             felder({{"-", 15}, {"Nord", 40}}));
    Tabelle w(u);
    w.gruppen.SbGruppen[6] = sbSlot("Spaet", "PB_7"); // filled by the time switch meanwhile
    w.laden();
    const QString nord = QString("Nord").leftJustified(40);
    EXPECT_EQ(w.text(1, Zeitgruppe), nord); // trailing blanks of the stored identifier do not count
    EXPECT_EQ(w.text(2, Zeitgruppe), QString("Spaet").leftJustified(40));
    EXPECT_EQ(w.text(3, Zeitgruppe), "-"); // no such group any more
    EXPECT_EQ(w.text(5, Zeitgruppe), "-");
    EXPECT_EQ(w.text(6, Zeitgruppe), "-"); // beyond the end of the file
    EXPECT_EQ(w.t.List3_Eintraege(), (QStringList{" - ", nord, QString("Sued").leftJustified(40), nord, "", "", "",
                                                  QString("Spaet").leftJustified(40)}));

    // Saving: the name finds the identifier, the lower slot first; the list's " - " and a name
    // of no group are "-".
    w.grid.setText(3, Zeitgruppe, " - ");
    w.grid.setText(4, Zeitgruppe, "Unbekannt");
    w.grid.setText(5, Zeitgruppe, QString("  Sued").leftJustified(42));
    ASSERT_TRUE(w.t.speichern().leer());
    const QByteArray d = u.lesen(Gruppen);
    EXPECT_EQ(satzAus(d, 55, 1), felder({{"PB_100", 15}, {"Nord", 40}}));
    EXPECT_EQ(satzAus(d, 55, 2), felder({{"PB_7", 15}, {"Spaet", 40}}));
    EXPECT_EQ(satzAus(d, 55, 3), felder({{"-", 15}, {" - ", 40}}));
    EXPECT_EQ(satzAus(d, 55, 4), felder({{"-", 15}, {"Unbekannt", 40}}));
    EXPECT_EQ(satzAus(d, 55, 5), felder({{"PB_200", 15}, {"  Sued", 40}}));
}

TEST(Schlossdateien, AnIdentifierOfNoKnownGroupIsKeptUntilTheCellIsChanged)
{
    // Locks 1 and 2 hold "PB_100", whose group the table does not know: the group file is
    // missing, cannot be read, or no longer holds the group. Both show "-"; lock 1 is left alone
    // and its record is saved as stored, lock 2 is given no group (" - ") and loses it.
    enum class Datei { Fehlt, Unlesbar, OhneGruppe };
    const QByteArray satz = felder({{"PB_100", 15}, {"Nord", 40}});
    for (Datei datei : {Datei::Fehlt, Datei::Unlesbar, Datei::OhneGruppe}) {
        SCOPED_TRACE(int(datei));
        TestUmgebung u;
        u.schreiben(Gruppen, satz.repeated(2));
        if (datei == Datei::OhneGruppe)
            u.schreiben(Gruppendatei, sbSlot("Sued", "PB_200"));
        if (datei == Datei::Unlesbar) {
            ASSERT_TRUE(u.unlesbar(Gruppendatei));
        }
        Tabelle w(u);
        w.laden();
        EXPECT_EQ(w.text(1, Zeitgruppe), "-");
        EXPECT_EQ(w.text(2, Zeitgruppe), "-");
        w.grid.setText(2, Zeitgruppe, " - ");
        ASSERT_TRUE(w.t.speichern().leer());
        const QByteArray d = u.lesen(Gruppen);
        EXPECT_EQ(satzAus(d, 55, 1), satz);
        EXPECT_EQ(satzAus(d, 55, 2), felder({{"-", 15}, {" - ", 40}}));
        EXPECT_EQ(satzAus(d, 55, 3), felder({{"-", 15}, {"-", 40}}));
    }
}

TEST(Schlossdateien, StationsAreOfferedFromTheListAndColouredByTheScan)
{
    TestUmgebung u;
    QByteArray adapter = station("1/2/3/4/5/", "Haus 1") + station("7/7/7/7/7/", "REVEZIRIVO1 Tisch") + station("", "") +
                         station("9/9/9/9/9/", "Langer Stationsname2");
    for (int r = 5; r <= 19; ++r)
        adapter += station("", "");
    adapter += station("2/2/2/2/2/", "Zwanzig");
    u.schreiben(Stationsliste, adapter);
    u.schreiben(Liste, tuer("A", "", "0B 49 FF FF ", "") + tuer("B", "", "0B 49 FF FE ", "") + tuer("C", "", "", "") +
                           tuer("D", "", "0C 00 00 01 ", "") + tuer("E", "", "0C 00 00 02 ", ""));
    u.schreiben(Zuordnung, felder({{"Haus 1", 16}, {"1/2/3/4/5/", 20}, {"0B 49 FF FF", 12}}) +
                               felder({{"Langer Stationsn", 16}, {"9/9/9/9/9/", 20}, {"", 12}}) +
                               felder({{"Haus 1", 16}, {"1/2/3/4/5/", 20}, {"", 12}}) +
                               felder({{"Weg", 16}, {"3/3/3/3/3/", 20}, {"", 12}}) + QByteArray(48, ' '));
    Tabelle w(u);
    w.stationen.StationTab[0].Serial = QByteArray("1/2/3/4/5/").leftJustified(16, '\0');
    w.stationen.StationTab[0].Name = QByteArray("Haus 1").leftJustified(20, '\0');
    w.stationen.StationTab[1].Serial = QByteArray("9/9/9/9/9/").leftJustified(16, ' ');
    w.stationen.StationTab[1].Name = QByteArray("Langer Stationsname2");
    w.ports.PortKandidaten_Anzahl = 1;
    w.laden();

    const auto& liste = w.t.List2_Eintraege();
    ASSERT_EQ(liste.size(), 3);
    EXPECT_EQ(liste[0].text, "Haus 1 [1/2/3/4/5/]");
    EXPECT_EQ(liste[1].text, " - ");
    EXPECT_EQ(liste[2].text, "Langer Stationsname2 [9/9/9/9/9/]");
    EXPECT_EQ(liste[2].satz, 4);

    auto farbe = [&](int k) { return std::pair(w.grid.cellForeColor(k, StationName), w.grid.cellBackColor(k, StationName)); };
    EXPECT_EQ(w.text(1, StationName), "Haus 1          ");
    EXPECT_EQ(w.text(1, StationSerial), QString("1/2/3/4/5/").leftJustified(20));
    EXPECT_EQ(farbe(1), std::pair(QColor(0, 0, 128), QColor(255, 255, 255)));   // found, same name
    EXPECT_EQ(farbe(2), std::pair(QColor(0, 0, 128), QColor(255, 255, 128)));   // found, the name was cut to 16
    EXPECT_EQ(w.text(3, StationName), "");                                        // no serial: no station
    EXPECT_EQ(farbe(4), std::pair(QColor(192, 0, 0), QColor(255, 255, 255)));   // not found by the scan
    EXPECT_EQ(farbe(5), std::pair(QColor(192, 0, 0), QColor(255, 255, 255)));   // a blank record: no station found

    // Choosing: a station record into both cells; the desk station blanks only the serial.
    w.t.stationen().waehlen(4, &liste[2]);
    EXPECT_EQ(w.text(4, StationName), "Langer Stationsname2");
    EXPECT_EQ(w.text(4, StationSerial), "9/9/9/9/9/");
    EXPECT_EQ(w.grid.cellForeColor(4, StationName), QColor(0, 0, 192));
    EXPECT_EQ(w.grid.cellFontSize(4, StationSerial), 12);
    w.t.stationen().waehlen(1, &liste[1]);
    EXPECT_EQ(w.text(1, StationName), "Haus 1          ");
    EXPECT_EQ(w.text(1, StationSerial), " ");
    w.t.stationen().waehlen(5, nullptr);
    EXPECT_EQ(w.text(5, StationName), "");

    // Saved: the name cut to 16, the lock's serial parts; 48 blanks for a lock without serial
    // even when its cells hold a station.
    w.grid.setText(3, StationName, "Haus 1");
    ASSERT_TRUE(w.t.speichern().leer());
    const QByteArray d = u.lesen(Zuordnung);
    EXPECT_EQ(satzAus(d, 48, 1), felder({{"Haus 1", 16}, {" ", 20}, {"0B ", 3}, {"49 ", 3}, {"FF ", 3}, {"FF ", 3}}));
    EXPECT_EQ(satzAus(d, 48, 4), felder({{"Langer Stationsn", 16}, {"9/9/9/9/9/", 20}, {"0C 00 00 01 ", 12}}));
    EXPECT_EQ(satzAus(d, 48, 3), QByteArray(48, ' '));
    EXPECT_EQ(d.size(), 200 * 48);

    // Before any scan the table's entry 0 is empty: only a blank stored serial matches it.
    Tabelle ohneScan(u);
    ohneScan.laden();
    EXPECT_EQ(ohneScan.grid.cellForeColor(4, StationName), QColor(192, 0, 0));
    EXPECT_EQ(ohneScan.grid.cellForeColor(5, StationName), QColor(0, 0, 128));
    EXPECT_EQ(ohneScan.grid.cellBackColor(5, StationName), QColor(255, 255, 255));
}

TEST(Schlossdateien, GuestOffsetsGoToFourLocksAtMost)
{
    TestUmgebung u;
    u.schreiben(Offsets, felder({{"O1", 20}, {"", 10}, {"OFST0x01", 8}}) + felder({{"O2", 20}, {"", 10}, {"OFST0x02", 8}}));
    Tabelle w(u);
    w.laden();
    Gastzuordnung& g = w.t.gast();
    const auto& tab = w.t.offsets();
    for (int k = 1; k <= 4; ++k)
        EXPECT_TRUE(g.offsetWaehlen(k, 1 + k % 2, tab));
    EXPECT_EQ(w.text(1, OffsetName), QString("O2").leftJustified(20));
    EXPECT_EQ(w.text(1, OffsetId), "OFST0x02");
    // A fifth is refused, and so is another choice on one of the four.
    EXPECT_FALSE(g.offsetWaehlen(5, 1, tab));
    EXPECT_EQ(w.text(5, OffsetName), "");
    EXPECT_FALSE(g.offsetWaehlen(1, 1, tab));
    EXPECT_EQ(w.text(1, OffsetId), "OFST0x02");
    // "-" frees a place.
    EXPECT_TRUE(g.offsetWaehlen(2, 0, tab));
    EXPECT_EQ(w.text(2, OffsetName), "");
    EXPECT_EQ(w.text(2, OffsetId), "");
    EXPECT_TRUE(g.offsetWaehlen(5, 1, tab));
    EXPECT_EQ(w.text(5, OffsetId), "OFST0x01");
}

TEST(Schlossdateien, DoorModesWithTheirDayStamp)
{
    TestUmgebung u;
    Tabelle w(u);
    w.laden();
    Gastzuordnung& g = w.t.gast();
    EXPECT_EQ(Gastzuordnung::Tagesstempel(QDate(2000, 1, 1)), "0");
    EXPECT_EQ(Gastzuordnung::Tagesstempel(QDate(2000, 1, 2)), "1");
    EXPECT_EQ(Gastzuordnung::Tagesstempel(QDate(2026, 3, 5)), "9560");

    w.grid.setText(1, SerienNr, "0B.4A.00.01");
    g.modusWaehlen(1, 1, QDate(2000, 1, 1));
    EXPECT_EQ(w.text(1, Tuermodus), "Modus AA");
    EXPECT_EQ(w.text(1, Tuerstempel), "0");
    g.modusWaehlen(2, 1, QDate(2026, 3, 5));
    g.modusWaehlen(2, 2, QDate(2026, 3, 5)); // mode 2 has no stamp
    EXPECT_EQ(w.text(2, Tuermodus), "Modus BB");
    EXPECT_EQ(w.text(2, Tuerstempel), "");
    w.grid.setText(3, Tuermodus, "anders");
    w.grid.setText(4, Tuermodus, "   ");
    w.grid.setText(4, Tuerstempel, "12");
    g.modusWaehlen(5, 1, QDate(2026, 3, 5));
    g.modusWaehlen(5, 0, QDate(2026, 3, 5));
    EXPECT_EQ(w.text(5, Tuermodus), "");
    EXPECT_EQ(w.text(5, Tuerstempel), "");

    // "Initial": today's stamp where a mode is set; blanks are none.
    g.Initial(QDate(2026, 3, 5));
    EXPECT_EQ(w.text(1, Tuerstempel), "9560");
    EXPECT_EQ(w.text(2, Tuerstempel), "9560");
    EXPECT_EQ(w.text(4, Tuerstempel), "12");
    EXPECT_EQ(w.text(6, Tuerstempel), "");

    ASSERT_TRUE(w.t.speichern().leer());
    const QByteArray d = u.lesen(Modi);
    ASSERT_EQ(d.size(), 200 * 30);
    EXPECT_EQ(satzAus(d, 30, 1), felder({{"AA", 2}, {"0B 4A 00 01 ", 12}, {"9560", 16}}));
    EXPECT_EQ(satzAus(d, 30, 2), felder({{"BB", 2}, {"", 12}, {"9560", 16}})); // no serial: blank parts
    EXPECT_EQ(satzAus(d, 30, 3), felder({{"BB", 2}, {"", 12}, {"9560", 16}})); // any other text is mode BB
    EXPECT_EQ(satzAus(d, 30, 4), felder({{"", 14}, {"12", 16}}));
    EXPECT_EQ(satzAus(d, 30, 6), QByteArray(30, ' '));

    // Loaded: the mode texts and the stamp as stored; a mode other than AA and BB is none.
    QByteArray neu = d;
    neu.replace(0, 2, "CC");
    u.schreiben(Modi, neu);
    Tabelle wieder(u);
    wieder.laden();
    EXPECT_EQ(wieder.text(1, Tuermodus), "");
    EXPECT_EQ(wieder.text(1, Tuerstempel), QString("9560").leftJustified(16));
    EXPECT_EQ(wieder.text(2, Tuermodus), "Modus BB");
    ASSERT_TRUE(wieder.t.speichern().leer());
    EXPECT_EQ(satzAus(u.lesen(Modi), 30, 1), felder({{"", 2}, {"0B 4A 00 01 ", 12}, {"9560", 16}}));
}

// "Löschen" of selected rows and "Neu" change only the grid: every file waits for the save.
TEST(Schlossdateien, RowResetsWaitForTheSave)
{
    TestUmgebung u;
    QByteArray einheiten;
    for (int k = 1; k <= 201; ++k)
        einheiten += aeSatz("3" + QByteArray::number(k % 10));
    u.schreiben(Einheiten, einheiten);
    u.schreiben(Emis, QByteArray(201, 'X'));
    u.schreiben(Liste, tuer("A", "", "01 02 03 04 ", "XXXXX").repeated(5));
    Tabelle w(u);
    w.laden();
    w.grid.setText(3, Tuermodus, "Modus AA");
    w.optionenSetzen(3, "-----");
    w.grid.setCellPicture(4, Emi, Image9);

    EXPECT_FALSE(w.t.Loeschen(5, 4)); // a selection ending above the current row
    EXPECT_TRUE(w.t.Loeschen(3, 4));
    for (int k : {3, 4}) {
        EXPECT_EQ(w.text(k, Name), "");
        EXPECT_EQ(w.text(k, SerienNr), "");
        EXPECT_EQ(w.text(k, Prioritaet), "3");
        EXPECT_EQ(w.bild(k, Emi), Image11);
        EXPECT_EQ(w.text(k, Einheit), " - ");
        EXPECT_EQ(w.text(k, Zeitgruppe), " - ");
        EXPECT_EQ(w.text(k, Tuermodus), "");
        EXPECT_TRUE(w.t.einheitWirdGeleert(k));
    }
    EXPECT_FALSE(w.t.einheitWirdGeleert(2));
    EXPECT_EQ(w.optionen(3), (QList<int>{Image10, Image10, Image10, Image10, Image10})); // pictures stay
    EXPECT_EQ(w.text(2, Name), "A");
    EXPECT_EQ(u.lesen(Emis), QByteArray(201, 'X'));
    EXPECT_EQ(u.lesen(Einheiten), einheiten);
    // Saved: the EMI flags of the rows reset not available, their unit records blanked.
    EXPECT_TRUE(w.t.speichern().leer());
    EXPECT_FALSE(w.t.einheitWirdGeleert(3));
    EXPECT_EQ(u.lesen(Emis), "XX  " + QByteArray(196, 'X') + "X");
    const QByteArray reset = AE_Einstellung::Ruecksetzsatz().satz();
    QByteArray erwartet = einheiten;
    erwartet.replace(2 * 241, 241, reset).replace(3 * 241, 241, reset);
    EXPECT_EQ(u.lesen(Einheiten), erwartet);

    // "Neu": every row to the defaults, options on; the files wait for the save.
    const QByteArray emisVorher = u.lesen(Emis);
    w.t.Neu();
    EXPECT_EQ(w.optionen(3), AlleAn);
    EXPECT_EQ(w.text(1, Name), "");
    EXPECT_EQ(w.grid.cellFontSize(1, Prioritaet), 16);
    EXPECT_TRUE(w.t.einheitWirdGeleert(1));
    EXPECT_EQ(u.lesen(Emis), emisVorher);
    EXPECT_EQ(u.lesen(Einheiten), erwartet);
    EXPECT_EQ(satzAus(u.lesen(Liste), 45, 1), tuer("A", "", "01 02 03 04 ", "XXXXX"));
    // Saved: all 200 EMI and unit records blanked, 201 kept.
    EXPECT_TRUE(w.t.speichern().leer());
    EXPECT_FALSE(w.t.einheitWirdGeleert(1));
    EXPECT_EQ(u.lesen(Emis), QByteArray(200, ' ') + "X");
    EXPECT_EQ(u.lesen(Einheiten), reset.repeated(200) + satzAus(einheiten, 241, 201));
    EXPECT_EQ(satzAus(u.lesen(Liste), 45, 1), tuer("", "", "", "XXXXX"));
}

TEST(Schlossdateien, AFileThatCannotBeWrittenIsReportedAndTheOthersAreWritten)
{
    TestUmgebung u;
    ASSERT_TRUE(QDir(u.dir()).mkpath("DAT/C64UX12H3D.EZG"));
    ASSERT_TRUE(QDir(u.dir()).mkpath("DAT/LSOEMIPART.LMT"));
    Tabelle w(u);
    w.laden();
    const Schreibfehler f = w.t.speichern();
    ASSERT_EQ(f.dateien.size(), 2);
    EXPECT_TRUE(f.dateien[0].pfad.endsWith("DAT/C64UX12H3D.EZG"));
    EXPECT_TRUE(f.dateien[1].pfad.endsWith("DAT/LSOEMIPART.LMT"));
    EXPECT_FALSE(f.dateien[0].grund.isEmpty());
    for (const QString& datei : {Prio, Gruppen, Zuordnung, Modi})
        EXPECT_FALSE(u.lesen(datei).isEmpty()) << datei.toStdString();

    // Unit records that "Neu" reset and the save cannot write are told, and blanked by the next
    // save that can.
    ASSERT_TRUE(QDir(u.dir()).rmdir("DAT/LSOEMIPART.LMT"));
    ASSERT_TRUE(QDir(u.dir()).rmdir("DAT/C64UX12H3D.EZG"));
    QFile::remove(u.dir() + "/DAT/T6WRSSISN.TSD");
    ASSERT_TRUE(QDir(u.dir()).mkpath("DAT/T6WRSSISN.TSD"));
    w.t.Neu();
    const Schreibfehler einheiten = w.t.speichern();
    ASSERT_EQ(einheiten.dateien.size(), 1);
    EXPECT_TRUE(einheiten.dateien[0].pfad.endsWith("DAT/T6WRSSISN.TSD"));
    EXPECT_TRUE(w.t.einheitWirdGeleert(200));
    ASSERT_TRUE(QDir(u.dir()).rmdir("DAT/T6WRSSISN.TSD"));
    EXPECT_TRUE(w.t.speichern().leer());
    EXPECT_EQ(u.lesen("DAT/T6WRSSISN.TSD"), AE_Einstellung::Ruecksetzsatz().satz().repeated(200));
}

TEST(Schlossdateien, TheCsvExportListsEveryLock)
{
    TestUmgebung u;
    Tabelle w(u);
    w.laden();
    w.grid.setText(1, Name, "Nordtor");
    w.grid.setText(1, SerienNr, "0B.4A.00.01");
    w.optionenSetzen(1, "X-X-X");
    w.grid.setCellPicture(1, Emi, Image9);
    w.grid.setText(1, Einheit, "STE");
    w.grid.setText(200, Name, "Letztes");
    w.grid.setCellPicture(200, Emi, Image10);
    const QByteArray csv = w.t.csv();
    const QList<QByteArray> zeilen = csv.split('\r');
    ASSERT_EQ(zeilen.size(), 202); // header, 200 locks, nothing after the last carriage return
    EXPECT_FALSE(csv.contains('\n'));
    EXPECT_EQ(zeilen[0], "T50;T51;-;T234;T235;T236;T237;T238;T239;EMI;ZEV;T226;T227;");
    EXPECT_EQ(zeilen[1], "Nordtor;0B.4A.00.01;;X; ;X; ;X;3;X;STE;");
    EXPECT_EQ(zeilen[2], ";;;X;X;X;X;X;3; ; - ;"); // a row as a missing lock list leaves it
    EXPECT_EQ(zeilen[200], "Letztes;;;X;X;X;X;X;3; ; - ;");
    EXPECT_EQ(zeilen[201], "");
}
