// A click on a lock's job cell of the transfer list: the port of the lock's station, the lock's
// channel record, the questions, the data set, and the job state the admin-code window starts.
#include "Programmierplatz.h"

#include "common/Programmierdaten.h"
#include "common/ZusatzTexte.h"
#include "link/frames/Funkauftrag.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"
#include "link/transfer/Historienzustand.h"
#include "programming/Kanaldaten.h"
#include "programming/Programmierzustand.h"

#include <QAction>

using namespace TransferGitter;

namespace {

const QString Kanaldatei = QStringLiteral("DAT/RFCHANDIF12.RFX");

void station(Stationszustand& s, int zeile, const QByteArray& serial, const QByteArray& port)
{
    StationRec& r = s.StationTab[size_t(zeile)];
    r.Serial = serial.leftJustified(StationRec::SerialBreite, ' ', true);
    r.Name = QByteArray("VODAREVOVIV").leftJustified(StationRec::NameBreite, '\0');
    r.Port = port.leftJustified(StationRec::PortBreite, ' ', true);
}

// The lock list of these tests: lock 1 "Tor" with an address and the set-clock option.
struct Liste : Programmierplatz {
    Liste()
    {
        u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "03.10.20.30", "    X"}, {2, "Hof", "03.10.20.31"}}));
    }
};

} // namespace

// A channel field counts when it reads "0" or a number other than 0; otherwise its default: lock
// channel 1, standard channel the system channel, differs 1. "00", a text with no number and zero
// bytes (also those of a record cut short by the end of the file) do not count. Without the file,
// no channel change. A job with the channel change starts on the lock's channel when it is one of
// 1 to 12.
TEST(Auftragsstart, TheChannelRecord)
{
    using Info = std::array<quint8, 3>;
    struct Fall {
        const char* name;
        QByteArray satz; // record 1; empty: no file
        Info info;
        bool wechsel;
        quint8 sendeKanal;
    };
    const Fall faelle[] = {
        {"no file", {}, {0, 0, 0}, false, 7},
        {"on the standard channel", kanalsatz("5", "5", "0"), {5, 5, 0}, false, 7},
        {"off it", kanalsatz("3", "5", "0"), {3, 5, 0}, true, 3},
        {"marked as differing", kanalsatz("5", "5", "1"), {5, 5, 1}, true, 5},
        {"blank fields", kanalsatz("", "", ""), {1, 7, 1}, true, 1},
        {"zero bytes", QByteArray(15, '\0'), {1, 7, 1}, true, 1},
        {"zero bytes in the standard channel", kanalsatz("5", QByteArray(3, '\0'), "0"), {5, 7, 0}, true, 5},
        {"0 counts", kanalsatz("0", "0", "0"), {0, 0, 0}, false, 7},
        {"00 as the lock channel", kanalsatz("00", "5", "0"), {1, 5, 0}, true, 1},
        {"00 as the standard channel", kanalsatz("5", "00", "0"), {5, 7, 0}, true, 5},
        {"00 as the mark", kanalsatz("5", "5", "00"), {5, 5, 1}, true, 5},
        {"no number", kanalsatz("x", "y", "z"), {1, 7, 1}, true, 1},
        {"cut inside its mark", kanalsatz("5", "5", "0").left(10), {5, 5, 1}, true, 5},
        {"cut inside its mark, marked", kanalsatz("3", "5", "1").left(10), {3, 5, 1}, true, 3},
        {"cut before its mark", kanalsatz("5", "5", "0").left(9), {5, 5, 1}, true, 5},
        {"cut inside its standard channel", kanalsatz("5", "12", "0").left(7), {5, 1, 1}, true, 5},
        {"a channel above 12", kanalsatz("13", "7", "1"), {13, 7, 1}, true, 7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TestUmgebung u;
        u.k->einstellungen.setFunkkanalZahl(7);
        if (!f.satz.isEmpty())
            u.schreiben(Kanaldatei, f.satz);
        const auto info = Kanaldaten::laden(u.k->paths, 1, 7);
        ASSERT_TRUE(info);
        EXPECT_EQ(*info, f.info);
        EXPECT_EQ(Kanaldaten::wechselNoetig(*info), f.wechsel);
        const Kanaldaten::Wahl w = Kanaldaten::waehlen(*u.k, 1);
        EXPECT_EQ(w.Info, f.info);
        EXPECT_EQ(w.Wechsel, f.wechsel);
        EXPECT_EQ(w.Sende_Kanal, f.sendeKanal);
        EXPECT_TRUE(w.Warnung.isEmpty());
    }
    // A file that cannot be read is said; the job starts as for a lock on the standard channel.
    TestUmgebung u;
    u.k->einstellungen.setFunkkanalZahl(7);
    u.k->texte.text[ZusatzTexte::DateiNichtGelesen] = QStringLiteral("T%1").arg(ZusatzTexte::DateiNichtGelesen);
    const QString datei = u.k->paths.datFile(QStringLiteral("RFCHANDIF12.RFX"));
    ASSERT_TRUE(u.unlesbar(QStringLiteral("DAT/RFCHANDIF12.RFX")));
    const Kanaldaten::Wahl w = Kanaldaten::waehlen(*u.k, 1);
    EXPECT_EQ(w.Warnung, QStringLiteral("T%1\r\n%2").arg(ZusatzTexte::DateiNichtGelesen).arg(datei));
    EXPECT_EQ(w.Info, (Info{0, 0, 0}));
    EXPECT_FALSE(w.Wechsel);
    EXPECT_EQ(w.Sende_Kanal, 7);
}

// With several stations each lock is served by its own: the first station row with the lock's
// serial gives the port, 1 to 16; the cases that name no usable port are said and leave the port
// alone. With one port chosen by hand that port is taken.
TEST(Auftragsstart, TheLocksStationGivesThePort)
{
    struct Fall {
        const char* name;
        bool automatisch;
        QByteArray stationName;
        QByteArray stationSerial;
        int port;              // the port opened; 0: none
        QStringList meldungen; // before the question
    };
    const QString keine = QStringLiteral("T192\n\rT193");
    const Fall faelle[] = {
        {"no station assigned", true, "", "1/1/1/1/1/", 0, {"T198", keine}},
        {"a station not in the table", true, "Nord", "7/7/7/7/7/", 0, {keine}},
        {"the first of two rows with its serial", true, "Nord", "1/1/1/1/1/", 16, {}},
        {"a port above 16", true, "Sued", "2/2/2/2/2/", 0, {"T194"}},
        {"a port that is no number", true, "West", "3/3/3/3/3/", 0, {"T194"}},
        {"the port chosen by hand", false, "", "", 1, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Liste p;
        p.u.schreiben("DAT/LOCKCLASSCOMX.CMB", f.stationName.leftJustified(16, ' ') + f.stationSerial.leftJustified(20, ' ') +
                                                   QByteArray(12, ' '));
        p.starten();
        p.u.k->einstellungen.setAutoPortFlag(f.automatisch ? "SET" : "RESET");
        Stationszustand& st = p.app->stationsZustand();
        st.Stationen_Anzahl = 2;
        p.app->ports().PortKandidaten_Anzahl = 4;
        station(st, 0, "1/1/1/1/1/", "16");
        station(st, 1, "1/1/1/1/1/", "4");
        station(st, 2, "2/2/2/2/2/", "17");
        station(st, 3, "3/3/3/3/3/", "x");
        p.liste();
        const int vorher = p.port.openCount;
        p.u.dialogs.answerNext(Dialogs::Answer::Cancel);
        p.klicken(1, Programmieren);
        QStringList erwartet = f.meldungen;
        if (f.port)
            erwartet << "T63";
        EXPECT_EQ(p.u.dialogs.texts(), erwartet);
        EXPECT_EQ(p.port.openCount, vorher + (f.port ? 1 : 0));
        if (f.port) {
            EXPECT_EQ(p.port.portNumber(), f.port);
            EXPECT_TRUE(p.port.isOpen());
        }
        EXPECT_TRUE(p.f13()->isEnabled());
        EXPECT_FALSE(p.f11().isVisible());
    }
}

// With automatic detection and exactly one station found, that station serves every lock, also a
// lock without an assignment (the lock table offers none then), and also when the list was loaded
// before the scan found it; a desk station beside it serves no lock. With two stations found, a
// lock without an assignment is refused as before.
TEST(Auftragsstart, OneStationFoundServesEveryLock)
{
    const QString keine = QStringLiteral("T192\n\rT193");
    for (int programmierstationen : {1, 2}) {
        SCOPED_TRACE(programmierstationen);
        Liste p;
        p.starten();
        p.u.k->einstellungen.setAutoPortFlag("SET");
        p.liste(); // no station found yet: the station columns stay empty
        ASSERT_EQ(p.g().text(1, StationName), "");

        // Then the scan finds the desk station and one or two programming stations.
        Stationszustand& st = p.app->stationsZustand();
        p.app->ports().PortKandidaten_Anzahl = 3;
        st.StationTab[0].Serial = QByteArray("8/8/8/8/8/").leftJustified(StationRec::SerialBreite, ' ');
        st.StationTab[0].Name = QByteArray("REVEZIRIVO1").leftJustified(StationRec::NameBreite, '\0');
        st.StationTab[0].Port = QByteArray("5").leftJustified(StationRec::PortBreite, ' ');
        station(st, 1, "1/1/1/1/1/", "4");
        if (programmierstationen == 2)
            station(st, 2, "2/2/2/2/2/", "6");
        st.Stationen_Anzahl = qint16(programmierstationen);

        const int vorher = p.port.openCount;
        p.u.dialogs.answerNext(Dialogs::Answer::Cancel);
        p.klicken(1, Programmieren);
        if (programmierstationen == 1) {
            EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T63"});
            EXPECT_EQ(p.port.openCount, vorher + 1);
            EXPECT_EQ(p.port.portNumber(), 4);
            EXPECT_EQ(p.app->programmierzustand().Schloss_StationSN, "1/1/1/1/1/");
            // Opened again, the list shows that station for the lock.
            p.f13()->findChild<QAction*>(QString::fromUtf8("Zurück"))->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            p.liste();
            EXPECT_EQ(p.g().text(1, StationName), "VODAREVOVIV");
            EXPECT_EQ(p.g().text(1, StationSerial), "1/1/1/1/1/      ");
        } else {
            EXPECT_EQ(p.u.dialogs.texts(), (QStringList{"T198", keine}));
            EXPECT_EQ(p.port.openCount, vorher);
        }
    }
}

// The program column: the history question (Yes history first, No program only, Cancel nothing);
// on the standard channel it is asked before the data set is assembled, off it after, and then
// the job starts on the lock's own channel with the channel change. The lock's batch mark is
// neither toggled nor read, and no value of an earlier job carries over.
TEST(Auftragsstart, TheProgramColumn)
{
    struct Fall {
        const char* name;
        QByteArray kanal; // the lock's channel record; empty: no file
        Dialogs::Answer antwort;
        bool admincode;
        quint8 historieZuerst, histModus, kanalwechsel, sendeKanal;
    };
    const Fall faelle[] = {
        {"Yes", {}, Dialogs::Answer::Yes, true, 1, 255, 0, 1},
        {"No", {}, Dialogs::Answer::No, true, 0, 0, 0, 1},
        {"Cancel", {}, Dialogs::Answer::Cancel, false, 9, 9, 9, 9},
        {"No, off the standard channel", kanalsatz("4", "1", "1"), Dialogs::Answer::No, true, 0, 0, 1, 4},
        {"Yes, a recorded channel outside 1 to 12", kanalsatz("0", "1", "1"), Dialogs::Answer::Yes, true, 1, 255, 1, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Liste p;
        if (!f.kanal.isEmpty())
            p.u.schreiben(Kanaldatei, f.kanal);
        p.starten();
        p.liste();
        Funkauftrag& a = p.a();
        // What an earlier job left.
        a.Historie_Zuerst = a.Hist_Modus = a.Kanalwechsel_Modus = a.Sende_Kanal = 9;
        a.Abbruch_Anforderung = 1;
        p.app->programmierdaten().Zwei_Durchlaeufe = 1;
        p.app->historie().Batterie_Gezeigt = 1;
        p.g().setText(1, Marke, "X");

        p.u.dialogs.answerNext(f.antwort);
        p.klicken(1, Programmieren);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T63"});
        EXPECT_EQ(p.u.dialogs.shown[0].title, "T90");
        EXPECT_EQ(p.u.dialogs.shown[0].buttons, Dialogs::Buttons::YesNoCancel);
        EXPECT_EQ(p.f11().isVisible(), f.admincode);
        EXPECT_EQ(p.f13()->isEnabled(), !f.admincode);
        EXPECT_EQ(p.g().text(1, Marke), "X");
        EXPECT_EQ(a.Historie_Zuerst, f.historieZuerst);
        EXPECT_EQ(a.Hist_Modus, f.histModus);
        EXPECT_EQ(a.Kanalwechsel_Modus, f.kanalwechsel);
        EXPECT_EQ(a.Sende_Kanal, f.sendeKanal);
        // The click's own resets, whatever the answer.
        EXPECT_EQ(a.Abbruch_Anforderung, 0);
        EXPECT_EQ(p.app->programmierdaten().Zwei_Durchlaeufe, 0);
        EXPECT_EQ(p.app->historie().Batterie_Gezeigt, 0);
        EXPECT_EQ(a.Schlossname, "Tor");
        EXPECT_EQ(a.Schloss_Nr, 1);
        if (f.admincode) {
            EXPECT_EQ(a.Upload_Modus, 0);
            EXPECT_EQ(p.app->rahmen().Zieladresse, (std::array<quint8, 4>{3, 0x10, 0x20, 0x30}));
            EXPECT_EQ(a.Schlossadresse_Kopie, p.app->rahmen().Zieladresse);
            EXPECT_EQ(p.app->programmierdaten().Einheit_SN, 0x03102030u);
            EXPECT_EQ(p.app->programmierzustand().Hex_SN, "03102030");
            EXPECT_EQ(p.app->programmierzustand().Fenster.Label8, "05.03.2026"); // the clock is set
        }
    }

    // A data set that cannot be assembled: on the standard channel after the question, off it
    // before (and no question then).
    for (const bool aufKanal : {true, false}) {
        SCOPED_TRACE(aufKanal ? "assembly fails, standard channel" : "assembly fails, off it");
        Liste p;
        if (!aufKanal)
            p.u.schreiben(Kanaldatei, kanalsatz("4", "1", "1"));
        const QString datei = p.u.k->paths.datFile(QStringLiteral("CPRT88X3FDA.PRT"));
        ASSERT_TRUE(p.u.unlesbar(QStringLiteral("DAT/CPRT88X3FDA.PRT")));
        p.starten();
        p.liste();
        p.klicken(1, Programmieren);
        const QString fehler = QStringLiteral("T%1\r\n%2").arg(ZusatzTexte::DatensatzDateiUnlesbar).arg(datei);
        EXPECT_EQ(p.u.dialogs.texts(), aufKanal ? QStringList({"T63", fehler}) : QStringList{fehler});
        EXPECT_FALSE(p.f11().isVisible());
        EXPECT_TRUE(p.f13()->isEnabled());
    }
}

// A lock address that is not four hexadecimal pairs is said, and no job starts.
TEST(Auftragsstart, AnAddressThatNamesNoLock)
{
    Programmierplatz p;
    p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "G1.50.0A.FF"}}));
    p.starten();
    p.liste();
    for (int spalte : {Programmieren, Lesen}) {
        p.u.dialogs.shown.clear();
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.klicken(1, spalte);
        EXPECT_EQ(p.u.dialogs.texts().last(), QStringLiteral("T%1").arg(ZusatzTexte::SchlossadresseUngueltig));
        EXPECT_FALSE(p.f11().isVisible());
        EXPECT_TRUE(p.f13()->isEnabled());
    }
}

// Two passes for a lock between 0x0E6E9000 and 0x0FDFF59C whose users carry a radio key.
TEST(Auftragsstart, TwoPassesByTheSerialRange)
{
    for (const auto& [adresse, zwei] : {std::pair{QByteArray("0E.6E.90.00"), 0}, {QByteArray("0E.6E.90.01"), 1}}) {
        Programmierplatz p;
        p.u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", adresse}}));
        // A user with access to lock 1 and a radio key.
        QByteArray satz = QByteArray("Anna").leftJustified(16, '\0') + QByteArray("-").leftJustified(15, ' ') +
                          QByteArray("1").leftJustified(4, ' ') + QByteArray("1234").leftJustified(10, ' ') + QByteArray(16, ' ') +
                          QByteArray("1 : 2 : 3 : 4").leftJustified(41, ' ') +
                          QByteArray("1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16").leftJustified(93, ' ') + "--" +
                          QByteArray(21, ' ') + QByteArray("X").leftJustified(201, '-');
        p.u.schreiben("DAT/BX10X52WUJ9.UZG", QByteArray(419, ' ') + satz);
        p.starten();
        p.liste();
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.klicken(1, Programmieren);
        ASSERT_TRUE(p.f11().isVisible()) << p.u.dialogs.texts().join('|').toStdString();
        EXPECT_EQ(p.app->programmierzustand().EKey_Vorhanden, 1);
        EXPECT_EQ(p.app->programmierdaten().Zwei_Durchlaeufe, zwei) << adresse.toStdString();
    }
}

// The read column: the question (OK, Cancel), the read job's state; Cancel still leaves the port
// on the lock's station with its name and row set.
TEST(Auftragsstart, TheReadColumn)
{
    for (const auto antwort : {Dialogs::Answer::Cancel, Dialogs::Answer::Ok}) {
        Liste p;
        p.u.schreiben(Kanaldatei, kanalsatz("1", "1", "0") + kanalsatz("6", "1", "0"));
        p.starten();
        p.liste();
        p.a().Kanalwechsel_Modus = 1;
        p.u.dialogs.answerNext(antwort);
        p.klicken(2, Lesen);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T65"});
        EXPECT_EQ(p.u.dialogs.shown[0].buttons, Dialogs::Buttons::OkCancel);
        EXPECT_EQ(p.u.dialogs.shown[0].icon, Dialogs::Icon::None);
        EXPECT_TRUE(p.port.isOpen());
        EXPECT_EQ(p.a().Schlossname, "Hof");
        EXPECT_EQ(p.app->programmierzustand().UnitNr, 2);
        if (antwort == Dialogs::Answer::Cancel) {
            EXPECT_FALSE(p.f11().isVisible());
            continue;
        }
        EXPECT_TRUE(p.f11().isVisible());
        EXPECT_EQ(p.a().Upload_Modus, 1);
        EXPECT_EQ(p.a().Historie_Zuerst, 0);
        EXPECT_EQ(p.a().Kanalwechsel_Modus, 1); // lock 2's record: channel 6
        EXPECT_EQ(p.a().Sende_Kanal, 1);
        EXPECT_EQ(p.app->programmierzustand().Fortschritt_Max, 4000);
        EXPECT_EQ(p.app->programmierdaten().Einheit_SN, 0x03102031u);
        EXPECT_EQ(p.app->programmierdaten().Opt_Zeiteinstellung, 0); // lock 2 has not the set-clock option
    }
}

// While another radio job has the radio a click starts nothing and changes nothing of that job;
// the operator is told.
TEST(Auftragsstart, NothingStartsWhileTheRadioIsTaken)
{
    Liste p;
    p.starten();
    p.liste();
    ASSERT_TRUE(p.belegung().belegen(Funkbelegung::Auftrag::Einheitensuche));
    p.a().Abbruch_Anforderung = 1;
    p.a().Schlossname = "Anderes";
    const int vorher = p.port.openCount;
    for (int spalte : {Programmieren, Lesen}) {
        p.u.dialogs.shown.clear();
        p.klicken(1, spalte);
        EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T273"});
    }
    EXPECT_EQ(p.a().Abbruch_Anforderung, 1);
    EXPECT_EQ(p.a().Schlossname, "Anderes");
    EXPECT_EQ(p.port.openCount, vorher);
    EXPECT_FALSE(p.f11().isVisible());
}
