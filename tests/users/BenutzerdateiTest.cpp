// The user file and the user grid: records byte for byte, the reader's rules for marks, groups
// and pictures, the save test, and what a save keeps.
#include "common/GridModel.h"
#include "common/Zeitgruppen.h"
#include "support/Fakes.h"
#include "users/Benutzerbearbeitung.h"
#include "users/Benutzerdatei.h"
#include "users/Benutzerraster.h"
#include "users/Benutzersatz.h"
#include "users/Benutzerspalten.h"
#include "users/Schlosslistendatei.h"

#include "Benutzertexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Benutzerspalten;

namespace {

const QString Datei = QStringLiteral("DAT/BX10X52WUJ9.UZG");

struct Raster {
    explicit Raster(TestUmgebung& u) : u(u)
    {
        benutzerTexte(*u.k);
        Benutzerraster::einrichten(m, u.k->texte);
    }
    void schloesserLaden()
    {
        Schlosslistendatei liste(u.k->paths);
        Benutzerraster::Schlossnamen_Laden(m, liste);
    }
    bool laden() { return Benutzerdatei::Benutzer_Laden(u.k->paths, m, pb); }
    bool speichern(QString* fehler = nullptr) { return Benutzerdatei::schreiben(u.k->paths, m, pb, fehler); }
    QByteArray satz(int slot) { return u.lesen(Datei).mid((slot - 1) * 419, 419); }

    TestUmgebung& u;
    GridModel m;
    Zeitgruppen::Tabelle pb = Zeitgruppen::leer(PbGruppe::Laenge);
};

// The record of a slot nobody uses.
QByteArray leererSatz(const QByteArray& gruppe = "-")
{
    return QByteArray(16, ' ') + feld(gruppe, 15) + QByteArray(4 + 10 + 16 + 41 + 93, ' ') + "--" + QByteArray(21, ' ') +
           QByteArray(200, '-') + ' ';
}

} // namespace

TEST(Benutzerdatei, AnEmptyGridWrites250BlankRecords)
{
    TestUmgebung u;
    Raster r(u);
    ASSERT_TRUE(r.speichern());
    const QByteArray datei = u.lesen(Datei);
    ASSERT_EQ(datei.size(), 104750);
    for (int slot = 1; slot <= 250; ++slot)
        ASSERT_EQ(r.satz(slot), leererSatz()) << slot;
}

TEST(Benutzerdatei, ARecordByteForByteAndBackAgain)
{
    TestUmgebung u;
    u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}, {2, "Lager"}, {3, "Buero"}, {5, "Keller"}}));
    u.schreiben("DAT/TIMGRP33T7.PBG", pbGruppe(1, "Timer-A", "PB_2008TimA") + pbGruppe(2, "Timer-B", "PB_2008TimB") +
                                          pbGruppe(3, "Nacht", "PB_812345678"));
    Raster r(u);
    r.schloesserLaden();
    Benutzerraster::PbGruppen_Laden(u.k->paths, r.pb);

    GridModel& m = r.m;
    const int z = 3; // slot 2
    m.setText(z, Name, "Anna");
    m.setText(z, Gruppe, Benutzerraster::Gruppenname(r.pb[2]));
    m.setText(z, Status, "1/2");
    m.setText(z, Code, "12AB56");
    m.setText(z, Bezeichnung, "Slot_Nr: 007");
    m.setText(z, Schluessel, "12 : 0 : 255 : 7 ");
    m.setText(z, Daten, "1 : 2 : 3 : 4 : 5 : 6 : 7 : 8 : 9 : 10 : 11 : 12 : 13 : 14 : 15 : 16 ");
    m.setCellPicture(z, Finger, BildPremium);
    m.setText(z, FsId, "PR826012345");
    m.setText(z, spalteVon(1), "X");
    m.setCellForeColor(z, spalteVon(1), Gruen);
    m.setText(z, spalteVon(2), "F");
    m.setCellForeColor(z, spalteVon(2), Grau);
    m.setText(z, spalteVon(3), "F"); // not grey: no access
    m.setCellForeColor(z, spalteVon(3), Gruen);
    m.setText(z, spalteVon(4), "X"); // lock 4 has no name, the mark is still written
    m.setText(z, spalteVon(5), " ");
    m.setText(2, Name, "Bert");
    ASSERT_TRUE(r.speichern());

    const QByteArray erwartet = feld("Anna", 16, '\0') + feld("PB_812345678", 15) + feld("1/2", 4) + feld("12AB56", 10) +
                                feld("Slot_Nr: 007", 16, '\0') + feld("12 : 0 : 255 : 7", 41, '\0') +
                                feld("1 : 2 : 3 : 4 : 5 : 6 : 7 : 8 : 9 : 10 : 11 : 12 : 13 : 14 : 15 : 16", 93, '\0') +
                                "FS" + feld("PR826012345", 20, '\0') + ' ' + "XF-X" + QByteArray(196, '-') + ' ';
    EXPECT_EQ(r.satz(2), erwartet);
    EXPECT_EQ(r.satz(1).left(16), feld("Bert", 16, '\0'));

    // Read back into a fresh grid: the same cells; lock 4's mark is not shown (no name) but kept,
    // so the next save writes the same record.
    Raster neu(u);
    neu.schloesserLaden();
    Benutzerraster::PbGruppen_Laden(u.k->paths, neu.pb);
    ASSERT_TRUE(neu.laden());
    GridModel& n = neu.m;
    EXPECT_EQ(n.text(z, Name), "Anna");
    EXPECT_EQ(n.text(z, Gruppe), Benutzerraster::Gruppenname(r.pb[2]));
    EXPECT_EQ(n.text(z, Gruppe).size(), 40);
    EXPECT_EQ(n.text(z, Schluessel), "12 : 0 : 255 : 7");
    EXPECT_EQ(n.text(z, FsId), "PR826012345");
    EXPECT_EQ(n.cellPicture(z, Finger), BildPremium);
    EXPECT_EQ(n.text(z, spalteVon(1)), "X");
    EXPECT_EQ(n.cellForeColor(z, spalteVon(1)), Gruen);
    EXPECT_EQ(n.cellFontSize(z, spalteVon(1)), 16);
    EXPECT_EQ(n.text(z, spalteVon(2)), "F");
    EXPECT_EQ(n.cellForeColor(z, spalteVon(2)), Grau);
    EXPECT_EQ(n.text(z, spalteVon(3)), "");
    EXPECT_EQ(n.cellForeColor(z, spalteVon(3)), Weiss);
    EXPECT_EQ(n.cellFontSize(z, spalteVon(3)), 8);
    EXPECT_EQ(n.text(z, spalteVon(4)), "");
    EXPECT_EQ(n.cellPicture(4, Finger), KeinBild); // an unnamed slot gets no picture
    QFile::remove(u.dir() + "/" + Datei);
    ASSERT_TRUE(neu.speichern());
    EXPECT_EQ(neu.satz(2), erwartet);
}

TEST(Benutzerdatei, WhatTheGridCannotShowIsWrittenBackAsStored)
{
    // Anna holds the group "Nacht" and marks for locks 1 to 5, of which only 1 to 3 have a name -
    // or none has, the lock list being missing or unreadable; the group file holds "Nacht", or is
    // missing or unreadable, or "Nacht" was deleted from it. What the grid cannot show (the marks
    // of unnamed locks, a group it does not know) is kept: saved unchanged, her record stays the
    // same byte for byte, and no lock loses her.
    enum class Zustand { Da, Fehlt, Unlesbar, Geloescht };
    const QByteArray satz = feld("Anna", 16, '\0') + feld("PB_812345678", 15) + feld("1", 4) +
                            QByteArray(10 + 16 + 41 + 93, ' ') + "--" + QByteArray(21, ' ') + feld("XF-XF", 200, '-') + ' ';
    const QByteArray fest = pbGruppe(1, "Timer-A", "PB_2008TimA") + pbGruppe(2, "Timer-B", "PB_2008TimB");
    for (Zustand liste : {Zustand::Da, Zustand::Fehlt, Zustand::Unlesbar}) {
        for (Zustand gruppen : {Zustand::Da, Zustand::Fehlt, Zustand::Unlesbar, Zustand::Geloescht}) {
            SCOPED_TRACE(testing::Message() << "lock list " << int(liste) << ", group file " << int(gruppen));
            TestUmgebung u;
            u.schreiben(Datei, satz);
            if (liste == Zustand::Da)
                u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}, {2, "Lager"}, {3, "Hof"}}));
            if (liste == Zustand::Unlesbar) {
                ASSERT_TRUE(u.unlesbar("DAT/C64UX12H3D.EZG"));
            }
            if (gruppen == Zustand::Da)
                u.schreiben("DAT/TIMGRP33T7.PBG", fest + pbGruppe(3, "Nacht", "PB_812345678"));
            if (gruppen == Zustand::Geloescht)
                u.schreiben("DAT/TIMGRP33T7.PBG", fest + pbGruppe(3, "", ""));
            if (gruppen == Zustand::Unlesbar) {
                ASSERT_TRUE(u.unlesbar("DAT/TIMGRP33T7.PBG"));
            }
            Raster r(u);
            r.schloesserLaden();
            Benutzerraster::PbGruppen_Laden(u.k->paths, r.pb);
            ASSERT_TRUE(r.laden());

            EXPECT_EQ(r.m.text(2, spalteVon(1)), liste == Zustand::Da ? "X" : "");
            EXPECT_EQ(r.m.text(2, spalteVon(4)), "");
            EXPECT_EQ(r.m.text(2, Gruppe).trimmed(), gruppen == Zustand::Da ? "Nacht" : "-");
            ASSERT_TRUE(r.speichern());
            EXPECT_EQ(r.satz(1), satz);
        }
    }
}

TEST(Benutzerdatei, TheOperatorsChangesReplaceWhatWasKept)
{
    // Locks 1 to 3 named, 4 and 5 not, no group file: every user keeps "X" for lock 4 and "F" for
    // lock 5 unseen, and the group "PB_812345678". What the operator changes counts instead: a
    // group chosen (" - " too), an Enter over a selection that reaches the unnamed columns, a
    // cell emptied, a user deleted. What he leaves moves with its user when the rows are sorted.
    TestUmgebung u;
    u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}, {2, "Lager"}, {3, "Hof"}}));
    auto satz = [](const QByteArray& name, const QByteArray& gruppe, const QByteArray& zutritt) {
        return feld(name, 16, '\0') + feld(gruppe, 15) + feld("1", 4) + QByteArray(10 + 16 + 41 + 93, ' ') + "--" +
               QByteArray(21, ' ') + feld(zutritt, 200, '-') + ' ';
    };
    const QByteArray kennung = "PB_812345678";
    u.schreiben(Datei, satz("Carl", kennung, "XF-XF") + satz("Bert", kennung, "XF-XF") + satz("Anna", kennung, "XF-XF"));
    Raster r(u);
    r.schloesserLaden();
    ASSERT_TRUE(r.laden());
    GridModel& m = r.m;

    m.setText(4, Gruppe, " - "); // Anna: no group, chosen
    for (int i = 0; i < 2; ++i) { // Anna: Enter twice over locks 3 to 5: "X", then nothing
        m.setCurrent(4, spalteVon(3));
        m.setSelectionEnd(4, spalteVon(5));
        Benutzerbearbeitung::Zutritt_Umschalten(m);
    }
    m.setCurrent(3, spalteVon(5)); // Bert: lock 5's cell emptied
    Benutzerbearbeitung::Zellen_Leeren(m);
    m.setCurrent(2, Name); // Carl deleted; the users sorted
    Benutzerbearbeitung::Zeilen_Loeschen(m);
    ASSERT_EQ(m.text(2, Name), "Anna");
    ASSERT_EQ(m.text(3, Name), "Bert");

    ASSERT_TRUE(r.speichern());
    EXPECT_EQ(r.satz(1), satz("Anna", "-", "XF---"));
    EXPECT_EQ(r.satz(2), satz("Bert", kennung, "XF-X-"));
    EXPECT_EQ(r.satz(3), leererSatz());
}

TEST(Benutzerdatei, GroupsPicturesAndShortFiles)
{
    TestUmgebung u;
    u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}}));
    u.schreiben("DAT/TIMGRP33T7.PBG", pbGruppe(1, "Timer-A", "PB_2008TimA") + pbGruppe(2, "Timer-B", "PB_2008TimB") +
                                          pbGruppe(3, "Doppelt", "PB_1") + pbGruppe(4, "Doppelt", "PB_2") +
                                          pbGruppe(5, "", "PB_3"));
    // Three records: a group that is gone, "FS" without FsId, "NO" with one, and a digit FsId.
    auto satz = [](const QByteArray& name, const QByteArray& gruppe, const QByteArray& marker, const QByteArray& fsId) {
        return feld(name, 16, '\0') + feld(gruppe, 15) + QByteArray(4 + 10 + 16 + 41 + 93, ' ') + marker +
               feld(fsId, 21) + "X" + QByteArray(199, '-') + ' ';
    };
    u.schreiben(Datei, satz("A", "PB_999", "FS", "") + satz("B", "PB_2", "NO", "123") + satz("C", "-", "FS", "456"));
    Raster r(u);
    r.schloesserLaden();
    Benutzerraster::PbGruppen_Laden(u.k->paths, r.pb);
    r.m.setText(10, Name, "vorher"); // slot 9 lies past the file's end: read as an empty slot
    ASSERT_TRUE(r.laden());

    EXPECT_EQ(r.m.text(2, Gruppe), "-");
    EXPECT_EQ(r.m.text(3, Gruppe).trimmed(), "Doppelt");
    EXPECT_EQ(r.m.cellPicture(2, Finger), BildLeer);
    EXPECT_EQ(r.m.cellPicture(3, Finger), BildNO);
    EXPECT_EQ(r.m.cellPicture(4, Finger), BildFinger);
    EXPECT_EQ(r.m.text(10, Name), "");
    EXPECT_EQ(r.m.text(10, Gruppe), "-");

    // On saving, groups go by name: both "Doppelt" users get the lower group; an empty group cell
    // takes the first group without a name.
    r.m.setText(2, Gruppe, "");
    ASSERT_TRUE(r.speichern());
    EXPECT_EQ(r.satz(1).mid(16, 15), feld("PB_3", 15));
    EXPECT_EQ(r.satz(1).mid(195, 2), "--");
    EXPECT_EQ(r.satz(2).mid(16, 15), feld("PB_1", 15));
    EXPECT_EQ(r.satz(2).mid(195, 2), "NO");
    EXPECT_EQ(r.satz(3).mid(16, 15), feld("-", 15));
    EXPECT_EQ(r.satz(3).mid(195, 2), "FS");
}

TEST(Benutzerdatei, TheSaveTestNamesTheFirstGap)
{
    TestUmgebung u;
    Raster r(u);
    EXPECT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 0);
    r.m.setText(2, Name, "A");
    r.m.setText(3, Name, "B");
    r.m.setText(5, Name, "D");
    EXPECT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 3);
    r.m.setText(4, Name, "C");
    EXPECT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 0);
    r.m.setText(6, Schluessel, "1 : 2 : 3 : 4 ");
    EXPECT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 5);
    // Slot 250 is looked at only as the successor of slot 249.
    r.m.setText(6, Schluessel, "");
    r.m.setText(251, Schluessel, "1 : 2 : 3 : 4 ");
    EXPECT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 0);
}

TEST(Benutzerdatei, TheRefusalSaysTheRuleTheSlotBreaksAndTheWayOut)
{
    TestUmgebung u;
    Raster r(u);
    // An empty slot before a named user: the gap, which the sort closes.
    r.m.setText(2, Name, "A");
    r.m.setText(4, Name, "C");
    ASSERT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 2);
    EXPECT_EQ(Benutzerdatei::Lueckentext(r.m, 2, u.k->texte), "T163\n\rT141\n\r [T54 - T162 2]\n\rT317");
    // A key without a name stays a fault wherever the sort moves it: the rule for the key.
    r.m.setText(3, Schluessel, "1 : 2 : 3 : 4 ");
    ASSERT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 2);
    EXPECT_EQ(Benutzerdatei::Lueckentext(r.m, 2, u.k->texte), "T163\n\rT141\n\r [T54 - T162 2]\n\rT318");
    r.m.setText(3, Name, "B");
    r.m.setText(5, Schluessel, "#1-ID#1:2:3:4:5:6:7:8:9:10");
    ASSERT_EQ(Benutzerdatei::Luecke_Suchen(r.m), 4);
    EXPECT_EQ(Benutzerdatei::Lueckentext(r.m, 4, u.k->texte), "T163\n\rT141\n\r [T54 - T162 4]\n\rT318");
}

TEST(Benutzerdatei, ASaveKeepsRecordsBeyond250AndReportsAFileItCannotReplace)
{
    TestUmgebung u;
    const QByteArray jenseits = QByteArray(419, 'Z');
    u.schreiben(Datei, QByteArray(250 * 419, ' ') + jenseits);
    Raster r(u);
    r.m.setText(2, Name, "Neu");
    ASSERT_TRUE(r.speichern());
    EXPECT_EQ(u.lesen(Datei).size(), 251 * 419);
    EXPECT_EQ(u.lesen(Datei).mid(250 * 419), jenseits);


    // A folder standing where the file should be: nothing can be read, nothing is replaced.
    QFile::remove(u.dir() + "/" + Datei);
    ASSERT_TRUE(QDir(u.dir()).mkpath(Datei));
    QString fehler;
    EXPECT_FALSE(r.speichern(&fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(QFileInfo(u.dir() + "/" + Datei).isDir());
}

TEST(Benutzerdatei, NamesFromTheFileAreShownAndSavedAsStored)
{
    // The name filter is for typing: a stored "Meier-Ost" stays "Meier-Ost" on the screen and in
    // the next save (the locks know the user by it).
    TestUmgebung u;
    const QByteArray satz = feld("Meier-Ost", 16, '\0') + leererSatz().mid(16);
    u.schreiben(Datei, satz);
    Raster r(u);
    ASSERT_TRUE(r.laden());
    EXPECT_EQ(r.m.text(2, Name), "Meier-Ost");
    ASSERT_TRUE(r.speichern());
    EXPECT_EQ(r.satz(1), satz);
}
