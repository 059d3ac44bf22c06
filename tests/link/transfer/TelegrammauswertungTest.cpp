// The received-frame dispatcher and the answer handlers behind it, over the program's own
// receiver: what a handler reads beyond an answer's length, and the answers that come after a
// transfer has ended.
#include "Transferumgebung.h"

#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/frames/TemplateEintrag.h"

#include <QDir>

using namespace Testdaten;
using namespace std::chrono_literals;

namespace {

// A full frame of a code no job takes (99) whose data positions 3..60 all hold `wert`: what the
// receive buffer held before the answer that is cut.
QByteArray fremdesVorher(quint8 wert)
{
    QByteArray inhalt(59, char(wert));
    inhalt[0] = char(99);
    return inhalt;
}

const SimAdresse Einheit{0x00, 0x40, 0x00, 0x0A};
const SimAdresse Tastatur{0x00, 0x20, 0x00, 0x12};

// An admin-code change of the lock, its login accepted: the change's command 18 goes out.
void codewechselStarten(Transferumgebung& t)
{
    t.schloss(Direktschloss).sitzung = SimEinheit::Sitzung::Offen;
    t.d.AdmCode_Alt = *AdmCode_Packen("123456");
    t.d.AdmCode_Neu = *AdmCode_Packen("222222");
    ASSERT_EQ(t.transfer.steuer().Frame_Admincode_Aendern_Senden(), Rahmenergebnis::Gesendet);
}

// The program job of an attached unit, its key confirmation accepted: the data start goes out,
// whose answer starts the transfer of one template.
void templatesStarten(Transferumgebung& t)
{
    SimEinheit& unit = t.sim.einheit(Einheit);
    unit.sitzungsschluessel = QByteArray(16, '\x5A');
    unit.sitzung = SimEinheit::Sitzung::Offen;
    t.sendung.Jobschluessel.fill(0x5A);
    t.z.Zieladresse = Einheit;
    t.a.Transfer_Laeuft = true; // the unit's job is a part of its door's transfer
    t.a.Einheiten_Modus = 0xFD;
    ASSERT_TRUE(Template_Einlesen(Testdaten::vorlage(), 1, 0, t.a.Template_Tabelle[0]));
    t.a.Template_Index = 1;
    ASSERT_EQ(t.transfer.steuer().Frame_Datenbeginn_Null_Senden(), Rahmenergebnis::Gesendet);
}

} // namespace

// Each kind of answer, cut short so that what its handler reads lies beyond its length, right
// after a full frame of another kind: a refusal or no data, never the bytes of the frame before.
TEST(Telegrammauswertung, AnAnswerCutShortGivesARefusalOrNothing)
{
    struct Fall {
        const char* name;
        int code;     // the answer that is cut, to LEN `len`
        int len;
        quint8 vorher; // the frame before holds this at every data position
        std::function<void(Transferumgebung&)> starten;
        std::function<void(Transferumgebung&)> pruefen;
    };
    // A user's answer 10 whose slot lacks its low byte: refused, the transfer ends failed.
    const auto slotFall = [](const char* name, Art art) {
        return Fall{name, 10, 13, 1,
                    [art](Transferumgebung& t) {
                        t.schloss(Direktschloss);
                        t.d.Timer_Modus = TimerModus::Timer_ERROR;
                        t.d.PrgEintraege[0] = benutzer(0, art);
                        t.transfer.Transfer_Starten();
                    },
                    [](Transferumgebung& t) {
                        EXPECT_EQ(t.befehle().mid(t.befehle().indexOf(10)), (QList<int>{10, 5}));
                        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T72"});
                        EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
                        EXPECT_EQ(t.f9.fertig, false);
                    }};
    };
    const Fall faelle[] = {
        {"login of a transfer: no rating, refused", 4, 3, 4,
         [](Transferumgebung& t) {
             t.schloss(Direktschloss);
             t.transfer.Transfer_Starten();
         },
         [](Transferumgebung& t) {
             EXPECT_EQ(t.befehle(), QList<int>{4});
             EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T66"});
             EXPECT_EQ(t.f9.log, QStringList{"abgelehnt"});
         }},
        slotFall("user slot: its low byte missing, refused", Art::Pin),
        slotFall("user slot of a fingerprint user: its low byte missing, refused", Art::Finger),
        {"history record: none, nothing written, the reading fails", 23, 20, 0x11,
         [](Transferumgebung& t) {
             t.schloss(Direktschloss).historie.append({QDateTime(QDate(2026, 3, 4), QTime(10, 0)), "MEIER", 3});
             t.a.Upload_Modus = 1;
             t.transfer.Transfer_Starten();
         },
         [](Transferumgebung& t) {
             EXPECT_EQ(t.befehle(), (QList<int>{4, 23, 5}));
             EXPECT_TRUE(QDir(t.u.k->paths.histDir()).entryList(QDir::Files).isEmpty());
             EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T305"});
             EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
         }},
        {"admin-code change: no result, refused", 18, 3, 4, codewechselStarten,
         [](Transferumgebung& t) { EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T70"}); }},
        {"template status: none, an error", 74, 3, 0, templatesStarten,
         [](Transferumgebung& t) {
             EXPECT_EQ(t.befehle().count(74), 4);
             EXPECT_EQ(t.a.FS_Status_Text, "FS-ERROR");
         }},
        {"keypad search: no address, nothing listed", 75, 5, 0x33,
         [](Transferumgebung& t) {
             t.sim.tastatur(Tastatur, 1);
             ASSERT_TRUE(t.suche.Tastaturen_Suchen(1));
         },
         [](Transferumgebung& t) {
             EXPECT_EQ(t.f19.gezeigt, 1);
             EXPECT_EQ(t.tabelle.Einheiten_Gefunden, 0);
         }},
        {"serial read: no result, nothing listed", 4, 3, 4,
         [](Transferumgebung& t) {
             t.sim.schloss(Direktschloss.adresse, 1);
             t.suche.Seriennummer_Lesen_Vorbereiten();
             t.suche.Seriennummer_Lesen_Starten();
         },
         [](Transferumgebung& t) {
             EXPECT_EQ(t.f19.gezeigt, 1);
             EXPECT_EQ(t.tabelle.Einheiten_Gefunden, 0);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Historienumgebung t;
        t.d.AdmCode_Bytes = *AdmCode_Packen("123456");
        t.sim.eingreifen({SimEingriff::Art::Gekuerzt, f.code, f.len});
        bool gegeben = false;
        QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
            if (r.code == f.code && !gegeben) {
                gegeben = true;
                t.sim.senden(fremdesVorher(f.vorher)); // arrives right before the cut answer
            }
        });
        f.starten(t);
        warten([&] { return t.beendet() || t.f19.gezeigt > 0; });
        t.nachlauf(30s);
        ASSERT_TRUE(gegeben);
        f.pruefen(t);
    }
}

namespace {

// An answer of `code` that every handler would take as whole and good: status 1 at 3 (a card's
// part 2), an address at 7..10, result 4 (accepted) at 14, the user slot 4, 5 at 14 and 15, a
// history record of 4 May 2026 at 14..35, the template status 4 at 14.
QByteArray untergeschoben(int code)
{
    QByteArray inhalt(59, '\0'); // positions 2..60
    const auto setzen = [&](int pos, int wert) { inhalt[pos - 2] = char(wert); };
    setzen(2, code);
    setzen(3, 1);
    for (int i = 7; i <= 10; ++i)
        setzen(i, 0x20 + i);
    const int satz[] = {4, 5, 26, 10, 30};
    for (int i = 0; i < 5; ++i)
        setzen(14 + i, satz[i]);
    for (int i = 19; i <= 34; ++i)
        setzen(i, 'X');
    setzen(35, 0x13);
    return inhalt;
}

// Every code a lock or unit answers with (the poll answer 8 and the end answers 3 and 5 among
// them).
const QList<int> Antwortcodes{3,  4,  5,  7,  8,  9,  10, 11, 13, 14, 18, 21, 23, 25, 27, 31, 33,
                              35, 37, 39, 40, 41, 47, 50, 51, 55, 59, 61, 64, 67, 72, 73, 74, 75};

// What a run showed: every frame the PC sent (its code and payload; the job key 72 and the
// blocks enciphered with it 74 by code only, as they are drawn afresh), the messages, the
// transfer window, the batch rows and the history files.
struct Ergebnis {
    QStringList rahmen;
    QStringList meldungen;
    QStringList f9;
    QStringList zeilen;
    QStringList dateien; // name and contents
    QString fsStatus;
    bool operator==(const Ergebnis&) const = default;
};

void PrintTo(const Ergebnis& e, std::ostream* os)
{
    *os << "frames: " << e.rahmen.join(' ').toStdString() << "\nmessages: " << e.meldungen.join(" | ").toStdString()
        << "\nF9: " << e.f9.join(" | ").toStdString() << "\nrows: " << e.zeilen.join(" | ").toStdString()
        << "\nfiles: " << e.dateien.join(' ').toStdString() << "\nfingerprint status: " << e.fsStatus.toStdString();
}

Ergebnis ergebnis(const Transferumgebung& t)
{
    Ergebnis e;
    for (const SimRahmen& r : t.sim.protokoll())
        e.rahmen << QString::number(r.code) + (r.code == 72 || r.code == 74 ? QString() : ":" + r.nutzdaten.toHex());
    e.meldungen = t.u.dialogs.texts();
    e.f9 = t.f9.log;
    for (auto i = t.f91.marken.begin(); i != t.f91.marken.end(); ++i)
        e.zeilen << QString::number(i.key()) + " " + i.value();
    for (const QString& name : QDir(t.u.k->paths.histDir()).entryList(QDir::Files))
        e.dateien << name + ":" + QString::fromLatin1(t.u.lesen("HIST/" + name));
    e.fsStatus = t.a.FS_Status_Text;
    return e;
}

// A door lock with a radio-key user and a PIN user, and a history of three records: the data of
// a programming run, which every other job finds left over in the job state.
void tuerMitDaten(Transferumgebung& t)
{
    SimEinheit& s = t.schloss(Direktschloss);
    for (int i = 0; i < 3; ++i)
        s.historie.append({QDateTime(t.u.clock.now().date(), QTime(10, i)), "MEIER", 3});
    t.d.Timer_Modus = TimerModus::TimerPB_UT;
    t.d.EMI_Wert = 20;
    Testdaten::tabellenFuellen(t.d);
    t.d.PrgEintraege[0] = benutzer(0, Art::Funkschluessel);
    t.d.PrgEintraege[1] = benutzer(1, Art::Pin);
}

void einheitEintragen(Transferumgebung& t, int nr, const SimAdresse& adresse, quint8 job)
{
    const AE_Einstellung::Feld teile[] = {AE_Einstellung::SN1, AE_Einstellung::SN2, AE_Einstellung::SN3,
                                          AE_Einstellung::SN4};
    for (int i = 0; i < 4; ++i)
        t.d.AE_Daten.setEinheitWert(nr, teile[i], QByteArray::number(adresse[size_t(i)], 16));
    t.a.Einheiten_Folge.Modus[size_t(nr)] = job;
    ++t.a.Einheiten_Folge.Rest;
}

} // namespace

// In every state of every job, answers that the job did not ask for - every code a lock answers
// with, arriving right before the answer to the frame the job sent - change nothing: the run
// sends the same frames, shows the same messages and writes the same files as without them. So
// do answers after the end command, and a second answer to a login. A job state that an earlier
// job left behind (the users' PINs and keys of a programming run) never goes out for them.
TEST(Telegrammauswertung, AnswersTheJobDidNotAskForChangeNothing)
{
    struct Fall {
        const char* name;
        int befehl;  // the strays arrive before the answer to the PC's frame with this code ...
        int mal = 1; // ... the mal-th of them
        std::function<void(Transferumgebung&)> starten;
        std::optional<SimEingriff> eingriff = std::nullopt;
    };
    const auto programmieren = [](Transferumgebung& t) {
        tuerMitDaten(t);
        t.transfer.Transfer_Starten();
    };
    const auto lesen = [](Transferumgebung& t) {
        tuerMitDaten(t);
        t.a.Upload_Modus = 1;
        t.transfer.Transfer_Starten();
    };
    const auto einheiten = [](Transferumgebung& t) {
        tuerMitDaten(t);
        t.d.PrgEintraege[0] = benutzer(0, Art::Finger);
        t.d.PrgEintraege[1] = PrgEintrag{};
        t.sim.einheit(Einheit, 1);
        einheitEintragen(t, 0, Einheit, 1);
        einheitEintragen(t, 1, Einheit, 2);
        t.transfer.Transfer_Starten();
    };
    const Fall faelle[] = {
        {"programming: the login", 4, 1, programmieren},
        {"programming: the time tables", 25, 2, programmieren},
        {"programming: a user", 11, 1, programmieren},
        {"programming: the key data", 14, 1, programmieren},
        {"programming: the end command", 5, 1, programmieren},
        {"reading: a record", 23, 2, lesen},
        {"reading: the end command", 5, 1, lesen},
        {"history before programming", 23, 2,
         [](Transferumgebung& t) {
             tuerMitDaten(t);
             t.a.Historie_Zuerst = 1;
             t.transfer.Transfer_Starten();
         }},
        {"a batch row's reading", 23, 1,
         [](Transferumgebung& t) {
             tuerMitDaten(t);
             t.a.Upload_Modus = 1;
             t.f91.offen = true;
             t.a.Prg_Zeile = 1;
             t.a.Prg_Zeilen = 1;
             t.transfer.Transfer_Starten();
         }},
        {"a unit's address job", 61, 1, einheiten},
        {"a unit's program job: the key exchange", 73, 1, einheiten},
        {"a unit's program job: the templates", 74, 1, einheiten},
        {"a unit's program job: its end", 3, 1, einheiten},
        {"serial read", 4, 2,
         [](Transferumgebung& t) {
             tuerMitDaten(t);
             t.sim.schloss(Abfrageschloss.adresse, 3);
             t.suche.Seriennummer_Lesen_Vorbereiten();
             t.suche.Seriennummer_Lesen_Starten();
         }},
        {"keypad search", 75, 2,
         [](Transferumgebung& t) {
             tuerMitDaten(t);
             t.sim.tastatur(Tastatur, 2);
             ASSERT_TRUE(t.suche.Tastaturen_Suchen(1));
         }},
        {"a user slot cut short, then the user's answers", 5, 1, programmieren,
         SimEingriff{SimEingriff::Art::Gekuerzt, 10, 13}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto lauf = [&f](bool untergeschobene) {
            Historienumgebung t;
            if (f.eingriff)
                t.sim.eingreifen(*f.eingriff);
            int gesehen = 0;
            QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
                if (r.code != f.befehl || ++gesehen != f.mal || !untergeschobene)
                    return;
                for (int code : Antwortcodes)
                    if (code != Antwort_Auf(quint8(f.befehl)))
                        t.sim.senden(untergeschoben(code));
            });
            f.starten(t);
            warten([&] { return t.beendet() || t.f19.gezeigt > 0; }, 200000);
            t.nachlauf(10s);
            EXPECT_GE(gesehen, f.mal);
            return ergebnis(t);
        };
        const Ergebnis ohne = lauf(false);
        EXPECT_EQ(lauf(true), ohne);
    }
}

// A reading job ends naming the history file it wrote. When the file cannot be written (here
// something that is no folder stands where HIST should be, which stops root as well), nothing of
// the reading is kept: the job ends failed after the warning - the transfer window's failed
// display, a batch row "#" - never as a reading done.
TEST(Telegrammauswertung, AReadingJobNamesItsFileOrEndsFailedWhenItCannotWriteIt)
{
    struct Fall {
        const char* name;
        bool histBlockiert;
        int zeilen; // batch rows (0: no batch)
        QStringList f9;
        QString zeile; // the batch row's mark
    };
    const Fall faelle[] = {
        {"written", false, 0, {"beendet", "beendet"}, {}},
        {"written, the batch's last row", false, 1, {"beendet", "beendet"}, ">> T266"},
        {"not written", true, 0, {"ende T66"}, {}},
        {"not written, the batch's last row", true, 1, {"ende T66"}, "# T66"},
        {"not written, rows remain", true, 2, {}, "# T66"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Historienumgebung t;
        SimEinheit& s = t.schloss(Direktschloss);
        s.historie.append({QDateTime(t.u.clock.now().date(), QTime(10, 0)), "MEIER", 3});
        s.historie.append({QDateTime(t.u.clock.now().date(), QTime(9, 0)), "MEIER", 3});
        t.a.Upload_Modus = 1;
        t.a.Schlossname = QStringLiteral("Tuer 1");
        if (f.histBlockiert) {
            ASSERT_TRUE(QDir(t.u.k->paths.histDir()).removeRecursively());
            t.u.schreiben("HIST", "not a folder");
        }
        if (f.zeilen) {
            t.f91.offen = true;
            t.a.Prg_Zeile = 1;
            t.a.Prg_Zeilen = quint16(f.zeilen);
        }
        t.laufen();

        EXPECT_EQ(t.f9.log, f.f9);
        EXPECT_EQ(t.f91.marken.value(1), f.zeile);
        if (f.histBlockiert) {
            // The reading stops at the record it could not keep; the lock gets the end command.
            EXPECT_EQ(t.befehle(), (QList<int>{4, 23, 5}));
            ASSERT_FALSE(t.u.dialogs.texts().isEmpty());
            EXPECT_TRUE(t.u.dialogs.texts().first().startsWith("T283")) << t.u.dialogs.texts().first().toStdString();
            EXPECT_TRUE(t.f9.historiendatei.isEmpty());
        } else {
            const QStringList dateien = QDir(t.u.k->paths.histDir()).entryList(QDir::Files);
            ASSERT_EQ(dateien.size(), 1);
            EXPECT_TRUE(dateien[0].endsWith("_Tuer 1.HST"));
            EXPECT_EQ(t.f9.historiendatei, dateien[0]);
            EXPECT_TRUE(t.u.dialogs.texts().isEmpty());
        }
    }
}

// A lock's or unit's answer names the device that answers at 7..10. In a job that addresses one
// lock or unit, another device's answer of the very code the job waits for - arriving right before
// the addressed device's own - is not taken: the run sends, shows and writes what it does without
// it. The jobs that ask any device (the serial read, the keypad search) take it.
TEST(Telegrammauswertung, AnAnswerFromAnotherDeviceIsNotTheJobs)
{
    const SimAdresse fremd{0x03, 0x10, 0x20, 0x31}; // a lock beside the one addressed
    struct Fall {
        const char* name;
        int befehl;  // another device answers the PC's frame with this code ...
        int mal = 1; // ... the mal-th of them, with this payload:
        QByteArray nutzdaten;
        std::function<void(Transferumgebung&)> starten;
    };
    const auto programmieren = [](Transferumgebung& t) {
        tuerMitDaten(t);
        t.transfer.Transfer_Starten();
    };
    const Fall faelle[] = {
        {"programming: another lock refuses the login", 4, 1, QByteArray(1, '\1'), programmieren},
        {"programming: another lock's user slot", 10, 1, QByteArray("\0\x09", 2), programmieren},
        {"reading: another lock's record", 23, 2,
         SimEreignis{QDateTime(QDate(2026, 1, 2), QTime(3, 4)), "FREMD", 0x51}.satz(),
         [](Transferumgebung& t) {
             tuerMitDaten(t);
             t.a.Upload_Modus = 1;
             t.transfer.Transfer_Starten();
         }},
        {"admin-code change: another lock refuses it", 18, 1, QByteArray(1, '\1'), codewechselStarten},
        {"a unit's templates: another unit's status", 74, 1, QByteArray(1, '\2'), templatesStarten},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto lauf = [&f, &fremd](bool einmischen) {
            Historienumgebung t;
            t.d.AdmCode_Bytes = *AdmCode_Packen("123456");
            SimEinheit& andere = t.sim.schloss(fremd);
            andere.antwortet = false; // the station never reaches it: only its answer below comes
            int gesehen = 0;
            QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
                if (einmischen && r.code == f.befehl && ++gesehen == f.mal)
                    t.sim.melden(andere, quint8(Antwort_Auf(quint8(f.befehl))), f.nutzdaten);
            });
            f.starten(t);
            warten([&] { return t.beendet(); }, 200000);
            t.nachlauf(10s);
            if (einmischen) {
                EXPECT_GE(gesehen, f.mal);
            }
            return ergebnis(t);
        };
        const Ergebnis ohne = lauf(false);
        EXPECT_EQ(lauf(true), ohne);
    }

    // The searches ask any device: the first answer heard is listed, whoever gives it.
    struct Suche {
        const char* name;
        int befehl;
        std::function<void(Transferumgebung&)> starten;
    };
    const Suche suchen[] = {
        {"serial read", 4,
         [](Transferumgebung& t) {
             t.sim.schloss(Direktschloss.adresse, 1);
             t.suche.Seriennummer_Lesen_Vorbereiten();
             t.suche.Seriennummer_Lesen_Starten();
         }},
        {"keypad search", 75,
         [](Transferumgebung& t) {
             t.sim.tastatur(Tastatur, 1);
             ASSERT_TRUE(t.suche.Tastaturen_Suchen(1));
         }},
    };
    for (const Suche& f : suchen) {
        SCOPED_TRACE(f.name);
        Transferumgebung t;
        t.d.AdmCode_Bytes = *AdmCode_Packen("123456");
        SimEinheit& andere = t.sim.tastatur(fremd);
        andere.antwortet = false;
        bool gegeben = false;
        QObject::connect(&t.sim, &Funksimulator::empfangen, &t.sim, [&](const SimRahmen& r) {
            if (r.code == f.befehl && !gegeben) {
                gegeben = true;
                t.sim.melden(andere, quint8(f.befehl), QByteArray(1, '\4'));
            }
        });
        f.starten(t);
        warten([&] { return t.f19.gezeigt > 0; }, 200000);
        ASSERT_TRUE(gegeben);
        const auto& zeile = t.tabelle.Einheit_Tabelle[0];
        EXPECT_EQ(SimAdresse({zeile[0], zeile[1], zeile[2], zeile[3]}), fremd);
        EXPECT_EQ(zeile[EinheitTabelle::Zustand], EinheitTabelle::MitAdresse);
    }
}

// A lock's answer to the history reading cut short before its event byte is neither a record nor
// the lock's end mark, and the records after it cannot be asked for: the reading stops there,
// keeps the events it wrote and says so (text 305 with the file's name). A reading job then ends
// failed - the end command, the failed display, a batch row "#" - never as a reading done; a
// history read before programming lets the programming go on.
TEST(Telegrammauswertung, ACutHistoryAnswerEndsTheReadingAndKeepsWhatItRead)
{
    struct Fall {
        const char* name;
        bool lesen; // a reading job, else the history before programming
        int zeilen; // batch rows (0: no batch)
        QList<int> befehle;
        QStringList f9;
        QString zeile; // the batch row's mark
    };
    const QList<int> anfang{4, 23, 23};
    const QList<int> gelesen = anfang + QList<int>{5};
    const Fall faelle[] = {
        {"a reading job", true, 0, gelesen, {"ende T66"}, {}},
        {"a reading job, the batch's last row", true, 1, gelesen, {"ende T66"}, "# T66"},
        {"a reading job, rows remain", true, 2, gelesen, {}, "# T66"},
        {"the history before programming", false, 0, anfang + folge({{47, 39, 37, 31, 31, 31, 33, 33, 33, 35, 21, 5}}),
         {"haken 0", "ende T110"}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Historienumgebung t;
        SimEinheit& s = t.schloss(Direktschloss);
        for (int i = 0; i < 3; ++i)
            s.historie.append({QDateTime(t.u.clock.now().date(), QTime(10, i)), "MEIER", 3});
        t.d.Timer_Modus = TimerModus::Timer_ERROR;
        t.d.EMI_Wert = 255;
        t.a.Schlossname = QStringLiteral("Tuer 1");
        (f.lesen ? t.a.Upload_Modus : t.a.Historie_Zuerst) = 1;
        if (f.zeilen) {
            t.f91.offen = true;
            t.a.Prg_Zeile = 1;
            t.a.Prg_Zeilen = quint16(f.zeilen);
        }
        t.sim.eingreifen({SimEingriff::Art::Gekuerzt, 23, 20, 1, 1}); // the second record's answer
        t.laufen();

        EXPECT_EQ(t.befehle(), f.befehle);
        EXPECT_EQ(t.f9.log, f.f9);
        EXPECT_EQ(t.f91.marken.value(1), f.zeile);
        EXPECT_TRUE(t.f9.historiendatei.isEmpty());
        const QStringList dateien = QDir(t.u.k->paths.histDir()).entryList(QDir::Files);
        ASSERT_EQ(dateien.size(), 1);
        EXPECT_EQ(t.u.lesen("HIST/" + dateien[0]).count("MEIER"), 1);
        EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T305\r\nT301 : " + dateien[0]});
    }
}
