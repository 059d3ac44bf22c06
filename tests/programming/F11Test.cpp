// The admin-code window: the code typed as asterisks with the keys of a telephone keypad, the
// station list, the history-from date, and the start and cancel of the job its opener set up.
#include "Programmierplatz.h"

#include "link/network/Netzwerkzustand.h"
#include "link/port/PortZustand.h"
#include "link/stations/Stationszustand.h"
#include "link/transfer/Historienzustand.h"
#include "programming/Codeeingabe.h"
#include "programming/Programmierzustand.h"
#include "programming/StapelGitter.h"
#include "programming/Stapellauf.h"
#include "app/F18.h"
#include "link/transfer/EinheitTabelle.h"
#include "link/transfer/Einheitensuche.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>

using namespace TransferGitter;

namespace {

void station(Stationszustand& s, int zeile, const QByteArray& name, const QByteArray& serial, const QByteArray& port,
             quint8 schluessel = 0)
{
    StationRec& r = s.StationTab[size_t(zeile)];
    r.Serial = serial.leftJustified(StationRec::SerialBreite, ' ', true);
    r.Name = name.leftJustified(StationRec::NameBreite, '\0', true);
    r.Port = port.leftJustified(StationRec::PortBreite, ' ', true);
    r.Key.fill(schluessel);
}

// Lock 1 "Tor" clicked in the program column and answered No: the admin-code window is open.
struct Offen : Programmierplatz {
    explicit Offen(bool mehrereStationen = false)
    {
        u.schreiben("DAT/C64UX12H3D.EZG", schlossliste({{1, "Tor", "03.10.20.30"}}));
        u.schreiben("DAT/LOCKCLASSCOMX.CMB",
                    QByteArray("Halle").leftJustified(16, ' ') + QByteArray("5/5/5/5/5/").leftJustified(20, ' ') + QByteArray(12, ' '));
        sim.schloss({3, 0x10, 0x20, 0x30}, 1, QStringLiteral("120345"));
        starten();
        if (mehrereStationen) {
            u.k->einstellungen.setAutoPortFlag("SET");
            Stationszustand& st = app->stationsZustand();
            st.Stationen_Anzahl = 2;
            app->ports().PortKandidaten_Anzahl = 4;
            station(st, 0, "VODAREVOVIV Nord", "1/1/1/1/1/", "2", 0x11);
            station(st, 1, "REVEZIRIVO1 Tisch", "2/2/2/2/2/", "3");
            station(st, 2, "VODAREVOVIV Halle", "5/5/5/5/5/", "1", 0x55);
            station(st, 3, "Gateway", "3/224/0/1/", "4");
        }
        liste();
        u.dialogs.answerNext(Dialogs::Answer::No);
        klicken(1, Programmieren);
        EXPECT_TRUE(f11().isVisible());
        u.dialogs.shown.clear();
    }
    QComboBox& stationen() { return *f11().findChild<QComboBox*>("Combo1"); }
    QString anzahl() { return label(f11(), "Label2")->text(); }
};

} // namespace

// The keys of the code box: digits and the letters and signs of a telephone keypad give a digit
// and an asterisk, at most six; Backspace takes the last one back; Esc clears the entry; Delete
// and every other key give nothing. In the window Enter is OK, also short of six digits.
TEST(F11, TheCodeBox)
{
    struct Fall {
        const char* tasten; // \b Backspace, \x1b Esc, \x7f Delete
        QByteArray ziffern;
    };
    const Fall faelle[] = {
        {"120345", "120345"},
        {"1203456", "120345"},       // a seventh digit is dropped
        {"ADGJMPTW", "234567"},      // the first letter of each key, six kept
        {"svzSVZ", "789789"},        // the last ones, in either case
        {"QZ:;_+,-.", "790001"},     // Q 7, Z 9, ": ; _" 0, "+ , - ." 1
        {"\b12\b3", "13"},           // Backspace without a digit, and after one
        {"12\x1b" "34", "34"},       // Esc clears
        {"12\x7f" "3", "123"},       // Delete gives nothing
        {"1 2!/ä3", "123"},          // other characters give nothing
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.tasten);
        Codeeingabe e;
        for (const char* c = f.tasten; *c; ++c)
            e.taste(quint8(*c));
        EXPECT_EQ(e.ziffern(), f.ziffern);
    }
    Codeeingabe e;
    EXPECT_EQ(e.taste('a'), Codeeingabe::Stern);
    EXPECT_EQ(e.taste('!'), 0);
    EXPECT_EQ(e.taste(8), 8);
    for (char c : QByteArray("120345"))
        e.taste(c);
    // A digit 0 is packed as 10, so no half of a code byte is 0.
    EXPECT_EQ(e.packen(), (std::array<quint8, 3>{0x12, 0xA3, 0x45}));

    // In the window: asterisks and the count. Enter short of six digits says what is missing
    // (text 61) as OK does: the entry cleared, the window open, nothing sent.
    Offen p;
    const int gesendet = int(p.sim.protokoll().size());
    Codefeld& box = p.f11().codefeld();
    QTest::keyClicks(&box, "12!");
    EXPECT_EQ(box.text(), "**");
    EXPECT_EQ(p.anzahl(), "2");
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T61"});
    EXPECT_TRUE(p.f11().isVisible());
    EXPECT_EQ(box.text(), "");
    EXPECT_EQ(p.sim.protokoll().size(), gesendet);
    QTest::keyClicks(&box, "12");
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClick(&box, Qt::Key_Left);
    QTest::keyClicks(&box, "0345678");
    EXPECT_EQ(box.text(), "******");
    EXPECT_EQ(p.anzahl(), "6");
    EXPECT_EQ(p.f11().eingabe().ziffern(), "120345");
}

// With several stations the list offers every station but the desk station, the lock's own
// preselected; the chosen one gives the port and its radio key. Opened from the lock table only
// the programming stations are offered. A list text without "[" finds no station.
TEST(F11, TheStationList)
{
    Offen p(true);
    QComboBox& liste = p.stationen();
    EXPECT_TRUE(liste.isVisible());
    ASSERT_EQ(liste.count(), 3);
    EXPECT_EQ(liste.itemText(0), "VODAREVOVIV Nord [1/1/1/1/1/]");
    EXPECT_EQ(liste.itemText(1), "VODAREVOVIV Halle [5/5/5/5/5/]");
    EXPECT_EQ(liste.currentIndex(), 1); // the lock's station
    p.app->stationsZustand().AktivKey.fill(0);
    p.code("120345");
    EXPECT_EQ(p.port.portNumber(), 1);
    EXPECT_EQ(p.app->stationsZustand().AktivKey[0], 0x55);
    EXPECT_EQ(p.app->netzZustand().Adapterart, Netzwerkzustand::Direktadapter);
    EXPECT_TRUE(p.abwarten());
    EXPECT_EQ(p.sim.befehle().value(0), 4);

    // A station behind a network gateway takes the lock as a batch of one through that gateway:
    // no login goes to the lock, the batch window shows the row with the chosen station, and the
    // list stays open. (No gateway answers on its port here: the row fails, the batch ends.)
    p.f9().Command2_Click();
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, Programmieren);
    ASSERT_TRUE(p.f11().isVisible()) << p.u.dialogs.texts().join('|').toStdString();
    p.stationen().addItem("Gateway [3/224/0/1/]");
    p.stationen().setCurrentIndex(p.stationen().count() - 1);
    p.sim.protokollLeeren();
    p.u.dialogs.shown.clear();
    p.code("120345");
    EXPECT_FALSE(p.f11().isVisible());
    Stapellauf& stapel = p.app->programmierung().stapel();
    ASSERT_EQ(stapel.zeilen(), 1);
    EXPECT_EQ(stapel.zeile(1).spalte[StapelGitter::StationSerial], "3/224/0/1/");
    EXPECT_EQ(stapel.zeile(1).spalte[StapelGitter::Name], "Tor");
    EXPECT_TRUE(p.app->programmierung().f91().isVisible());
    EXPECT_TRUE(p.f13()->isVisible());
    EXPECT_TRUE(warten([&] { return !stapel.laeuft(); }));
    EXPECT_EQ(p.port.portNumber(), 4);
    EXPECT_EQ(stapel.zeile(1).marke(), "#");
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T359\r\nT360 0\r\nT361 1"});
    EXPECT_FALSE(p.sim.befehle().contains(4));
    // A list text without "[" names no station: the port of the lock's station stays, and the
    // kind of the station before (the gateway) is not taken.
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, Programmieren);
    ASSERT_TRUE(p.f11().isVisible());
    p.sim.protokollLeeren();
    p.stationen().setEditable(true);
    p.stationen().setEditText("Nord");
    p.f11().eingabe().leeren();
    p.code("120345");
    EXPECT_EQ(p.port.portNumber(), 1);
    EXPECT_EQ(p.app->netzZustand().Adapterart, Netzwerkzustand::Gateway);
    EXPECT_TRUE(p.abwarten());
    EXPECT_EQ(p.sim.befehle().value(0), 4) << "a gateway left from before does not take over";

    // From the lock table: the programming stations alone.
    p.f9().Command2_Click();
    p.app->programmierzustand().F11_Modus = 0;
    p.app->programmierzustand().Schloss_StationSN.clear();
    p.f11().Form_Load();
    ASSERT_EQ(p.stationen().count(), 2);
    EXPECT_EQ(p.stationen().currentIndex(), 1); // the last programming station
}

// The history-from date: today minus 20 days when the job reads the history, else none; the
// calendar offers no later day and takes a double-clicked one. Without the transfer list the date
// and the data-start box cannot be used.
TEST(F11, TheHistoryFromDate)
{
    Offen p;
    QLabel* datum = p.label(p.f11(), "Label4");
    EXPECT_EQ(datum->text(), "-- -- . -- -- . -- --");
    EXPECT_EQ(p.app->historie().HistorieAbDatum, "");

    p.a().Historie_Zuerst = 1;
    p.f11().Form_Load();
    EXPECT_EQ(datum->text(), "13.02.2026");
    EXPECT_EQ(p.app->historie().HistorieAbDatum, "13.02.2026");
    EXPECT_TRUE(datum->isEnabled());
    QTest::mouseClick(datum, Qt::LeftButton);
    QCalendarWidget& kalender = p.f11().kalender();
    ASSERT_TRUE(kalender.isVisible());
    EXPECT_EQ(kalender.maximumDate(), QDate(2026, 3, 5));
    EXPECT_EQ(kalender.locale().language(), QLocale::German); // month and day names of the screen language
    p.f11().MV13_DateDblClick(QDate(2026, 1, 31));
    EXPECT_FALSE(kalender.isVisible());
    EXPECT_EQ(datum->text(), "31.01.2026");
    EXPECT_EQ(p.app->historie().HistorieAbDatum, "31.01.2026");
    p.u.k->einstellungen.setSprache("Francais");
    QTest::mouseClick(datum, Qt::LeftButton);
    EXPECT_EQ(kalender.locale().language(), QLocale::French);
    p.f11().MV13_DateDblClick(QDate(2026, 1, 31));

    p.app->programmierzustand().F11_Modus = 0;
    p.f11().Form_Load();
    EXPECT_FALSE(datum->isEnabled());
    EXPECT_FALSE(p.f11().findChild<QCheckBox*>("Check1")->isEnabled());
}

// Start with fewer than six digits: text 61, the entry cleared, the window stays and nothing is
// sent. Cancel (also Esc) gives the list back. The data-start box sets the flag of the data start, but a lock
// with fingerprint users always gets 0. Batch rows left from earlier never take over the start.
TEST(F11, StartAndCancel)
{
    Offen p;
    const int gesendet = int(p.sim.protokoll().size());
    p.code("1203", false);
    QTest::mouseClick(p.knopf(p.f11(), "Command1"), Qt::LeftButton);
    EXPECT_EQ(p.u.dialogs.texts(), QStringList{"T61"});
    EXPECT_EQ(p.f11().codefeld().text(), "");
    EXPECT_TRUE(p.f11().isVisible());
    EXPECT_EQ(p.sim.protokoll().size(), gesendet);

    QTest::mouseClick(p.knopf(p.f11(), "Command2"), Qt::LeftButton);
    EXPECT_FALSE(p.f11().isVisible());
    EXPECT_TRUE(p.f13()->isEnabled());
    EXPECT_TRUE(p.f13()->grid().isEnabled());
    // Esc is Cancel: in the code box (a code typed there is dropped) and wherever the focus is.
    for (const char* fokus : {"Text1", "Check1", "Command1"}) {
        SCOPED_TRACE(fokus);
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.klicken(1, Programmieren);
        ASSERT_TRUE(p.f11().isVisible());
        p.code("12", false);
        QTest::keyClick(p.f11().findChild<QWidget*>(fokus), Qt::Key_Escape);
        EXPECT_FALSE(p.f11().isVisible());
        EXPECT_TRUE(p.f13()->isEnabled());
        EXPECT_EQ(p.f11().eingabe().anzahl(), 0);
        EXPECT_EQ(p.sim.protokoll().size(), gesendet);
    }
    // Closed by the desktop: the same.
    p.u.dialogs.answerNext(Dialogs::Answer::No);
    p.klicken(1, Programmieren);
    ASSERT_TRUE(p.f11().isVisible());
    p.f11().close();
    EXPECT_FALSE(p.f11().isVisible());
    EXPECT_TRUE(p.f13()->isEnabled());

    for (const auto& [neu, finger] : {std::pair{true, false}, {false, false}, {false, true}}) {
        p.u.dialogs.answerNext(Dialogs::Answer::No);
        p.klicken(1, Programmieren);
        p.f11().findChild<QCheckBox*>("Check1")->setChecked(neu);
        p.app->programmierzustand().Fingerabdruck = finger;
        p.a().Abbruch_Anforderung = 1; // left from an earlier job
        p.a().Prg_Zeilen = 3;          // left from an earlier batch
        p.code("120345");
        const char flag = neu || finger ? 0 : 1;
        EXPECT_EQ(p.app->programmierdaten().Datenbeginn_Flag, flag);
        EXPECT_TRUE(p.abwarten());
        EXPECT_EQ(p.sim.finden({3, 0x10, 0x20, 0x30})->zuletzt.value(39), QByteArray(1, flag));
        EXPECT_EQ(p.label(p.f9(), "Label14")->text(), "T110");
        p.f9().Command2_Click();
    }
}

// Opened for a serial number learned by radio (the lock table's way): the programming stations
// only, no history date and no data-start box shown; the start reads over channels 1 to 12 with the wait box, holding the
// radio; Cancel gives the opener back and ends the read's set-up.
TEST(F11, TheSerialReadWay)
{
    Programmierplatz p;
    p.sim.einheit({0x01, 0x50, 0x0A, 0xFF}, 3, QStringLiteral("120345"));
    p.starten();
    int zurueck = 0;
    for (const bool abbrechen : {true, false}) {
        p.app->einheitensuche().Seriennummer_Lesen_Vorbereiten();
        p.app->programmierung().seriennummerLesen([&] { ++zurueck; });
        ASSERT_TRUE(p.f11().isVisible());
        EXPECT_EQ(p.app->programmierzustand().F11_Modus, 0);
        // Only what a serial read uses: no data-start box, no history-from date.
        for (const char* name : {"Check1", "Label3", "Label4"})
            EXPECT_FALSE(p.f11().findChild<QWidget*>(name)->isVisible()) << name;
        EXPECT_TRUE(p.f11().findChild<QWidget*>("Text1")->isVisible());
        if (abbrechen) {
            QTest::mouseClick(p.knopf(p.f11(), "Command2"), Qt::LeftButton);
            EXPECT_EQ(zurueck, 1);
            EXPECT_EQ(p.a().SN_Lese_Modus, 0);
            continue;
        }
        p.sim.protokollLeeren();
        p.code("120345");
        EXPECT_FALSE(p.f11().isVisible());
        EXPECT_TRUE(p.app->warteBox().isVisible());
        EXPECT_EQ(p.belegung().inhaber(), Funkbelegung::Auftrag::Einheitensuche);
        ASSERT_TRUE(warten([&] { return p.belegung().frei(); }));
        EXPECT_EQ(p.sim.befehle(), QList<int>(12, 4));
        EXPECT_EQ(p.sim.protokoll()[2].nutzdaten.at(4), 3); // channel 3 in the third login
        EXPECT_EQ(p.app->einheitTabelle().Einheit_Tabelle[2][0], 0x01);
        EXPECT_FALSE(p.app->warteBox().isVisible());
        EXPECT_EQ(zurueck, 1);
    }
    // Opened for a lock again, it shows them again.
    p.app->programmierzustand().Weg = Programmierzustand::Startweg::Schloss;
    p.f11().Form_Load();
    p.f11().show();
    for (const char* name : {"Check1", "Label3", "Label4"})
        EXPECT_TRUE(p.f11().findChild<QWidget*>(name)->isVisible()) << name;
    p.f11().hide();
}
