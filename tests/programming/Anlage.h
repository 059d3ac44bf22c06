#pragma once

// An installation's data files for the data-set tests, written as the editor windows write them:
// the lock table's grid and its savers, the two time switches and the two calendars through their
// tables, the user grid through the user file's writer, the fingerprint store and the unit
// settings through their files' writers. A test fills what it needs and saves it; files it does
// not save stay missing.

#include "common/AE_Einstellung.h"
#include "common/CodePage.h"
#include "common/GridModel.h"
#include "common/RecordFile.h"
#include "common/Satzbereich.h"
#include "common/Zeitgruppen.h"
#include "locks/AE_Datei.h"
#include "locks/SchlossGitter.h"
#include "locks/Schlosslistendateien.h"
#include "locks/Schreibfehler.h"
#include "locks/Tuereinstellung.h"
#include "locks/Zeitgruppenzuordnung.h"
#include "programming/Datensatzaufbau.h"
#include "programming/Schlosszeile.h"
#include "support/Fakes.h"
#include "timeprog/Kalendertabelle.h"
#include "timeprog/Schaltuhrart.h"
#include "timeprog/Schaltuhrtabelle.h"
#include "timeprog/Zeitprogrammtexte.h"
#include "users/Benutzerdatei.h"
#include "users/Benutzerspalten.h"
#include "users/FsTemplatedatei.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

struct Anlage {
    explicit Anlage(TestUmgebung& umgebung) : u(umgebung)
    {
        zeitprogrammTexte(*u.k);
        person.gridsEinrichten();
        person.Schaltuhr_GridInit();
        person.festeGruppenSetzen();
        schloss.gridsEinrichten();
        schloss.Schaltuhr_GridInit();
        einzel.einrichten();
        perm.einrichten();
        schlossGitter.setSize(SchlossGitter::Zeilen, SchlossGitter::Spalten);
        benutzerGitter.setSize(Benutzerspalten::Zeilen, Benutzerspalten::Spalten);
    }

    const AppPaths& paths() const { return u.k->paths; }

    // --- The time switches: slot k of the person switch (1 to 10) or of the lock switch (1 to 5).
    void personSlot(int k, int tag, const QString& von, const QString& bis) { slot(person, personSlots, k, tag, von, bis); }
    void schlossSlot(int k, int tag, const QString& von, const QString& bis) { slot(schloss, schlossSlots, k, tag, von, bis); }
    // A group in row `zeile` with its nummern; the group's name cell as the lock and user grids show it.
    QString personGruppe(int zeile, const QString& name, const QList<int>& nummern)
    {
        return gruppe(person, zeile, name, nummern, 10, gruppen.PbGruppen, zeile);
    }
    QString schlossGruppe(int zeile, const QString& name, const QList<int>& nummern)
    {
        return gruppe(schloss, zeile, name, nummern, 5, gruppen.SbGruppen, 100 + zeile);
    }
    void zeitschalterSpeichern()
    {
        ASSERT_TRUE(person.Zeitfenster_Speichern(paths()));
        ASSERT_TRUE(schloss.Zeitfenster_Speichern(paths()));
    }

    // --- The calendars: row 1 to 20 of the single or the permanent calendar.
    void einzelFeiertag(int zeile, const QDate& von, const QDate& bis)
    {
        einzel.datumEintragen(zeile, Kalendertabelle::Von, von);
        einzel.datumEintragen(zeile, Kalendertabelle::Bis, bis);
    }
    void permFeiertag(int zeile, const QDate& von, const QDate& bis)
    {
        perm.datumEintragen(zeile, Kalendertabelle::Von, von);
        perm.datumEintragen(zeile, Kalendertabelle::Bis, bis);
    }
    void kalenderSpeichern()
    {
        ASSERT_TRUE(einzel.speichern(paths()));
        ASSERT_TRUE(perm.speichern(paths()));
    }

    // --- The lock table: lock `nr` with its serial ("01.20.00.10"), options 1 to 5 ("X" on),
    // priority, EMI ('X' on, 'Y' off, ' ' not available) and lock time group (its name cell).
    void schlossEintragen(int nr, const QString& name, const QString& serie, const QString& optionen = "XXXXX",
                          const QString& prio = "3", char emi = ' ', const QString& gruppe = "-")
    {
        using namespace SchlossGitter;
        GridModel& g = schlossGitter;
        g.setText(nr, Name, name);
        g.setText(nr, SerienNr, serie);
        for (int i = 0; i < 5; ++i)
            g.setCellPicture(nr, Opt1 + i, i < optionen.size() && optionen[i] == QLatin1Char('X') ? Image9 : Image10);
        g.setText(nr, Prioritaet, prio);
        g.setCellPicture(nr, Emi, emi == 'X' ? Image9 : emi == 'Y' ? Image10 : Image11);
        g.setText(nr, Zeitgruppe, gruppe);
    }
    void schloesserSpeichern()
    {
        Schreibfehler f;
        Schlosslistendateien dateien(schlossGitter, paths(), u.k->texte);
        dateien.Tuereinstellung_speichern(f);
        dateien.Prioritaet_speichern(f);
        dateien.EmiFlags_speichern(f);
        Zeitgruppenzuordnung(schlossGitter, paths(), gruppen).SbZuordnung_speichern(f);
        ASSERT_TRUE(f.leer());
    }
    // The lock's row as the transfer list fills it from the lock list.
    Schlosszeile zeile(int nr) const
    {
        RecordFile datei(Tuereinstellung::Laenge);
        datei.load(paths().datFile(QString::fromLatin1(Tuereinstellung::Dateiname)));
        return Schlosszeile::ausSatz(quint16(nr), datei.record(nr));
    }

    // --- The user window: slot 1 to 250.
    struct Benutzer {
        QString name;
        QString gruppe = "-";    // a group's name cell (personGruppe) or "-"
        QString status = "1";
        QString code;
        QString ekeyId;
        QString ekeyDaten;
        QMap<int, char> zutritt; // lock -> 'X' or 'F'
        // An enrolled finger: its slot in the template file, identifier and template text.
        int fsSlot = 0;
        QByteArray fsId;
        bool premium = false;
        QByteArray vorlage;
        bool vorlageSpeichern = true;
    };
    void benutzer(int slot, const Benutzer& b)
    {
        using namespace Benutzerspalten;
        GridModel& m = benutzerGitter;
        const int r = slot + 1;
        m.setText(r, Name, b.name);
        m.setText(r, Gruppe, b.gruppe);
        m.setText(r, Status, b.status);
        m.setText(r, Code, b.code);
        m.setText(r, Schluessel, b.ekeyId);
        m.setText(r, Daten, b.ekeyDaten);
        for (auto it = b.zutritt.begin(); it != b.zutritt.end(); ++it) {
            m.setText(r, spalteVon(it.key()), QString(QLatin1Char(it.value())));
            m.setCellForeColor(r, spalteVon(it.key()), it.value() == 'F' ? Grau : Gruen);
        }
        if (b.fsSlot) {
            m.setText(r, Bezeichnung, QStringLiteral("Slot_Nr: %1").arg(b.fsSlot, 3, 10, QLatin1Char('0')));
            m.setText(r, FsId, QString::fromLatin1((b.premium ? "PR" : "") + b.fsId));
            m.setCellPicture(r, Finger, b.premium ? BildPremium : BildFinger);
            if (b.vorlageSpeichern) {
                ASSERT_TRUE(FsTemplatedatei::schreiben(paths(), b.fsSlot,
                                                       FsTemplatedatei::satz(r, b.fsId, QString::fromLatin1(b.vorlage))));
            }
        } else {
            m.setCellPicture(r, Finger, BildLeer);
        }
    }
    void benutzerSpeichern() { ASSERT_TRUE(Benutzerdatei::schreiben(paths(), benutzerGitter, gruppen.PbGruppen)); }

    // --- The unit settings of lock `nr`: unit 1 to 5 with its name and serial parts.
    void einheit(int nr, int einheit, const QByteArray& name, const QList<QByteArray>& sn)
    {
        if (!ae.contains(nr))
            ae[nr] = AE_Einstellung::Ruecksetzsatz();
        AE_Einstellung& s = ae[nr];
        s.setEinheitWert(einheit - 1, AE_Einstellung::E_Name, name);
        const AE_Einstellung::Feld teile[] = {AE_Einstellung::SN1, AE_Einstellung::SN2, AE_Einstellung::SN3,
                                              AE_Einstellung::SN4};
        for (int i = 0; i < 4; ++i)
            s.setEinheitWert(einheit - 1, teile[i], sn.value(i));
        ASSERT_TRUE(AE_Datei::schreiben(paths(), nr, s));
    }

    // --- The data files of another installation, copied.
    void datVon(const Anlage& andere)
    {
        const QDir von(andere.paths().datDir());
        for (const QString& name : von.entryList(QDir::Files)) {
            QFile::remove(paths().datDir() + "/" + name);
            ASSERT_TRUE(QFile::copy(von.filePath(name), paths().datDir() + "/" + name));
        }
    }

    // --- Files written by hand: records of a record file, and a file that exists but cannot be read.
    void saetzeSchreiben(const char* datei, int laenge, int erster, const QList<QByteArray>& saetze)
    {
        ASSERT_TRUE(Satzbereich::schreiben(paths().datFile(QString::fromLatin1(datei)), laenge, erster, saetze));
    }
    void unlesbar(const QString& datei) { ASSERT_TRUE(u.unlesbar(QStringLiteral("DAT/") + datei)); }

    Datensatz laden(int nr, Datensatz::Form form = Datensatz::Form::Einzeln) const
    {
        return PrgDaten_laden(zeile(nr), form, paths(), u.k->clock, u.k->texte);
    }
    Datensatz laden(const Schlosszeile& z, Datensatz::Form form = Datensatz::Form::Einzeln) const
    {
        return PrgDaten_laden(z, form, paths(), u.k->clock, u.k->texte);
    }

    TestUmgebung& u;
    Zeitgruppen gruppen;
    GridModel personSlots, personGruppen, personInfo, schlossSlots, schlossGruppen, schlossInfo;
    Schaltuhrtabelle person{Schaltuhrart::Person, personSlots, personGruppen, personInfo, gruppen, u.k->texte};
    Schaltuhrtabelle schloss{Schaltuhrart::Schloss, schlossSlots, schlossGruppen, schlossInfo, gruppen, u.k->texte};
    GridModel einzelGitter, permGitter;
    Kalendertabelle einzel{einzelGitter, Kalendertabelle::Art::Einzel, u.k->texte};
    Kalendertabelle perm{permGitter, Kalendertabelle::Art::Perm, u.k->texte};
    GridModel schlossGitter;
    GridModel benutzerGitter;
    QMap<int, AE_Einstellung> ae;

private:
    static void slot(Schaltuhrtabelle& t, GridModel& g, int k, int tag, const QString& von, const QString& bis)
    {
        t.tagWaehlen(k, tag);
        g.setText(k, Schaltuhrtabelle::Von, von);
        g.setText(k, Schaltuhrtabelle::Bis, bis);
    }
    // The group's identifier counts the seconds of the clock plus `sekunden`.
    QString gruppe(Schaltuhrtabelle& t, int zeile, const QString& name, const QList<int>& nummern, int anzahl,
                   const Zeitgruppen::Tabelle& tabelle, int sekunden)
    {
        t.nameUebernehmen(zeile, name, u.k->clock.now().addSecs(sekunden));
        QVector<bool> wahl(anzahl, false);
        for (int k : nummern)
            wahl[k - 1] = true;
        t.slotsUebernehmen(zeile, wahl);
        return CodePage::fromCp1252(Field::raw(tabelle[size_t(zeile - 1)], GruppenLayout::Name, GruppenLayout::Name_Breite));
    }
};
