// The time-slot file and the two time-group files as the time switches read and write them,
// byte for byte, the group table behind the grids, and the time-switch export.
#include "common/GridModel.h"
#include "common/RecordFile.h"
#include "common/Zeitgruppen.h"
#include "support/Fakes.h"
#include "timeprog/Schaltuhrart.h"
#include "timeprog/Schaltuhrtabelle.h"

#include "Zeitprogrammtexte.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const QString Slotdatei = QStringLiteral("DAT/TX33Y98BSG9.TZG");
const QString Personen = QStringLiteral("DAT/TIMGRP33T7.PBG");
const QString Schloesser = QStringLiteral("DAT/TIMGRP44T8_S.SBS");

// The grids and the table of one time switch, set up and loaded as its window opens them.
struct Schaltuhr {
    Schaltuhr(TestUmgebung& u, const Schaltuhrart& art, Zeitgruppen& gruppen)
        : u(u), tabelle(art, slotGrid, gruppenGrid, info, gruppen, u.k->texte)
    {
        tabelle.gridsEinrichten();
    }
    void oeffnen()
    {
        tabelle.Gruppen_Laden(u.k->paths);
        tabelle.Schaltuhr_GridInit();
        tabelle.Zeitfenster_Laden(u.k->paths);
        if (tabelle.art().ersteGruppe > 1)
            tabelle.festeGruppenSetzen();
    }
    QStringList zeile(const GridModel& g, int r) const
    {
        QStringList l;
        for (int c = 1; c < g.cols(); ++c)
            l << g.text(r, c);
        return l;
    }
    TestUmgebung& u;
    GridModel slotGrid, gruppenGrid, info;
    Schaltuhrtabelle tabelle;
};

QByteArray slot(int tag, const QByteArray& von, const QByteArray& bis)
{
    return QByteArray(1, char(tag)) + von + bis;
}
const QByteArray Aus = slot(0, "00:00", "00:00");

// A program folder with the day texts of a German installation and a slot file of `datei`, and
// the person switch opened on it.
struct Slotumgebung : TestUmgebung {
    explicit Slotumgebung(const QByteArray& datei)
    {
        zeitprogrammTexte(*k);
        schreiben(Slotdatei, datei);
    }
};
struct Personenschaltuhr {
    explicit Personenschaltuhr(const QByteArray& datei) : u(datei) { p.oeffnen(); }
    Slotumgebung u;
    Zeitgruppen gruppen;
    Schaltuhr p{u, Schaltuhrart::Person, gruppen};
};

QByteArray pbGruppe(const QByteArray& nr, const QByteArray& name, const QByteArray& maske, const QByteArray& anzahl,
                    const QByteArray& id)
{
    return satz({{nr, 3}, {name, 40}, {maske, 10}, {anzahl, 3}, {id, 15}});
}
QByteArray sbGruppe(const QByteArray& nr, const QByteArray& name, const QByteArray& maske, const QByteArray& anzahl,
                    const QByteArray& id)
{
    return satz({{nr, 3}, {name, 40}, {maske, 5}, {anzahl, 3}, {id, 15}});
}
const QByteArray TimerA = QByteArray(3, '\0') + pbGruppe("", "Timer-A", "XXXXX-----", "5", "PB_2008TimA").mid(3);
const QByteArray TimerB = QByteArray(3, '\0') + pbGruppe("", "Timer-B", "-----XXXXX", "5", "PB_2008TimB").mid(3);

QString gefuellt(const char* text, int breite) { return QString::fromLatin1(text).leftJustified(breite, ' '); }

} // namespace

TEST(Schaltuhrdateien, NewInstallationShowsOffSlotsAndTheFixedGroupsAndSavesNamedRowsOnly)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    Zeitgruppen gruppen;
    Schaltuhr p(u, Schaltuhrart::Person, gruppen);
    p.oeffnen();

    EXPECT_EQ(u.lesen(Slotdatei), Aus.repeated(15));
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(p.zeile(p.slotGrid, r), (QStringList{"OFF", "00:00", "00:00"})) << r;
    EXPECT_EQ(p.zeile(p.gruppenGrid, 1), (QStringList{gefuellt("Timer-A", 40), "5  ", "XXXXX-----", gefuellt("PB_2008TimA", 15)}));
    EXPECT_EQ(p.zeile(p.gruppenGrid, 2), (QStringList{gefuellt("Timer-B", 40), "5  ", "-----XXXXX", gefuellt("PB_2008TimB", 15)}));
    for (int r = 3; r <= 7; ++r)
        EXPECT_EQ(p.zeile(p.gruppenGrid, r), QStringList(4, QString())) << r;
    EXPECT_FALSE(QFileInfo::exists(u.dir() + "/" + Personen));

    // Naming rows 3 and 4: name and identifier only; the rest stays as never filled.
    const QDateTime jetzt = u.clock.now();
    p.tabelle.nameUebernehmen(3, "Nord", jetzt);
    p.tabelle.nameUebernehmen(4, "  Süd", jetzt.addSecs(5));
    EXPECT_EQ(p.gruppenGrid.text(3, 4), "PB_826009689");
    EXPECT_EQ(p.gruppenGrid.text(4, 1), "  Süd");
    ASSERT_TRUE(p.tabelle.Zeitfenster_Speichern(u.k->paths));
    auto benannt = [](const QByteArray& name, const QByteArray& id) {
        return QByteArray(3, '\0') + name.leftJustified(40, ' ') + QByteArray(13, '\0') + id.leftJustified(15, ' ');
    };
    EXPECT_EQ(u.lesen(Personen), TimerA + TimerB + benannt("Nord", "PB_826009689") + benannt("S\xFC" "d", "PB_826009694") +
                                     QByteArray(4 * 71, '\0'));
    EXPECT_EQ(u.lesen(Slotdatei), Aus.repeated(15));
}

TEST(Schaltuhrdateien, EachSwitchWritesItsOwnSlotRecords)
{
    QByteArray vorher;
    for (int k = 1; k <= 15; ++k)
        vorher += slot(k % 11, QByteArray::number(k).rightJustified(2, '0') + ":00", QByteArray::number(k + 1).rightJustified(2, '0') + ":30");
    struct Fall {
        const Schaltuhrart* art;
        int erster;
        int anzahl;
    };
    for (const Fall& f : {Fall{&Schaltuhrart::Person, 1, 10}, Fall{&Schaltuhrart::Schloss, 11, 5}}) {
        TestUmgebung u;
        zeitprogrammTexte(*u.k);
        u.schreiben(Slotdatei, vorher + "rest"); // bytes after record 15 stay too
        Zeitgruppen gruppen;
        Schaltuhr s(u, *f.art, gruppen);
        s.oeffnen();
        for (int r = 1; r <= f.anzahl; ++r)
            EXPECT_EQ(s.zeile(s.slotGrid, r)[1], QString::number(f.erster + r - 1).rightJustified(2, '0') + ":00") << f.art->fenster;

        s.tabelle.tagWaehlen(1, 9);
        s.slotGrid.setText(1, 2, "07:15");
        s.slotGrid.setText(2, 3, "23:5"); // padded to five
        s.tabelle.tagWaehlen(3, 0);     // off: times "00:00"
        s.slotGrid.setText(3, 2, "06:00"); // times edited after the day went off are kept
        ASSERT_TRUE(s.tabelle.Zeitfenster_Speichern(u.k->paths)) << f.art->fenster;

        QByteArray nachher = vorher;
        const int o = (f.erster - 1) * 11;
        nachher.replace(o, 11, slot(9, "07:15", vorher.mid(o + 6, 5)));
        nachher.replace(o + 11, 11, vorher.mid(o + 11, 6) + "23:5 ");
        nachher.replace(o + 22, 11, slot(0, "06:00", "00:00"));
        EXPECT_EQ(u.lesen(Slotdatei), nachher + "rest") << f.art->fenster;
    }
}

TEST(Schaltuhrdateien, DayCodesAreKeptAsReadOrChosen)
{
    const QByteArray datei = slot(3, "08:00", "12:00") + slot(11, "09:00", "10:00") + slot(10, "01:00", "02:00") +
                             slot(12, "13:00", "14:00") + slot(5, "15:00", "16:00") + Aus.repeated(10);
    Personenschaltuhr person(datei);
    TestUmgebung& u = person.u;
    Schaltuhr& p = person.p;
    EXPECT_FALSE(p.tabelle.Zeitfenster_Laden(u.k->paths)); // the reading ended early
    EXPECT_EQ(p.zeile(p.slotGrid, 1), (QStringList{"Mittwoch", "08:00", "12:00"}));
    EXPECT_EQ(p.zeile(p.slotGrid, 2), (QStringList{"", "09:00", "10:00"})); // code 11: no text
    EXPECT_EQ(p.zeile(p.slotGrid, 3), (QStringList{"Montag - Sonntag", "01:00", "02:00"}));
    // Code 12 ends the reading: rows 4-10 keep the off slot of the set-up.
    EXPECT_EQ(p.zeile(p.slotGrid, 4), (QStringList{"OFF", "00:00", "00:00"}));
    EXPECT_EQ(p.zeile(p.slotGrid, 5), (QStringList{"OFF", "00:00", "00:00"}));
    EXPECT_EQ(p.tabelle.tagCode(2), 11);

    // Without day texts (no language file) every day cell reads alike; the codes still hold.
    TestUmgebung ohne;
    ohne.schreiben(Slotdatei, datei);
    Schaltuhr q(ohne, Schaltuhrart::Person, person.gruppen);
    q.oeffnen();
    ASSERT_TRUE(q.tabelle.Zeitfenster_Speichern(ohne.k->paths));
    EXPECT_EQ(ohne.lesen(Slotdatei), datei);
}

// The records from an unknown day code on are not shown, and a save keeps them as stored: only a
// row the operator changed is written from the grid.
TEST(Schaltuhrdateien, SlotsTheReadingCouldNotShowAreKeptUntilTheirRowChanges)
{
    const QByteArray datei = slot(3, "08:00", "12:00") + slot(200, "09:00", "10:00") + slot(5, "15:00", "16:00") +
                             slot(6, "07:00", "08:00") + Aus.repeated(6) + slot(99, "xx:xx", "yy:yy") + Aus.repeated(4);
    Personenschaltuhr person(datei);
    TestUmgebung& u = person.u;
    Schaltuhr& p = person.p;
    EXPECT_EQ(p.zeile(p.slotGrid, 3), (QStringList{"OFF", "00:00", "00:00"}));
    ASSERT_TRUE(p.tabelle.Zeitfenster_Speichern(u.k->paths));
    EXPECT_EQ(u.lesen(Slotdatei), datei);

    // Slot 3 given a day, slot 4's end typed: those two rows are the operator's now.
    p.tabelle.tagWaehlen(3, 1);
    p.tabelle.zeitEintragen(4, Schaltuhrtabelle::Bis, "09:00");
    ASSERT_TRUE(p.tabelle.Zeitfenster_Speichern(u.k->paths));
    QByteArray nachher = datei;
    nachher.replace(22, 22, slot(1, "00:00", "00:00") + slot(0, "00:00", "09:00"));
    EXPECT_EQ(u.lesen(Slotdatei), nachher);

    // The lock switch reads records 11-15: code 99 in record 11 ends its reading at once.
    Schaltuhr s(u, Schaltuhrart::Schloss, person.gruppen);
    s.oeffnen();
    EXPECT_FALSE(s.tabelle.Zeitfenster_Laden(u.k->paths));
    ASSERT_TRUE(s.tabelle.Zeitfenster_Speichern(u.k->paths));
    EXPECT_EQ(u.lesen(Slotdatei), nachher);
    // A file without an unknown day reads whole.
    u.schreiben(Slotdatei, Aus.repeated(15));
    EXPECT_TRUE(p.tabelle.Zeitfenster_Laden(u.k->paths));
    EXPECT_TRUE(s.tabelle.Zeitfenster_Laden(u.k->paths));
}

// Setting the row of an unknown day shows the rows after it that the reading can reach now, up to
// the next unknown day; what they show is what they store, and the rest stays kept.
TEST(Schaltuhrdateien, SettingTheRowOfAnUnknownDayShowsTheSlotsUpToTheNextOne)
{
    const QByteArray datei = slot(3, "08:00", "12:00") + slot(12, "09:00", "10:00") + slot(1, "06:00", "07:00") +
                             slot(13, "10:00", "11:00") + slot(5, "15:00", "16:00") + Aus.repeated(10);
    Personenschaltuhr s(datei);
    for (int r = 2; r <= 10; ++r)
        EXPECT_TRUE(s.p.tabelle.behalten(r)) << r;

    s.p.tabelle.tagWaehlen(2, 0);
    EXPECT_FALSE(s.p.tabelle.behalten(2));
    EXPECT_FALSE(s.p.tabelle.behalten(3));
    EXPECT_EQ(s.p.zeile(s.p.slotGrid, 3), (QStringList{"Montag", "06:00", "07:00"}));
    EXPECT_EQ(s.p.tabelle.tagCode(3), 1);
    EXPECT_TRUE(s.p.tabelle.behalten(4));
    EXPECT_EQ(s.p.zeile(s.p.slotGrid, 5), (QStringList{"OFF", "00:00", "00:00"}));
    QByteArray nachher = datei;
    nachher.replace(11, 11, Aus);
    ASSERT_TRUE(s.p.tabelle.Zeitfenster_Speichern(s.u.k->paths));
    EXPECT_EQ(s.u.lesen(Slotdatei), nachher);

    // A time entered in row 4 mends the second unknown day: rows 5 to 10 are shown.
    s.p.tabelle.zeitEintragen(4, Schaltuhrtabelle::Von, "10:00");
    EXPECT_EQ(s.p.zeile(s.p.slotGrid, 4), (QStringList{"OFF", "10:00", "00:00"}));
    EXPECT_EQ(s.p.zeile(s.p.slotGrid, 5), (QStringList{"Freitag", "15:00", "16:00"}));
    for (int r = 1; r <= 10; ++r)
        EXPECT_FALSE(s.p.tabelle.behalten(r)) << r;
    nachher.replace(33, 11, slot(0, "10:00", "00:00"));
    ASSERT_TRUE(s.p.tabelle.Zeitfenster_Speichern(s.u.k->paths));
    EXPECT_EQ(s.u.lesen(Slotdatei), nachher);
    EXPECT_TRUE(s.p.tabelle.Zeitfenster_Laden(s.u.k->paths));
}

// A slot file shorter than the switch's range: the records past its end show as off slots
// "00:00"-"00:00" and are stored so, whether the save writes them from the grid or keeps them
// behind a day the switch cannot show, and also once that day's row is set and they are shown.
TEST(Schaltuhrdateien, RecordsPastTheEndOfAShortFileAreOffSlotsShownAndStoredSo)
{
    const QStringList aus{"OFF", "00:00", "00:00"};
    const QByteArray montag = slot(1, "06:00", "07:00");
    {
        SCOPED_TRACE("person switch on a file of five records");
        Personenschaltuhr person(montag.repeated(5));
        for (int r = 6; r <= 10; ++r)
            EXPECT_EQ(person.p.zeile(person.p.slotGrid, r), aus) << r;
        ASSERT_TRUE(person.p.tabelle.Zeitfenster_Speichern(person.u.k->paths));
        EXPECT_EQ(person.u.lesen(Slotdatei), montag.repeated(5) + Aus.repeated(5));
    }
    SCOPED_TRACE("lock switch on a file of twelve records, record 11 with day code 200");
    const QByteArray unbekannt = slot(200, "09:00", "10:00");
    const QByteArray datei = Aus.repeated(10) + unbekannt + montag;
    Slotumgebung u(datei);
    Zeitgruppen gruppen;
    Schaltuhr s(u, Schaltuhrart::Schloss, gruppen);
    s.oeffnen();
    ASSERT_TRUE(s.tabelle.Zeitfenster_Speichern(u.k->paths));
    EXPECT_EQ(u.lesen(Slotdatei), datei + Aus.repeated(3));

    s.tabelle.tagWaehlen(1, 0);
    EXPECT_EQ(s.zeile(s.slotGrid, 2), (QStringList{"Montag", "06:00", "07:00"}));
    for (int r = 3; r <= 5; ++r)
        EXPECT_EQ(s.zeile(s.slotGrid, r), aus) << r;
    ASSERT_TRUE(s.tabelle.Zeitfenster_Speichern(u.k->paths));
    EXPECT_EQ(u.lesen(Slotdatei), Aus.repeated(11) + montag + Aus.repeated(3));
}

TEST(Schaltuhrdateien, GroupsAreReadIntoRowsAndTableAndWrittenAsTheTableHoldsThem)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    const QByteArray r1 = sbGruppe("1", "Nord", "XX---", "2", "PB_1000");
    const QByteArray r3 = sbGruppe("3", "Ost", "----X", "1", "PB_3000");
    const QByteArray datei = r1 + QByteArray(66, '\0') + r3 + QByteArray(66, ' ') + sbGruppe("5", "West", "X----", "1", "PB_5000") +
                             sbGruppe("6", "Nie", "XXXXX", "5", "PB_6000") + QByteArray(2 * 66, 'y') + "zz";
    u.schreiben(Schloesser, datei);
    Zeitgruppen gruppen;
    gruppen.SbGruppen[5] = QByteArray(66, 'm'); // never read from the file, written back as held
    Schaltuhr s(u, Schaltuhrart::Schloss, gruppen);
    s.oeffnen();
    EXPECT_EQ(s.zeile(s.gruppenGrid, 1), (QStringList{gefuellt("Nord", 40), "2  ", "XX---", gefuellt("PB_1000", 15)}));
    EXPECT_EQ(s.zeile(s.gruppenGrid, 2), QStringList(4, QString())); // zero bytes show empty
    EXPECT_EQ(s.zeile(s.gruppenGrid, 4), (QStringList{"", "", "     ", gefuellt("", 15)})); // blanks: name and count cleared
    EXPECT_EQ(gruppen.SbGruppen[0], r1);
    EXPECT_EQ(gruppen.SbGruppen[2], r3);
    EXPECT_EQ(s.tabelle.gruppenName(3), "Ost");
    EXPECT_EQ(s.tabelle.maske(3), "----X");

    ASSERT_TRUE(s.tabelle.Gruppen_Speichern(u.k->paths));
    EXPECT_EQ(u.lesen(Schloesser), datei.left(5 * 66) + QByteArray(66, 'm') + QByteArray(2 * 66, '\0') + "zz");
}

TEST(Schaltuhrdateien, WithTheGroupFileMissingTheTableHoldsWhatTheGridShows)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    Zeitgruppen gruppen;
    {
        // Named, then left without saving: the table keeps it for this run.
        Schaltuhr p(u, Schaltuhrart::Person, gruppen);
        p.oeffnen();
        p.tabelle.nameUebernehmen(3, "Verworfen", u.clock.now());
    }
    EXPECT_EQ(Field::text(gruppen.PbGruppen[2], 3, 40), "Verworfen");
    Schaltuhr p(u, Schaltuhrart::Person, gruppen);
    p.oeffnen();
    EXPECT_EQ(p.gruppenGrid.text(3, 1), "");
    ASSERT_TRUE(p.tabelle.Zeitfenster_Speichern(u.k->paths));
    EXPECT_EQ(u.lesen(Personen), TimerA + TimerB + QByteArray(6 * 71, '\0'));
}

TEST(Schaltuhrdateien, IdentifiersAreGivenOnceAndNeverTwice)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    Zeitgruppen gruppen;
    Schaltuhr s(u, Schaltuhrart::Schloss, gruppen);
    s.oeffnen();
    const QDateTime jetzt = u.clock.now();
    s.tabelle.nameUebernehmen(1, "Nord", jetzt);
    s.tabelle.nameUebernehmen(1, "Nordflügel", jetzt.addSecs(100)); // renamed: keeps its identifier
    EXPECT_EQ(s.gruppenGrid.text(1, 4), "PB_826009689");
    // Named within the same second as another group: the next free second.
    s.tabelle.nameUebernehmen(2, "Ost", jetzt);
    s.tabelle.nameUebernehmen(3, "Süd", jetzt);
    EXPECT_EQ(s.gruppenGrid.text(2, 4), "PB_826009690");
    EXPECT_EQ(s.gruppenGrid.text(3, 4), "PB_826009691");
    // A summer date counts wall-clock seconds.
    s.tabelle.nameUebernehmen(4, "West", QDateTime(QDate(2000, 7, 1), QTime(0, 0, 1)));
    EXPECT_EQ(s.gruppenGrid.text(4, 4), "PB_15724801");
    // An empty name for a group never named changes nothing: no identifier for it.
    s.tabelle.nameUebernehmen(5, "", jetzt);
    EXPECT_EQ(s.gruppenGrid.text(5, 4), "");
    EXPECT_EQ(gruppen.SbGruppen[4], QByteArray(SbGruppe::Laenge, '\0'));
    EXPECT_EQ(Field::raw(gruppen.SbGruppen[0], 3, 40), QByteArray("Nordfl\xFCgel").leftJustified(40, ' '));
}

TEST(Schaltuhrdateien, DeletingSortsTheOperatorsRowsAndRebuildsTheTable)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    Zeitgruppen gruppen;
    Schaltuhr p(u, Schaltuhrart::Person, gruppen);
    p.oeffnen();
    const char* namen[] = {"Beta", "", "alpha", "A", "Gamma"};
    for (int i = 0; i < 5; ++i)
        if (*namen[i])
            p.tabelle.nameUebernehmen(3 + i, namen[i], u.clock.now().addSecs(i));
    QVector<bool> wahl(10, false);
    wahl[1] = wahl[2] = wahl[3] = true;
    p.tabelle.slotsUebernehmen(3, wahl); // Beta: slotGrid 2-4
    p.tabelle.slotsUebernehmen(5, {true}); // alpha: slot 1
    gruppen.PbGruppen[7] = QByteArray(71, 'q');

    p.tabelle.loeschen(7); // Gamma
    // alpha (1) before A (empty count); empty rows last; the fixed rows stay.
    QStringList namenNachher;
    for (int r = 1; r <= 7; ++r)
        namenNachher << p.gruppenGrid.text(r, 1).trimmed() + "/" + p.gruppenGrid.text(r, 0);
    EXPECT_EQ(namenNachher, (QStringList{"Timer-A/1", "Timer-B/2", "A/3", "alpha/4", "Beta/5", "/6", "/7"}));
    EXPECT_EQ(gruppen.PbGruppen[0], pbGruppe("1", "Timer-A", "XXXXX-----", "5", "PB_2008TimA"));
    EXPECT_EQ(gruppen.PbGruppen[3], pbGruppe("4", "alpha", "X---------", "1", "PB_826009691"));
    EXPECT_EQ(gruppen.PbGruppen[4], pbGruppe("5", "Beta", "-XXX------", "3", "PB_826009689"));
    EXPECT_EQ(gruppen.PbGruppen[5], pbGruppe("6", "", "", "", ""));
    EXPECT_EQ(gruppen.PbGruppen[7], QByteArray(71, 'q')); // the eighth entry is not the window's

    // The lock switch sorts all its rows, by name alone.
    Schaltuhr s(u, Schaltuhrart::Schloss, gruppen);
    s.oeffnen();
    s.tabelle.nameUebernehmen(1, "Nord", u.clock.now());
    s.tabelle.nameUebernehmen(3, "Ost", u.clock.now());
    s.tabelle.loeschen(1);
    EXPECT_EQ(s.gruppenGrid.text(1, 1), "Ost");
    EXPECT_EQ(s.gruppenGrid.text(1, 4), "PB_826009690");
    for (int r = 2; r <= 5; ++r)
        EXPECT_EQ(s.gruppenGrid.text(r, 1), "") << r;
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(s.gruppenGrid.text(r, 0), QString::number(r));
    EXPECT_EQ(gruppen.SbGruppen[0], sbGruppe("1", "Ost", "", "", "PB_826009690"));
    EXPECT_EQ(gruppen.SbGruppen[4], sbGruppe("5", "", "", "", ""));
}

TEST(Schaltuhrdateien, SlotChoiceListAndInfo)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    u.schreiben(Slotdatei, slot(1, "08:00", "12:00") + Aus + slot(8, "13:00", "17:30") + Aus.repeated(7) +
                               slot(6, "10:00", "11:00") + Aus.repeated(4));
    Zeitgruppen gruppen;
    Schaltuhr p(u, Schaltuhrart::Person, gruppen);
    p.oeffnen();
    const QStringList liste = p.tabelle.zeitfensterliste();
    ASSERT_EQ(liste.size(), 10);
    // Each entry begins with the language's word for the number (text 354).
    EXPECT_EQ(liste[0], "T354" "1 :  Montag [ 08:00 - 12:00 ] ");
    EXPECT_EQ(liste[1], "T354" "2 :  OFF [ 00:00 - 00:00 ] ");
    EXPECT_TRUE(p.tabelle.slotAus(2));
    EXPECT_FALSE(p.tabelle.slotAus(3));

    p.tabelle.slotsUebernehmen(4, {true, false, true});
    EXPECT_EQ(p.zeile(p.gruppenGrid, 4).mid(1, 2), (QStringList{"2", "X-X-------"}));
    EXPECT_EQ(gruppen.PbGruppen[3], QByteArray("4  ") + QByteArray(40, ' ') + "X-X-------2  " + QByteArray(15, '\0'));
    EXPECT_EQ(p.tabelle.infoFuellen(4), 2);
    EXPECT_EQ(p.zeile(p.info, 2), (QStringList{"Montag - Freitag", "13:00", "17:30"}));
    EXPECT_EQ(p.info.text(2, 0), "3");
    EXPECT_EQ(p.tabelle.infoFuellen(1), 5); // Timer-A
    EXPECT_EQ(p.info.text(5, 0), "5");
    EXPECT_EQ(p.tabelle.infoFuellen(3), 0);
    EXPECT_EQ(p.info.text(1, 1), "");

    Schaltuhr s(u, Schaltuhrart::Schloss, gruppen);
    s.oeffnen();
    EXPECT_EQ(s.tabelle.zeitfensterliste().size(), 5);
    // A language file that ends before text 354: the built-in "Num.".
    u.k->texte.text[354].clear();
    EXPECT_EQ(s.tabelle.zeitfensterliste()[0], "Num.1 :  Samstag [ 10:00 - 11:00 ] ");
    s.tabelle.slotsUebernehmen(2, {false, false, false, false, true});
    EXPECT_EQ(gruppen.SbGruppen[1].mid(43, 8), "----X1  ");
}

TEST(Schaltuhrdateien, CsvOfANewInstallation)
{
    TestUmgebung u;
    zeitprogrammTexte(*u.k);
    Zeitgruppen gruppen;
    Schaltuhr p(u, Schaltuhrart::Person, gruppen);
    p.oeffnen();
    const QByteArray kopf = "T92;T93;T94;\r";
    const QByteArray aus = "OFF;00:00;00:00;\r";
    const QByteArray a = gefuellt("Timer-A", 40).toLatin1();
    const QByteArray b = gefuellt("Timer-B", 40).toLatin1();
    QByteArray erwartet = kopf + aus.repeated(10) + "\r\r\r\r" + "T245;T259;\r" + a + ";5  ;\r" + b + ";5  ;\r" +
                          QByteArray(";;\r").repeated(5) + "\r\r";
    erwartet += "\r\r" + a + ";\r" + kopf + aus.repeated(5);
    erwartet += "\r\r" + b + ";\r" + kopf + aus.repeated(5);
    erwartet += QByteArray("\r\r;\r").repeated(5);
    EXPECT_EQ(p.tabelle.csv(), erwartet);

    // The lock switch: five slotGrid, five groups; a count above the slotGrid in the group gives empty lines.
    Schaltuhr s(u, Schaltuhrart::Schloss, gruppen);
    s.oeffnen();
    s.tabelle.nameUebernehmen(2, "Tor", u.clock.now());
    s.tabelle.slotsUebernehmen(2, {false, true});
    s.gruppenGrid.setText(2, 2, "3");
    erwartet = kopf + aus.repeated(5) + "\r\r\r\r" + "T245;T259;\r;;\rTor;3;\r" + QByteArray(";;\r").repeated(3) + "\r\r";
    erwartet += "\r\r;\r" + QByteArray("\r\rTor;\r") + kopf + aus + ";;;\r;;;\r" + QByteArray("\r\r;\r").repeated(3);
    EXPECT_EQ(s.tabelle.csv(), erwartet);
}
