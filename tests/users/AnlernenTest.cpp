// Teaching and searching credentials at the simulated station through the program's radio link:
// radio keys (teach-in, search, synchronise), transponders (teach-in, release, search), finger
// enrolment with the template store, and cut and paste of keys with their channel records.
#include "common/Clock.h"
#include "link/adapter/Adapteranschluss.h"
#include "link/port/Funkbelegung.h"
#include "link/stations/Stationszustand.h"
#include "link/transfer/Tuertransfer.h"
#include "support/Warten.h"
#include "users/Ausweisanfrage.h"
#include "users/Benutzerbearbeitung.h"
#include "users/Benutzerspalten.h"
#include "users/Benutzerzustand.h"
#include "users/F16.h"
#include "users/F51.h"
#include "users/Fingerabdruck.h"
#include "users/Schluesselanlernen.h"

#include "Benutzerumgebung.h"
#include "support/Gitterbedienung.h"

#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

using namespace Benutzerspalten;
using namespace std::chrono_literals;

namespace {

const QString Kanaldatei = QStringLiteral("DAT/RFCHANDIF12.RFX");

// A channel record: Schlosskanal, EKold, Systemkanal, Schlossdiff, Ekeychange.
QByteArray kanalsatz(const QByteArray& ekold, const QByteArray& system, const QByteArray& change)
{
    return feld("1", 3) + feld(ekold, 3) + feld(system, 3) + feld("0", 3) + feld(change, 3);
}

struct Anlernen : Benutzerumgebung {
    Anlernen()
    {
        u.k->einstellungen.setFunkkanalZahl(7);
        u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor"}, {2, "Hof"}}));
        u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(benutzer("Anna", "1 : 2 : 3 : 4 ", "826000000", "XF") + benutzer("Bert") +
                                               benutzer("Carl", "#1-ID#9:9:9:9:9:9:9:9:9:9", "", "F")));
        u.schreiben(Kanaldatei, kanalsatz("5", "7", "1") + kanalsatz("5", "7", "1") + kanalsatz("7", "7", "0"));
        oeffnen();
    }
    // The row the key popup was opened on.
    void zeile(int r) { app->benutzerzustand().BenutzerZeile[0] = qint16(r); }
    QByteArray kanal(int slot) { return u.lesen(Kanaldatei).mid((slot - 1) * 15, 15); }
    // The last frame the station took, and its payload from position 14.
    const SimRahmen& zuletzt() { return sim.protokoll().last(); }
    bool warteAufText(int r, int c, const QString& t) { return warten([&] { return m().text(r, c) == t; }); }
};

// The finger's enrolment window closes, and takes its hint away, at a timer of its own (2 s): within
// this bound, on a busy machine too. Far beyond it lies the request's time-out (60 s), which also
// takes the window with it: a window left to that is not closed in time.
constexpr Programmzeit Fensterzeitgeber = 20s;

const QString Id = QStringLiteral("12 : 0 : 255 : 7 ");
const QString KeyDaten =
    QStringLiteral("1 : 2 : 3 : 4 : 5 : 6 : 7 : 8 : 9 : 10 : 11 : 12 : 13 : 100 : 200 : 0 ");

SimStation::EKey schluessel()
{
    return {{12, 0, 255, 7}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 100, 200, 0}};
}

} // namespace

TEST(Anlernen, ARadioKeyIsTaughtIntoTheRowAndItsChannelRecordSynchronised)
{
    Anlernen a;
    a.sim.station().ekey = schluessel();
    a.zeile(3);
    a.u.dialogs.answerNext(Dialogs::Answer::Yes); // text 154: a key
    a.eintrag("Save_Ekey");
    ASSERT_GE(a.u.dialogs.shown.size(), 2);
    EXPECT_EQ(a.u.dialogs.shown[0].text, "T154");
    EXPECT_EQ(a.u.dialogs.shown[0].title, "E-Key");
    EXPECT_EQ(a.u.dialogs.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
    EXPECT_EQ(a.u.dialogs.shown[1].text, "T44\n\rT76");
    EXPECT_EQ(a.port.portNumber(), 3); // the programming station
    ASSERT_FALSE(a.sim.protokoll().isEmpty());
    EXPECT_EQ(a.zuletzt().code, 103);
    EXPECT_EQ(a.zuletzt().nutzdaten, QByteArray("\x07\x00", 2)); // channel 7, teach a key

    ASSERT_TRUE(a.warteAufText(3, Schluessel, Id));
    EXPECT_EQ(a.m().text(3, Daten), KeyDaten);
    EXPECT_EQ(a.m().cellForeColor(3, Schluessel), QColor(0, 0, 0));
    EXPECT_EQ(a.kanal(2), kanalsatz("7", "7", "0"));
    EXPECT_EQ(a.app->benutzerzustand().Text3, Id + ": "); // the text as built stays

    // Saved, the ID keeps its one blank; the data take the field's 93 characters at most.
    a.m().setText(2, Name, "Anna");
    ASSERT_TRUE(a.f5().Benutzer_Speichern());
    EXPECT_EQ(a.benutzerdatei().mid(419 + 61, 41), feld("12 : 0 : 255 : 7", 41, '\0'));

    // The same key again, to another row: text 73 for the row holding it, nothing stored.
    a.u.dialogs.shown.clear();
    a.sim.station().ekey = schluessel();
    a.zeile(5);
    a.eintrag("Save_Ekey");
    ASSERT_TRUE(warten([&] { return a.u.dialogs.texts().contains("T73"); }));
    EXPECT_EQ(a.u.dialogs.texts().count("T73"), 1);
    EXPECT_EQ(a.m().text(5, Schluessel), "");
    EXPECT_TRUE(a.app->benutzerzustand().Text3.isEmpty());
}

TEST(Anlernen, RadioKeyRequestsChannelModeStationAndCancel)
{
    Anlernen a;
    a.zeile(3);
    // No: a switch (mode 1); a channel outside 1..12 goes out as 1.
    a.u.k->einstellungen.setFunkkanalZahl(13);
    a.u.dialogs.answerNext(Dialogs::Answer::No);
    a.eintrag("Save_Ekey");
    EXPECT_EQ(a.zuletzt().nutzdaten, QByteArray("\x01\x01", 2));
    EXPECT_EQ(a.app->auftrag().EKey_Modus, 0);
    // Search (100) and synchronise (1).
    a.eintrag("Search_Ekey");
    EXPECT_EQ(a.zuletzt().nutzdaten, QByteArray("\x01\x64", 2));
    EXPECT_EQ(a.app->auftrag().EKey_Modus, 2);
    a.eintrag("key_synchron");
    EXPECT_EQ(a.zuletzt().nutzdaten, QByteArray("\x01\x01", 2));
    EXPECT_EQ(a.app->auftrag().EKey_Modus, 1);
    const int gesendet = int(a.sim.protokoll().size());

    // Cancel at either question: nothing is sent, the port stays on the station.
    a.u.dialogs.answerNext(Dialogs::Answer::Cancel);
    a.eintrag("Save_Ekey");
    a.u.dialogs.answerNext(Dialogs::Answer::Yes);
    a.u.dialogs.answerNext(Dialogs::Answer::Cancel);
    a.eintrag("Save_Ekey");
    a.u.dialogs.answerNext(Dialogs::Answer::Cancel);
    a.eintrag("Search_Ekey");
    EXPECT_EQ(a.sim.protokoll().size(), gesendet);

    // While another radio job has the radio: text 273, nothing sent, the port left to that job.
    a.app->benutzer().anfrage().abbrechen(); // the request still open holds it
    ASSERT_TRUE(a.app->funk().belegung().belegen(Funkbelegung::Auftrag::Tuertransfer));
    const int portNr = a.port.portNumber();
    a.u.dialogs.shown.clear();
    a.eintrag("key_synchron");
    a.eintrag("Save_RFID");
    a.eintrag("FS_anerlen");
    EXPECT_EQ(a.u.dialogs.texts(), (QStringList{"T273", "T273", "T273"}));
    EXPECT_EQ(a.port.portNumber(), portNr);
    a.app->funk().belegung().freigeben(Funkbelegung::Auftrag::Tuertransfer);

    // No station of the kind found yet (0) or by the last scan (255): text 195, nothing sent.
    for (quint8 port : {Stationszustand::KeinPort, Stationszustand::KeinePortGefunden}) {
        a.app->stationsZustand().ProgPort = port;
        a.app->stationsZustand().AktivPort = port;
        a.u.dialogs.shown.clear();
        a.eintrag("key_synchron");
        a.eintrag("Save_RFID");
        a.eintrag("FS_anerlen");
        EXPECT_EQ(a.u.dialogs.texts(), (QStringList{"T195", "T195", "T195"}));
        EXPECT_EQ(a.u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
    }
    EXPECT_EQ(a.sim.protokoll().size(), gesendet);
    EXPECT_EQ(a.app->benutzer().f51(), nullptr);
}

TEST(Anlernen, PresentedRadioKeysAreSearchedAndSynchronised)
{
    Anlernen a;
    // Synchronise: the key of Anna (slot 1) is marked synchronised, text 169, its cell black; the
    // answer, which may come at any moment, leaves the operator's unsaved edits alone.
    a.sim.station().ekey = SimStation::EKey{{1, 2, 3, 4}, {}};
    a.m().setText(5, Name, "unsaved");
    a.eintrag("key_synchron");
    ASSERT_TRUE(warten([&] { return a.u.dialogs.texts().contains("T169"); }));
    EXPECT_EQ(a.u.dialogs.shown.last().title, "INFO");
    EXPECT_EQ(a.kanal(1), kanalsatz("7", "7", "0"));
    EXPECT_EQ(a.kanal(2), kanalsatz("5", "7", "1"));
    EXPECT_EQ(a.m().text(5, Name), "unsaved");
    EXPECT_EQ(a.app->benutzerzustand().Text6, "1 : 2 : 3 : 4 ");
    EXPECT_EQ(a.m().cellForeColor(2, Schluessel), QColor(0, 0, 0));

    // Search: the owner's key cell marked, slot and name shown.
    a.u.dialogs.shown.clear();
    a.sim.station().ekey = SimStation::EKey{{1, 2, 3, 4}, {}};
    a.eintrag("Search_Ekey");
    ASSERT_TRUE(warten([&] { return a.u.dialogs.shown.size() >= 2; }));
    EXPECT_EQ(a.u.dialogs.texts().last(), "T37 1\rT38: Anna");
    EXPECT_EQ(a.m().cellBackColor(2, Schluessel), QColor(255, 255, 0));
    EXPECT_EQ(a.m().currentRow(), 2);

    // A key nobody holds: no message, the edits still there, the key colours as the channel file
    // has them.
    a.u.dialogs.shown.clear();
    a.m().setText(6, Name, "also unsaved");
    a.m().setCellForeColor(3, Schluessel, QColor(0, 0, 0));
    a.sim.station().ekey = SimStation::EKey{{9, 9, 9, 9}, {}};
    a.eintrag("key_synchron");
    ASSERT_TRUE(warten([&] { return a.app->benutzerzustand().Text6 == "9 : 9 : 9 : 9 "; }));
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T76"});
    EXPECT_EQ(a.m().text(5, Name), "unsaved");
    EXPECT_EQ(a.m().text(6, Name), "also unsaved");
    EXPECT_EQ(a.m().cellForeColor(3, Schluessel), QColor(255, 0, 0));

    // The station cannot read a key: status 102, the message of the operation pending when the
    // report arrives.
    a.sim.eingreifen({SimEingriff::Art::Status, 103, 102, SimEingriff::Immer});
    const std::pair<const char*, const char*> faelle[] = {
        {"key_synchron", "T145"}, {"Search_Ekey", "T144"}, {"Save_Ekey", "T69"}};
    for (const auto& [eintrag, meldung] : faelle) {
        a.u.dialogs.shown.clear();
        a.u.dialogs.answerNext(Dialogs::Answer::Yes);
        a.eintrag(eintrag);
        ASSERT_TRUE(warten([&] { return a.u.dialogs.texts().filter(QRegularExpression("^T(69|144|145)$")).size() == 1; }));
        EXPECT_EQ(a.u.dialogs.texts().last(), meldung) << eintrag;
    }
}

TEST(Anlernen, TransponderTeachInReleaseAndSearch)
{
    Anlernen a;
    a.sim.station().transponder = SimStation::Transponder{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {255, 0, 1}};
    a.zeile(3);
    a.eintrag("Save_RFID");
    EXPECT_EQ(a.port.portNumber(), 4); // the desk station
    EXPECT_EQ(a.zuletzt().code, 163);
    EXPECT_EQ(a.zuletzt().len, 13);
    EXPECT_TRUE(a.u.dialogs.shown.isEmpty()); // no question
    ASSERT_TRUE(a.warteAufText(3, Schluessel, "#12-ID#1:2:3:4:5:6:7:8:9:10"));
    EXPECT_EQ(a.m().text(3, Daten), "255:0:1:0:0:0:0:0:0:0:0:0:0:0:0:0");
    EXPECT_EQ(a.kanal(2), kanalsatz("7", "7", "0"));

    // The same card again: text 200 per holding row.
    a.sim.station().transponder = SimStation::Transponder{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}};
    a.zeile(5);
    a.eintrag("Save_RFID");
    ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }));
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T200"});
    EXPECT_EQ(a.m().text(5, Schluessel), "");

    // An identifier too long for the user file's 41 characters is not stored.
    a.u.dialogs.shown.clear();
    a.sim.station().transponder = SimStation::Transponder{100, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255}, {}};
    a.eintrag("Save_RFID");
    ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }));
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T292"});
    EXPECT_EQ(a.m().text(5, Schluessel), "");

    // A card not released yet: text 241 (title 105); Yes releases it with command 112.
    a.u.dialogs.shown.clear();
    a.sim.station().transponder = SimStation::Transponder{128, {}, {}};
    a.eintrag("Save_RFID");
    ASSERT_TRUE(warten([&] { return a.zuletzt().code == 112; }));
    EXPECT_EQ(a.u.dialogs.shown[0].text, "T241");
    EXPECT_EQ(a.u.dialogs.shown[0].title, "T105");
    EXPECT_EQ(a.zuletzt().len, 14);
    EXPECT_EQ(a.zuletzt().nutzdaten, QByteArray("\x01", 1));
    EXPECT_EQ(a.m().text(5, Schluessel), "");

    // Search: Carl (slot 3) holds the card; the cell marked, slot and name shown.
    a.u.dialogs.shown.clear();
    a.sim.station().transponder = SimStation::Transponder{1, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {}};
    a.eintrag("Search_RFID");
    ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }));
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T37 3\rT38: Carl"});
    EXPECT_EQ(a.m().cellBackColor(4, Schluessel), QColor(255, 255, 128));
    EXPECT_EQ(a.m().cellForeColor(4, Schluessel), QColor(0, 0, 255));
    a.u.dialogs.shown.clear();
    a.sim.station().transponder = SimStation::Transponder{1, {8}, {}};
    a.eintrag("Search_RFID");
    ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }));
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T144"});
}

// A station answer cut short right after a full frame of another kind: nothing of the frame
// before is taken. A radio key or transponder answer too short for its key is no answer (nothing
// stored); template data are taken only as far as the answer holds them, whatever its count says.
TEST(Anlernen, StationAnswersCutShortTakeNothingOfTheFrameBefore)
{
    struct Fall {
        const char* name;
        int befehl; // the station command whose answer is cut, to LEN `len`
        int len;
        std::function<void(Anlernen&)> starten;
        std::function<void(Anlernen&)> pruefen;
    };
    const Fall faelle[] = {
        {"radio key (129)", 103, 20,
         [](Anlernen& a) {
             a.sim.station().ekey = schluessel();
             a.u.dialogs.answerNext(Dialogs::Answer::Yes);
             a.eintrag("Save_Ekey");
         },
         [](Anlernen& a) {
             EXPECT_EQ(a.m().text(3, Schluessel), "");
             EXPECT_EQ(a.m().text(3, Daten), "");
         }},
        {"transponder (163)", 163, 10,
         [](Anlernen& a) {
             a.sim.station().transponder = SimStation::Transponder{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {255, 0, 1}};
             a.eintrag("Save_RFID");
         },
         [](Anlernen& a) {
             EXPECT_EQ(a.m().text(3, Schluessel), "");
             EXPECT_TRUE(a.u.dialogs.shown.isEmpty());
         }},
        {"template data (162) counting 20 bytes, holding 5", 161, 8,
         [](Anlernen& a) {
             QByteArray vorlage("\x14\x00", 2);
             for (int i = 1; i <= 18; ++i)
                 vorlage.append(char(i));
             a.sim.station().finger = SimStation::Finger{{}, vorlage, 20};
             a.app->benutzerzustand().BenutzerZeile[1] = 3;
             a.eintrag("FS_anerlen");
         },
         [](Anlernen& a) {
             EXPECT_EQ(a.u.lesen("DAT/TEmpTCD0UPK.FSD").mid(249 * 3028 + 26, 3000),
                       feld("20 : 0 : 1 : 2 : 3 :", 3000));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Anlernen a;
        a.zeile(3);
        a.sim.eingreifen({SimEingriff::Art::Gekuerzt, f.befehl, f.len});
        bool gegeben = false;
        QObject::connect(&a.sim, &Funksimulator::empfangen, &a.sim, [&](const SimRahmen& r) {
            if (r.code == f.befehl && !gegeben) {
                gegeben = true;
                QByteArray vorher(59, '\x77'); // a full frame of a code nobody takes
                vorher[0] = char(99);
                a.sim.senden(vorher);
            }
        });
        f.starten(a);
        warten([] { return false; }, 5000);
        ASSERT_TRUE(gegeben);
        f.pruefen(a);
    }
}

TEST(Anlernen, AFingerIsEnrolledAndItsTemplateStored)
{
    Anlernen a;
    a.u.schreiben("DAT/TEmpTCD0UPK.FSD", QByteArray(3028, 'v')); // record 1 stays as it is
    a.m().setText(2, Bezeichnung, "Slot_Nr: 001");
    a.m().setText(4, Bezeichnung, "Slot_Nr: 003");
    QByteArray vorlage("\x05\x00\x10\xff\x07", 5);
    a.sim.station().finger = SimStation::Finger{{13, 14, 38, 39}, vorlage, 2};
    a.app->benutzerzustand().BenutzerZeile[1] = 3;
    a.eintrag("FS_anerlen");
    EXPECT_EQ(a.port.portNumber(), 4);
    EXPECT_EQ(a.sim.protokoll().first().code, 161);
    F51* f51 = a.app->benutzer().f51();
    ASSERT_TRUE(f51);
    EXPECT_TRUE(f51->isVisible());
    EXPECT_FALSE(a.f5().isEnabled());

    ASSERT_TRUE(a.warteAufText(3, Bezeichnung, "Slot_Nr: 002"));
    // 05.03.2026 07:08:09 on the wall clock.
    const qint64 sekunden = (QDate(2000, 1, 1).daysTo(QDate(2026, 3, 5))) * 86400 + 7 * 3600 + 8 * 60 + 9;
    EXPECT_EQ(a.m().text(3, FsId), QString::number(sekunden));
    EXPECT_EQ(a.m().cellPicture(3, Finger), BildFinger);
    EXPECT_EQ(f51->findChild<QProgressBar*>("ProgressBar1")->value(), 1500);
    EXPECT_EQ(f51->findChild<QLabel*>("Label1")->text(), "Enroll Finger : OK");
    const QByteArray datei = a.u.lesen("DAT/TEmpTCD0UPK.FSD");
    ASSERT_EQ(datei.size(), 251 * 3028);
    EXPECT_EQ(datei.left(3028), QByteArray(3028, 'v'));
    EXPECT_EQ(datei.mid(250 * 3028), feld(" 3", 5) + feld(QByteArray::number(sekunden), 21) +
                                         feld("5 : 0 : 16 : 255 : 7 :", 3000) + feld("0", 2));
    // 2000 ms later the window closes and gives the user window back.
    ASSERT_TRUE(binnen(Fensterzeitgeber, [&] { return !f51->isVisible(); }));
    EXPECT_TRUE(a.f5().isEnabled());

    // Saved as a fingerprint user.
    a.m().setText(3, Name, "Bert");
    ASSERT_TRUE(a.f5().Benutzer_Speichern());
    EXPECT_EQ(a.benutzerdatei().mid(419 + 195, 2), "FS");
}

// A slot is free only when neither the saved user file nor the table holds it: a finger deleted,
// or a table emptied by "Neu", without saving keeps its saved template from being overwritten.
TEST(Anlernen, AnEnrolmentNeverTakesASlotTheSavedFileHolds)
{
    for (const char* vorher : {"FS_loeschen", "Neu"}) {
        Anlernen a;
        a.u.schreiben("DAT/BX10X52WUJ9.UZG", alleSlots(benutzer("Anna", "", "826000000", "F", "", "Slot_Nr: 001") +
                                                 benutzer("Bert", "", "826000001", "F", "", "Slot_Nr: 002") + benutzer("Carl")));
        const QByteArray gespeichert = QByteArray(249 * 3028, ' ') + QByteArray(3028, 'a') + QByteArray(3028, 'b');
        a.u.schreiben("DAT/TEmpTCD0UPK.FSD", gespeichert);
        a.taste(QString::fromUtf8("Zurück"));
        ASSERT_TRUE(a.oeffnen());
        ASSERT_EQ(a.m().text(2, Bezeichnung), "Slot_Nr: 001");

        // The operator deletes Anna's finger (or empties the table) and does not save.
        if (QByteArray(vorher) == "Neu") {
            a.taste("Neu");
            a.m().setText(4, Name, "Carl");
        } else {
            mausAufZelle(a.grid(), 2, Finger, QEvent::MouseButtonPress);
            a.f5().menue("F5_Fingerscan")->hide();
            a.eintrag("FS_loeschen");
            ASSERT_EQ(a.m().text(2, Bezeichnung), "");
        }
        a.sim.station().finger = SimStation::Finger{{13, 14}, QByteArray("\x03\x00\x01", 3), 2};
        a.app->benutzerzustand().BenutzerZeile[1] = 4;
        a.eintrag("FS_anerlen");
        ASSERT_TRUE(a.warteAufText(4, Bezeichnung, "Slot_Nr: 003")) << vorher << " " << a.m().text(4, Bezeichnung).toStdString();
        const QByteArray datei = a.u.lesen("DAT/TEmpTCD0UPK.FSD");
        EXPECT_EQ(datei.left(251 * 3028), gespeichert) << vorher; // Anna's and Bert's templates stay
        EXPECT_EQ(datei.mid(251 * 3028, 5), feld(" 4", 5));
    }
}

// A template longer than the file's field holds (3000 characters) is not stored cut: nothing is
// written, the row keeps its marks, the operator is told. 3000 characters are stored whole.
TEST(Anlernen, ATemplateTooLongForTheFileIsNotStored)
{
    Anlernen a;
    Benutzerzustand& z = a.app->benutzerzustand();
    z.BenutzerZeile[1] = 3;
    const QString dreitausend = QStringLiteral("99 : ").repeated(600);
    z.Text3 = QStringLiteral("  ") + dreitausend + QStringLiteral("1");
    a.app->benutzer().finger().Template_Speichern(3);
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T297"});
    EXPECT_FALSE(QFile::exists(a.u.dir() + "/DAT/TEmpTCD0UPK.FSD"));
    EXPECT_EQ(a.m().text(3, FsId), "");
    EXPECT_EQ(a.m().text(3, Bezeichnung), "");

    a.u.dialogs.shown.clear();
    z.Text3 = QStringLiteral("  ") + dreitausend;
    a.app->benutzer().finger().Template_Speichern(3);
    EXPECT_TRUE(a.u.dialogs.shown.isEmpty());
    EXPECT_EQ(a.u.lesen("DAT/TEmpTCD0UPK.FSD").mid(249 * 3028 + 26, 3000), dreitausend.toLatin1());
    EXPECT_EQ(a.m().text(3, Bezeichnung), "Slot_Nr: 001");
}

TEST(Anlernen, EnrolmentStatesTemplateDataAndTheFingerPopup)
{
    Anlernen a;
    a.app->benutzerzustand().BenutzerZeile[1] = 3;
    a.eintrag("FS_anerlen");
    F51* f51 = a.app->benutzer().f51();
    ASSERT_TRUE(f51);
    // A station answer whose data end at the last position given (LEN is that position - 1).
    auto antwort = [&](std::initializer_list<std::pair<int, int>> bytes) {
        Puffer rx{};
        for (auto [pos, wert] : bytes) {
            rx[size_t(pos)] = quint8(wert);
            rx[1] = quint8(std::max(int(rx[1]), pos - 1));
        }
        a.app->transfer().Telegramm_Auswerten(rx);
    };
    auto* label2 = f51->findChild<QLabel*>("Label2");
    fensterGemalt();
    antwort({{2, 161}, {13, 29}});
    EXPECT_TRUE(label2->isVisible());
    EXPECT_EQ(label2->text(), QString::fromUtf8("Finger zu schräg angeordnet ! Bitte vorgang wiederholen."));
    EXPECT_TRUE(f51->findChild<QLabel*>("Image2")->isVisible());
    EXPECT_FALSE(f51->findChild<QLabel*>("Image3")->isVisible());
    ASSERT_TRUE(binnen(Fensterzeitgeber, [&] { return !label2->isVisible(); }));
    EXPECT_TRUE(f51->findChild<QLabel*>("Image3")->isVisible());
    antwort({{2, 161}, {13, 14}});
    EXPECT_EQ(f51->findChild<QProgressBar*>("ProgressBar1")->value(), 600);
    antwort({{2, 161}, {13, 12}});
    EXPECT_EQ(f51->findChild<QProgressBar*>("ProgressBar1")->value(), 0);
    EXPECT_EQ(f51->findChild<QLabel*>("Label1")->text(), "Swipe finger - 3x");
    a.app->stationsZustand().AntwortFlag = 0;
    antwort({{2, 161}, {13, 99}});
    EXPECT_EQ(a.app->stationsZustand().AntwortFlag, 1);

    // Template data: a new list at status 1, appended at 0, nothing for a count of 0.
    Benutzerzustand& z = a.app->benutzerzustand();
    antwort({{2, 162}, {3, 1}, {4, 3}, {5, 12}, {6, 0}, {7, 255}});
    antwort({{2, 162}, {3, 0}, {4, 2}, {5, 1}, {6, 2}});
    antwort({{2, 162}, {3, 0}, {4, 0}});
    EXPECT_EQ(z.Text3, "12 : 0 : 255 : 1 : 2 : ");
    f51->Command2_Click(); // OK: the window closes, the enrolment goes on
    EXPECT_FALSE(f51->isVisible());
    EXPECT_TRUE(a.f5().isEnabled());
    EXPECT_TRUE(a.app->benutzer().anfrage().offen());

    // Done without a row: nothing is stored.
    a.u.dialogs.shown.clear();
    a.app->benutzer().finger().Template_Speichern(Benutzerzustand::KeineZeile);
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"ERROR ! WRONG ROW-NUMBER !! "});
    EXPECT_FALSE(QFile::exists(a.u.dir() + "/DAT/TEmpTCD0UPK.FSD"));

    // The finger popup: premium twice keeps one "PR"; standard takes it off; delete empties the
    // slot and FsId and turns every "F" mark into a blank.
    a.m().setCurrent(2, Finger);
    a.eintrag("F5_FSpremium");
    a.eintrag("F5_FSpremium");
    EXPECT_EQ(a.m().text(2, FsId), "PR826000000");
    EXPECT_EQ(a.m().cellPicture(2, Finger), BildPremium);
    a.eintrag("F5_FSstandard");
    EXPECT_EQ(a.m().text(2, FsId), "826000000");
    EXPECT_EQ(a.m().cellPicture(2, Finger), BildFinger);
    a.m().setText(2, Bezeichnung, "Slot_Nr: 001");
    z.BenutzerZeile[1] = 2;
    a.u.dialogs.shown.clear();
    a.eintrag("FS_loeschen");
    EXPECT_EQ(a.u.dialogs.shown[0].text, "Fingerscan T46 ?\r\nT281\r\nT282");
    EXPECT_EQ(a.u.dialogs.shown[0].title, "T23");
    EXPECT_EQ(a.u.dialogs.shown[0].defaultAnswer, Dialogs::Answer::No); // Enter keeps the finger
    EXPECT_EQ(a.m().text(2, Bezeichnung), "");
    EXPECT_EQ(a.m().text(2, FsId), "");
    EXPECT_EQ(a.m().cellPicture(2, Finger), BildLeer);
    EXPECT_EQ(a.m().text(2, spalteVon(1)), "X");
    EXPECT_EQ(a.m().text(2, spalteVon(2)), " ");
    EXPECT_EQ(a.m().currentCol(), Finger);
}

TEST(Anlernen, CutAndPasteMoveTheKeyWithItsChannelFields)
{
    Anlernen a;
    a.zeile(2);
    a.eintrag("key_ausschneiden");
    EXPECT_EQ(a.m().text(2, Schluessel), "");
    a.zeile(3);
    a.eintrag("key_einfuegen");
    EXPECT_EQ(a.m().text(3, Schluessel), "1 : 2 : 3 : 4");
    EXPECT_EQ(a.kanal(2), feld("1", 3) + feld("7", 3) + feld("7", 3) + feld("0", 3) + feld("1", 3));
    EXPECT_EQ(a.m().cellForeColor(3, Schluessel), QColor(255, 0, 0));
    EXPECT_EQ(a.m().currentRow(), 3);
    EXPECT_EQ(a.m().currentCol(), Schluessel);

    // A second paste without a new cut changes nothing.
    a.zeile(4);
    const QByteArray vorher = a.u.lesen(Kanaldatei);
    a.eintrag("key_einfuegen");
    EXPECT_EQ(a.m().text(4, Schluessel), "#1-ID#9:9:9:9:9:9:9:9:9:9");
    EXPECT_EQ(a.u.lesen(Kanaldatei), vorher);

    // Delete: OK empties the key cell of the selected rows; the data stay.
    a.m().setText(4, Daten, "1:2");
    a.m().setCurrent(3, Schluessel);
    a.m().setSelectionEnd(4, Schluessel);
    a.eintrag("Key_loeschen");
    EXPECT_EQ(a.u.dialogs.shown.last().title, "Key");
    EXPECT_EQ(a.u.dialogs.shown.last().defaultAnswer, Dialogs::Answer::Cancel); // Enter keeps the keys
    EXPECT_EQ(a.m().text(3, Schluessel), "");
    EXPECT_EQ(a.m().text(4, Schluessel), "");
    EXPECT_EQ(a.m().text(4, Daten), "1:2");
}

namespace {

// A station answer with the bytes given; its data end at `letzte` (LEN is letzte - 1).
Puffer stationsantwort(int code, int letzte, std::initializer_list<std::pair<int, int>> bytes)
{
    Puffer rx{};
    rx[1] = quint8(letzte - 1);
    rx[2] = quint8(code);
    for (auto [pos, wert] : bytes)
        rx[size_t(pos)] = quint8(wert);
    return rx;
}

// What an answer could change: the messages shown, the frames sent, the key and finger cells of
// the first user rows with the key cells' colours, the channel and template files, the texts the
// answers build, the enrolment window and whether the user window takes input.
struct Abbild {
    QString dialoge;
    qsizetype gesendet = 0;
    QString zellen;
    QByteArray dateien;
    QString texte;
    QString f51;
    bool f5Frei = false;
};

Abbild abbild(Anlernen& a)
{
    Abbild b;
    b.dialoge = a.u.dialogs.texts().join(QLatin1Char('|'));
    b.gesendet = a.sim.protokoll().size();
    for (int r = ErsteZeile; r <= ErsteZeile + 5; ++r) {
        for (int c : {int(Schluessel), int(Daten), int(FsId), int(Bezeichnung)})
            b.zellen += a.m().text(r, c) + QLatin1Char('|');
        b.zellen += a.m().cellBackColor(r, Schluessel).name() + a.m().cellForeColor(r, Schluessel).name() +
                    QString::number(a.m().cellPicture(r, Finger)) + QLatin1Char('|');
    }
    b.dateien = a.u.lesen(Kanaldatei) + a.u.lesen("DAT/TEmpTCD0UPK.FSD");
    const Benutzerzustand& z = a.app->benutzerzustand();
    b.texte = QStringList{z.Text3, z.Text4, z.Text5, z.Text6}.join(QLatin1Char('|'));
    if (F51* f = a.app->benutzer().f51())
        b.f51 = f->findChild<QLabel*>("Label1")->text() + QString::number(f->findChild<QProgressBar*>("ProgressBar1")->value()) +
                QString::number(f->isVisible());
    b.f5Frei = a.f5().isEnabled();
    return b;
}

void unveraendert(const Abbild& vorher, const Abbild& nachher)
{
    EXPECT_EQ(nachher.dialoge.toStdString(), vorher.dialoge.toStdString());
    EXPECT_EQ(nachher.gesendet, vorher.gesendet);
    EXPECT_EQ(nachher.zellen.toStdString(), vorher.zellen.toStdString());
    EXPECT_EQ(nachher.dateien, vorher.dateien);
    EXPECT_EQ(nachher.texte.toStdString(), vorher.texte.toStdString());
    EXPECT_EQ(nachher.f51.toStdString(), vorher.f51.toStdString());
    EXPECT_EQ(nachher.f5Frei, vorher.f5Frei);
}

} // namespace

// A credential answer that no open request waits for - none was made, one of another kind is
// open, or its own has been answered - is left: nothing sent, stored or shown, no window changed.
TEST(Anlernen, AnswersNoOpenRequestWaitsForAreLeft)
{
    QList<std::pair<int, int>> schluesselbytes;
    for (int i = 0; i < 20; ++i)
        schluesselbytes.append({14 + i, i < 4 ? 9 : i});
    QList<std::pair<int, int>> transponderbytes{{3, 12}};
    for (int i = 0; i < 26; ++i)
        transponderbytes.append({4 + i, i < 10 ? 5 : 1});
    auto mit = [](QList<std::pair<int, int>> bytes, int code, int letzte, std::pair<int, int> zusatz = {0, 0}) {
        Puffer rx = stationsantwort(code, letzte, {});
        for (auto [pos, wert] : bytes)
            rx[size_t(pos)] = quint8(wert);
        if (zusatz.first)
            rx[size_t(zusatz.first)] = quint8(zusatz.second);
        return rx;
    };

    // The request an answer belongs to, made and answered by the station, and one of another kind
    // (which the station leaves unanswered).
    const auto ekeyAnlernen = [](Anlernen& a) {
        a.sim.station().ekey = schluessel();
        a.u.dialogs.answerNext(Dialogs::Answer::Yes);
        a.eintrag("Save_Ekey");
        ASSERT_TRUE(a.warteAufText(3, Schluessel, Id));
    };
    const auto transponderAnlernen = [](Anlernen& a) {
        a.sim.station().transponder = SimStation::Transponder{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}};
        a.eintrag("Save_RFID");
        ASSERT_TRUE(a.warteAufText(3, Schluessel, "#12-ID#1:2:3:4:5:6:7:8:9:10"));
    };
    const auto transponderSuchen = [](Anlernen& a) {
        a.sim.station().transponder = SimStation::Transponder{1, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9}, {}};
        a.eintrag("Search_RFID");
        ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }));
    };
    const auto fingerAnlernen = [](Anlernen& a) {
        a.sim.station().finger = SimStation::Finger{{13}, QByteArray("\x03\x00\x01", 3), 2};
        a.app->benutzerzustand().BenutzerZeile[1] = 3;
        a.eintrag("FS_anerlen");
        ASSERT_TRUE(a.warteAufText(3, Bezeichnung, "Slot_Nr: 001"));
        ASSERT_TRUE(binnen(Fensterzeitgeber, [&] { return !a.app->benutzer().f51()->isVisible(); }));
    };
    const auto anderes = [](const char* eintrag) {
        return [eintrag](Anlernen& a) {
            a.u.dialogs.answerNext(Dialogs::Answer::Yes);
            a.eintrag(eintrag);
            ASSERT_EQ(a.sim.protokoll().last().code, QByteArray(eintrag) == "Save_Ekey" ? 103 : 163);
        };
    };

    struct Fall {
        const char* name;
        Puffer antwort;
        std::function<void(Anlernen&)> eigene;
        std::function<void(Anlernen&)> andere;
    };
    const Fall faelle[] = {
        {"radio key (129)", mit(schluesselbytes, 129, 33), ekeyAnlernen, anderes("Save_RFID")},
        {"transponder (163)", mit(transponderbytes, 163, 29), transponderAnlernen, anderes("Save_Ekey")},
        {"transponder searched (163)", mit(transponderbytes, 163, 29, {3, 1}), transponderSuchen, anderes("Save_Ekey")},
        {"transponder not released (163)", mit(transponderbytes, 163, 29, {3, 128}), transponderAnlernen,
         anderes("Save_Ekey")},
        {"enrolment done (161)", stationsantwort(161, 13, {{13, 10}}), fingerAnlernen, anderes("Save_Ekey")},
        {"enrolment step (161)", stationsantwort(161, 13, {{13, 13}}), fingerAnlernen, anderes("Save_RFID")},
        {"template data (162)", stationsantwort(162, 6, {{3, 1}, {4, 2}, {5, 7}, {6, 8}}), fingerAnlernen,
         anderes("Save_Ekey")},
    };
    enum class Lage { KeineAnfrage, AndereOffen, EigeneBeantwortet };
    for (const Fall& f : faelle) {
        for (Lage lage : {Lage::KeineAnfrage, Lage::AndereOffen, Lage::EigeneBeantwortet}) {
            SCOPED_TRACE(std::string(f.name) + (lage == Lage::KeineAnfrage  ? ", no request"
                                                : lage == Lage::AndereOffen ? ", another request open"
                                                                            : ", its request answered"));
            Anlernen a;
            a.zeile(3);
            if (lage == Lage::AndereOffen)
                f.andere(a);
            else if (lage == Lage::EigeneBeantwortet)
                f.eigene(a);
            // Rows an answer taken now would write into: Bert's key, Carl's finger.
            a.zeile(3);
            a.app->benutzerzustand().BenutzerZeile[1] = 4;
            warten([] { return false; }, 500);
            const Abbild vorher = abbild(a);
            a.app->transfer().Telegramm_Auswerten(f.antwort);
            warten([] { return false; }, 1000);
            unveraendert(vorher, abbild(a));
        }
    }
}

TEST(Anlernen, AnswersAfterTheWindowClosedStoreNothing)
{
    Anlernen a;
    a.zeile(3);
    a.taste(QString::fromUtf8("Zurück"));
    ASSERT_EQ(a.app->benutzer().f5(), nullptr);
    a.sim.station().ekey = schluessel();
    a.app->benutzer().schluessel().Save_Ekey(); // a request still on its way
    Wait::onTimeBase(10, [](int t) { return t > 100; });
    EXPECT_EQ(a.kanal(2), kanalsatz("5", "7", "1"));
    EXPECT_EQ(a.app->benutzerzustand().BenutzerZeile[0], Benutzerzustand::KeineZeile);
}

// Opening the popups or an editor, and a teach-in that brings nothing, change nothing: "Zurück"
// then leaves without asking. A mark clicked on and back off again is no change either; a real
// change is.
TEST(Anlernen, OnlyWhatASaveWouldWriteDifferentlyIsAChange)
{
    Anlernen a;
    GridView& g = a.grid();
    mausAufZelle(g, 3, Schluessel, QEvent::MouseButtonPress);
    a.f5().menue("F5_E_Key")->hide();
    mausAufZelle(g, 2, Finger, QEvent::MouseButtonPress);
    a.f5().menue("F5_Fingerscan")->hide();
    mausAufZelle(g, 2, Name, QEvent::MouseButtonPress, Qt::RightButton);
    a.f5().menue("M_FGK4")->hide();
    zelleDoppelklicken(g, 3, Code);
    auto* code = a.f5().findChild<QLineEdit*>("Text2");
    ASSERT_TRUE(code->isVisible());
    QTest::keyClick(code, Qt::Key_Escape);
    // Anna's key presented to be taught to Bert: text 73, nothing taken.
    a.sim.station().ekey = SimStation::EKey{{1, 2, 3, 4}, {}};
    a.zeile(3);
    a.eintrag("Save_Ekey");
    ASSERT_TRUE(warten([&] { return a.u.dialogs.texts().contains("T73"); }));
    EXPECT_FALSE(a.f5().geaendert());
    // Bert's mark of lock 1 on and off again.
    zelleKlicken(g, 3, spalteVon(1));
    EXPECT_EQ(a.m().text(3, spalteVon(1)), "X");
    EXPECT_TRUE(a.f5().geaendert());
    zelleKlicken(g, 3, spalteVon(1));
    EXPECT_FALSE(a.f5().geaendert());
    a.u.dialogs.shown.clear();
    a.taste(QString::fromUtf8("Zurück"));
    EXPECT_TRUE(a.u.dialogs.shown.isEmpty());
    ASSERT_EQ(a.app->benutzer().f5(), nullptr);

    // Saved after a change, and changed again: "Zurück" asks.
    a.oeffnen();
    a.m().setText(3, Name, "Berta");
    a.taste("Speichern");
    EXPECT_FALSE(a.f5().geaendert());
    a.m().setText(3, Name, "Bert");
    a.u.dialogs.answerNext(Dialogs::Answer::No);
    a.taste(QString::fromUtf8("Zurück"));
    EXPECT_EQ(a.u.dialogs.texts().last(), "T60");
    EXPECT_EQ(a.benutzerdatei().mid(419, 16), feld("Berta", 16, '\0'));
}

namespace {

// The request kinds of the user window, each made for Bert (slot 2, row 3) where it is for a user,
// with the station silent, and an answer the station could give to it.
struct Anfragefall {
    const char* name;
    std::function<void(Anlernen&)> anfragen;
    QString was; // the kind and the user, as the line and the messages show them
    Puffer antwort;
    bool finger = false;
};

QList<Anfragefall> anfragefaelle()
{
    Puffer ekey = stationsantwort(129, 33, {});
    for (int i = 0; i < 20; ++i)
        ekey[size_t(14 + i)] = quint8(i < 4 ? 9 : i);
    Puffer transponder = stationsantwort(163, 29, {{3, 12}});
    for (int i = 0; i < 26; ++i)
        transponder[size_t(4 + i)] = quint8(i < 10 ? 5 : 1);
    const auto eintrag = [](const char* name, bool frage = false) {
        return [name, frage](Anlernen& a) {
            a.zeile(3);
            a.app->benutzerzustand().BenutzerZeile[1] = 3;
            if (frage)
                a.u.dialogs.answerNext(Dialogs::Answer::Yes);
            a.eintrag(name);
        };
    };
    return {
        {"radio key teach-in", eintrag("Save_Ekey", true), "T328, T335 2 Bert", ekey},
        {"radio key search", eintrag("Search_Ekey"), "T329", ekey},
        {"radio key synchronisation", eintrag("key_synchron"), "T143", ekey},
        {"transponder teach-in", eintrag("Save_RFID"), "T330, T335 2 Bert", transponder},
        {"transponder search", eintrag("Search_RFID"), "T331", transponder},
        {"finger enrolment", eintrag("FS_anerlen"), "T275, T335 2 Bert", stationsantwort(161, 13, {{13, 10}}), true},
    };
}

QWidget* zeile(Anlernen& a) { return a.f5().findChild<QWidget*>("Anfragezeile"); }
// Waits `ms` milliseconds of real time (the event loop running), whatever the time scale.
void echtWarten(qint64 ms)
{
    QElapsedTimer uhr;
    uhr.start();
    warten([&] { return uhr.elapsed() >= ms; }, 1000000);
}
// The request's time at the tests' time scale, in real milliseconds.
int frist() { return Wait::ms(Ausweisanfrage::AntwortWartezeitMs); }
QString zeilentext(Anlernen& a) { return zeile(a)->findChild<QLabel*>("AnfrageText")->toolTip(); }

} // namespace

// A request shows its line - what waits, for whom - with a cancel key, holds the radio, and the
// window stays usable (the finger's enrolment window stands in front of it). The cancel key (the
// enrolment window's for a finger) ends it without a message: the line goes, the radio is free,
// and an answer that comes later changes nothing.
TEST(Anlernen, AnOpenRequestIsShownUntilItIsCancelled)
{
    for (const Anfragefall& f : anfragefaelle()) {
        SCOPED_TRACE(f.name);
        Anlernen a;
        EXPECT_FALSE(zeile(a)->isVisible());
        f.anfragen(a);
        a.u.dialogs.shown.clear();
        ASSERT_TRUE(zeile(a)->isVisible());
        EXPECT_EQ(zeilentext(a), "T332 " + f.was);
        EXPECT_EQ(zeile(a)->findChild<QPushButton*>("AnfrageAbbrechen")->text(), "T280");
        Funkbelegung& funk = a.app->funk().belegung();
        EXPECT_EQ(funk.inhaber(), Funkbelegung::Auftrag::Ausweis);
        EXPECT_FALSE(funk.belegen(Funkbelegung::Auftrag::Tuertransfer));
        EXPECT_EQ(a.f5().isEnabled(), !f.finger);

        if (f.finger)
            QTest::mouseClick(a.app->benutzer().f51()->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        else
            QTest::mouseClick(zeile(a)->findChild<QPushButton*>("AnfrageAbbrechen"), Qt::LeftButton);
        EXPECT_FALSE(zeile(a)->isVisible());
        EXPECT_TRUE(funk.frei());
        EXPECT_TRUE(a.u.dialogs.shown.isEmpty());
        EXPECT_TRUE(a.f5().isEnabled());
        if (f.finger) {
            EXPECT_FALSE(a.app->benutzer().f51()->isVisible());
        }

        const Abbild vorher = abbild(a);
        a.app->transfer().Telegramm_Auswerten(f.antwort);
        warten([] { return false; }, 1000);
        unveraendert(vorher, abbild(a));
    }
}

// A station that says nothing ends the request after its time, with a warning that names it: the
// line goes, the radio is free, the finger's enrolment window closes, and a late answer changes
// nothing.
TEST(Anlernen, ARequestTheStationLeavesUnansweredEndsAfterItsTime)
{
    for (const Anfragefall& f : anfragefaelle()) {
        SCOPED_TRACE(f.name);
        Anlernen a;
        QElapsedTimer uhr;
        f.anfragen(a);
        uhr.start();
        a.u.dialogs.shown.clear();
        ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }, 100000));
        EXPECT_GE(uhr.elapsed(), frist() * 9 / 10); // a coarse timer may end a little early
        EXPECT_EQ(a.u.dialogs.texts(), QStringList{f.was + "\r\nT333"});
        EXPECT_EQ(a.u.dialogs.shown[0].icon, Dialogs::Icon::Warning);
        EXPECT_EQ(a.u.dialogs.shown[0].title, Titel::Programm);
        if (f.finger) {
            EXPECT_FALSE(a.app->benutzer().f51()->isVisible());
        }
        EXPECT_FALSE(zeile(a)->isVisible());
        EXPECT_TRUE(a.app->funk().belegung().frei());
        EXPECT_TRUE(a.f5().isEnabled());

        const Abbild vorher = abbild(a);
        a.app->transfer().Telegramm_Auswerten(f.antwort);
        warten([] { return false; }, 1000);
        unveraendert(vorher, abbild(a));
    }
}

// The station's answer ends the request: the line goes, the radio is free, no warning follows
// later. A key, a transponder or a finger lands in the row of the user the request was made for,
// wherever the operator has gone meanwhile (another row's key popup, a click elsewhere).
TEST(Anlernen, AnAnswerEndsTheRequestIntoTheRowItWasMadeFor)
{
    struct Fall {
        const char* eintrag;
        std::function<void(SimStation&)> station;
        int spalte;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"Save_Ekey", [](SimStation& s) { s.ekey = schluessel(); }, Schluessel, Id},
        {"Save_RFID", [](SimStation& s) { s.transponder = SimStation::Transponder{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}}; },
         Schluessel, "#12-ID#1:2:3:4:5:6:7:8:9:10"},
        {"FS_anerlen", [](SimStation& s) { s.finger = SimStation::Finger{{13, 14}, QByteArray("\x03\x00\x01", 3), 2}; },
         Bezeichnung, "Slot_Nr: 001"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eintrag);
        Anlernen a;
        // The station takes its time (200 ms at the tests' time scale) for every answer.
        a.sim.setZeitmodell({true, 520, 20000});
        f.station(a.sim.station());
        a.zeile(3);
        a.app->benutzerzustand().BenutzerZeile[1] = 3;
        a.u.dialogs.answerNext(Dialogs::Answer::Yes);
        a.eintrag(f.eintrag);
        ASSERT_TRUE(zeile(a)->isVisible());
        // The operator goes on elsewhere: Carl's key popup, a click beside the finger column.
        a.zeile(4);
        a.app->benutzerzustand().BenutzerZeile[1] = Benutzerzustand::KeineZeile;
        if (QByteArray(f.eintrag) == "FS_anerlen")
            a.app->benutzer().f51()->Command2_Click(); // OK: the enrolment goes on without its window
        a.u.dialogs.shown.clear();

        ASSERT_TRUE(warten([&] { return a.m().text(3, f.spalte) == f.erwartet; }, 100000));
        EXPECT_NE(a.m().text(4, f.spalte), f.erwartet);
        EXPECT_FALSE(zeile(a)->isVisible());
        EXPECT_TRUE(a.app->funk().belegung().frei());
        echtWarten(frist() + 200);
        EXPECT_TRUE(a.u.dialogs.shown.isEmpty()) << a.u.dialogs.texts().join('|').toStdString();
    }
}

// The window stays usable while the station works: a sort (or a deletion, which sorts) moves the
// users, and the key then goes to the row its user stands in now, never to the user who took the
// old row. A user no longer in the table (renamed, deleted) gets nothing, and the operator is told.
TEST(Anlernen, AnAnswerFollowsItsUserThroughASortAndFindsNoneThatLeft)
{
    struct Fall {
        const char* eintrag;
        const char* art;
        std::function<void(SimStation&)> station;
        QString erwartet;
    };
    const Fall faelle[] = {
        {"Save_Ekey", "T328", [](SimStation& s) { s.ekey = schluessel(); }, Id},
        {"Save_RFID", "T330", [](SimStation& s) { s.transponder = SimStation::Transponder{12, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {}}; },
         "#12-ID#1:2:3:4:5:6:7:8:9:10"},
    };
    for (const Fall& f : faelle) {
        for (const bool umbenannt : {false, true}) {
            SCOPED_TRACE(std::string(f.eintrag) + (umbenannt ? " renamed" : " sorted"));
            Anlernen a;
            a.sim.setZeitmodell({true, 520, 20000});
            f.station(a.sim.station());
            a.zeile(3); // Bert
            a.u.dialogs.answerNext(Dialogs::Answer::Yes);
            a.eintrag(f.eintrag);
            ASSERT_TRUE(a.app->benutzer().anfrage().offen());
            // Meanwhile Anna becomes Zora and the table is sorted: Bert moves up, Carl with him.
            a.m().setText(2, Name, "Zora");
            if (umbenannt)
                a.m().setText(3, Name, "Bernd");
            Benutzerbearbeitung::Benutzer_Sortieren(a.m());
            ASSERT_EQ(a.m().text(2, Name), umbenannt ? "Bernd" : "Bert");
            ASSERT_EQ(a.m().text(3, Name), "Carl");
            a.u.dialogs.shown.clear();

            ASSERT_TRUE(warten([&] { return !a.app->benutzer().anfrage().offen(); }, 100000));
            EXPECT_NE(a.m().text(3, Schluessel), f.erwartet); // never Carl's
            if (umbenannt) {
                EXPECT_NE(a.m().text(2, Schluessel), f.erwartet);
                EXPECT_EQ(a.u.dialogs.texts(), QStringList{QStringLiteral("%1, T335 2 Bert\r\nT316").arg(f.art)});
            } else {
                EXPECT_EQ(a.m().text(2, Schluessel), f.erwartet);
                EXPECT_TRUE(a.u.dialogs.shown.isEmpty()) << a.u.dialogs.texts().join('|').toStdString();
            }
        }
    }
}

// An enrolment takes the station's time anew with each of its answers: it ends only when the
// station has said nothing for the whole time. Its four answers come half a time apart, so that the
// last comes twice the time after the request: had only the first given the time anew, the request
// would have ended half a time before.
TEST(Anlernen, EachEnrolmentAnswerGivesTheStationItsTimeAnew)
{
    Anlernen a;
    a.app->benutzerzustand().BenutzerZeile[1] = 3;
    a.eintrag("FS_anerlen");
    for (int zustand : {13, 14, 38, 39}) {
        echtWarten(frist() / 2);
        a.app->transfer().Telegramm_Auswerten(stationsantwort(161, 13, {{13, zustand}}));
    }
    EXPECT_TRUE(a.app->benutzer().anfrage().offen());
    EXPECT_TRUE(a.u.dialogs.shown.isEmpty());
    ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }, 1000000));
    EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T275, T335 2 Bert\r\nT333"});
}

// A request also ends when the adapter is unplugged (warning 334), and a radio key's when the
// station reports it cannot read the key (status 102: its message only).
TEST(Anlernen, AnUnpluggedAdapterOrAnUnreadableKeyEndsTheRequest)
{
    {
        Anlernen a;
        a.zeile(3);
        a.eintrag("Save_RFID");
        a.u.dialogs.shown.clear();
        a.port.openFails = true;
        a.port.unplug();
        ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }, 200000));
        EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T330, T335 2 Bert\r\nT334"});
        EXPECT_FALSE(zeile(a)->isVisible());
        EXPECT_TRUE(a.app->funk().belegung().frei());
    }
    {
        Anlernen a;
        a.sim.eingreifen({SimEingriff::Art::Status, 103, 102});
        a.zeile(3);
        a.u.dialogs.answerNext(Dialogs::Answer::Yes);
        a.eintrag("Save_Ekey");
        a.u.dialogs.shown.clear();
        ASSERT_TRUE(warten([&] { return !a.u.dialogs.shown.isEmpty(); }, 200000));
        EXPECT_FALSE(zeile(a)->isVisible());
        EXPECT_TRUE(a.app->funk().belegung().frei());
        echtWarten(frist() + 200);
        EXPECT_EQ(a.u.dialogs.texts(), QStringList{"T69"});
    }
}
