// The received-frame dispatcher and the answer handlers behind it, over the program's own
// receiver: what a handler reads beyond an answer's length, and the answers that come after a
// transfer has ended.
#include "Transferumgebung.h"

#include "link/transfer/Historienlesung.h"
#include "link/transfer/Historienzustand.h"
#include "link/frames/TemplateEintrag.h"

#include <QDir>

using namespace Testdaten;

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
        {"user slot: its low byte missing, refused", 10, 13, 1,
         [](Transferumgebung& t) {
             t.schloss(Direktschloss);
             t.d.Timer_Modus = TimerModus::Timer_ERROR;
             t.d.PrgEintraege[0] = benutzer(0, Art::Pin);
             t.transfer.Transfer_Starten();
         },
         [](Transferumgebung& t) {
             EXPECT_EQ(t.befehle().mid(t.befehle().indexOf(10)), (QList<int>{10, 5}));
             EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T72"});
             EXPECT_EQ(t.f9.log, QStringList{"ende T66"});
             EXPECT_EQ(t.f9.fertig, false);
         }},
        {"history record: none, nothing written", 23, 20, 0x11,
         [](Transferumgebung& t) {
             t.schloss(Direktschloss).historie.append({QDateTime(QDate(2026, 3, 4), QTime(10, 0)), "MEIER", 3});
             t.a.Upload_Modus = 1;
             t.transfer.Transfer_Starten();
         },
         [](Transferumgebung& t) {
             EXPECT_EQ(t.befehle(), (QList<int>{4, 23, 5}));
             EXPECT_TRUE(QDir(t.u.k->paths.histDir()).entryList(QDir::Files).isEmpty());
             EXPECT_EQ(t.f9.log, (QStringList{"beendet", "beendet"}));
         }},
        {"admin-code change: no result, refused", 18, 3, 4,
         [](Transferumgebung& t) {
             t.schloss(Direktschloss).sitzung = SimEinheit::Sitzung::Offen; // the change's login was accepted
             t.d.AdmCode_Alt = *AdmCode_Packen("123456");
             t.d.AdmCode_Neu = *AdmCode_Packen("222222");
             ASSERT_EQ(t.transfer.steuer().Frame_Admincode_Aendern_Senden(), Rahmenergebnis::Gesendet);
         },
         [](Transferumgebung& t) { EXPECT_EQ(t.u.dialogs.texts(), QStringList{"T70"}); }},
        {"template status: none, an error", 74, 3, 0,
         [](Transferumgebung& t) {
             SimEinheit& unit = t.sim.einheit(Einheit);
             unit.sitzungsschluessel = QByteArray(16, '\x5A');
             unit.sitzung = SimEinheit::Sitzung::Offen; // its key confirmation was accepted
             t.sendung.Jobschluessel.fill(0x5A);
             t.z.Zieladresse = Einheit;
             t.a.Transfer_Laeuft = true; // the unit's job is a part of its door's transfer
             t.a.Einheiten_Modus = 0xFD;
             ASSERT_TRUE(Template_Einlesen(vorlage(), 1, 0, t.a.Template_Tabelle[0]));
             t.a.Template_Index = 1;
             t.sim.melden(unit, 39);
         },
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
        Transferumgebung t;
        Historienzustand hz;
        Historienlesung historie(*t.u.k, t.a, hz);
        t.transfer.kontext().historie = &historie;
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
        t.nachlauf(3000);
        ASSERT_TRUE(gegeben);
        f.pruefen(t);
    }
}
