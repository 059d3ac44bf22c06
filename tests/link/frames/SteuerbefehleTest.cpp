/*
 * Builds each control frame of Steuerbefehle in a Befehlsumgebung and compares the buffer with the
 * bytes the lock or station expects, using pruefeRahmen against lang or werte. Every command
 * returns a Rahmenergebnis. When a duration, a channel or the port is refused, the tests check
 * that nothing reaches the port and that TxBuf keeps its Alt bytes. Other tests follow the side
 * effects a frame has on the Funkauftrag, the view, and the poll and animation counters of the
 * environment.
 */
#include "Befehlsumgebung.h"

#include "link/frames/Codepacken.h"

#include <functional>

namespace {

using Bau = std::function<Rahmenergebnis(Befehlsumgebung&)>;
using Vorher = std::function<void(Befehlsumgebung&)>;

// One table row: optional setup, the command to call, and the frame expected at positions 0..LEN.
struct Fall {
    const char* name;
    Vorher vorher;
    Bau bauen;
    QByteArray erwartet; // positions 0..LEN
    // For a command that writes past the bytes it sends, as the 161 row does, this is the last
    // position the row expects written; it is 0 for the others.
    int beschriebenBis = 0;
};

void nichts(Befehlsumgebung&) {}

// Stores an opening duration as the three text fields of the settings, which command 51 turns into
// seconds.
void dauer(Befehlsumgebung& e, const QByteArray& h, const QByteArray& m, const QByteArray& s)
{
    e.d.AE_Daten.setWert(AE_Einstellung::Stunden, h);
    e.d.AE_Daten.setWert(AE_Einstellung::Minuten, m);
    e.d.AE_Daten.setWert(AE_Einstellung::Sekunden, s);
}

} // namespace

TEST(Steuerbefehle, EveryFrameAsTheLockAndStationTakeIt)
{
    const Fall faelle[] = {
        {"3 unit end", nichts, [](auto& e) { return e.steuer.Frame_Einheit_Ende_Senden(); }, lang(3, {})},
        {"4 login: admin code 120345 with 0 as 0xA, channel 9",
         [](auto& e) {
             // AdmCode_Packen puts two digits in each byte with 0 written as 0xA, so "120345"
             // becomes 12 A3 45. Frame 4 sends these three bytes, then EE, the channel 9, AA and
             // 55.
             e.d.AdmCode_Bytes = *AdmCode_Packen("120345");
             e.a.Sende_Kanal = 9;
         },
         [](auto& e) { return e.steuer.Frame_Anmelden_Senden(); }, lang(4, {0x12, 0xA3, 0x45, 0xEE, 9, 0xAA, 0x55})},
        {"5 end", nichts, [](auto& e) { return e.steuer.Frame_Ende_Senden(); }, lang(5, {})},
        {"7 date 05.03.2026", [](auto& e) { e.d.Opt_Zeiteinstellung = 1; },
         [](auto& e) { return e.steuer.Frame_Datum_Senden(); }, lang(7, {5, 3, 26})},
        {"8 poll", nichts, [](auto& e) { return e.steuer.Frame_Abfrage_Senden(); }, lang(8, {})},
        {"9 time 07:08:09", nichts, [](auto& e) { return e.steuer.Frame_Uhrzeit_Senden(); }, lang(9, {7, 8, 9})},
        {"18 admin code change 120345 -> 987650",
         [](auto& e) {
             // Frame 18 carries 33 33, then the old code followed by EE EE, then the new code
             // followed by EE EE.
             e.d.AdmCode_Alt = *AdmCode_Packen("120345");
             e.d.AdmCode_Neu = *AdmCode_Packen("987650");
         },
         [](auto& e) { return e.steuer.Frame_Admincode_Aendern_Senden(); },
         lang(18, {0x33, 0x33, 0x12, 0xA3, 0x45, 0xEE, 0xEE, 0x98, 0x76, 0x5A, 0xEE, 0xEE})},
        {"21 closing", nichts, [](auto& e) { return e.steuer.Frame_Abschluss_Senden(); }, lang(21, {})},
        {"23 history start", [](auto& e) { e.a.KurzCmd_Kanal = 2; },
         [](auto& e) { return e.steuer.Frame_HistorieStart_Senden(); }, lang(23, {0})},
        {"35 user-code option", [](auto& e) { e.d.Opt_Benutzercodeaenderung = 1; },
         [](auto& e) { return e.steuer.Frame_Benutzercodeaenderung_Senden(); }, lang(35, {1})},
        {"37 summer time", [](auto& e) { e.d.Opt_Zeitumstellung = 1; },
         [](auto& e) { return e.steuer.Frame_Zeitumstellung_Senden(); }, lang(37, {1})},
        {"39 data start", [](auto& e) { e.d.Datenbeginn_Flag = 1; },
         [](auto& e) { return e.steuer.Frame_Datenbeginn_Senden(); }, lang(39, {1})},
        {"39 data start to a unit", [](auto& e) { e.d.Datenbeginn_Flag = 1; },
         [](auto& e) { return e.steuer.Frame_Datenbeginn_Null_Senden(); }, lang(39, {0})},
        {"40 channel change to channel 7", nichts, [](auto& e) { return e.steuer.Frame_Kanalwechsel_Senden(); },
         lang(40, {6})},
        {"41 channel change end", nichts, [](auto& e) { return e.steuer.Frame_Kanalwechsel_Ende_Senden(); },
         lang(41, {6})},
        {"47 priority", [](auto& e) { e.d.Prioritaet_Wert = 3; },
         [](auto& e) { return e.steuer.Frame_Prioritaet_Senden(); }, lang(47, {3})},
        {"50 EMI", [](auto& e) { e.d.EMI_Wert = 20; }, [](auto& e) { return e.steuer.Frame_EMI_Senden(); },
         lang(50, {20})},
        {"51 duration 01:30:00, position 18 as it was",
         [](auto& e) {
             // Flag2 "1" and Dauer_Aus "0" give the first two bytes 1 and 0. The duration 01:30:00
             // is 5400 s = 0x1518, sent high byte first as 15 18.
             e.d.AE_Daten.setWert(AE_Einstellung::Flag2, "1");
             e.d.AE_Daten.setWert(AE_Einstellung::Dauer_Aus, "0");
             dauer(e, "01", "30", "00");
         },
         [](auto& e) { return e.steuer.Frame_Geraetepar1_Senden(); }, lang(51, {1, 0, 0x15, 0x18, 0})},
        {"59 level 090 with option",
         [](auto& e) {
             // The level "090" goes out as 90, and the option "1" as the bytes 3, 1.
             e.d.AE_Daten.setWert(AE_Einstellung::Stufe, "090");
             e.d.AE_Daten.setWert(AE_Einstellung::AE_Option, "1");
         },
         [](auto& e) { return e.steuer.Frame_Geraetepar2_Senden(); }, lang(59, {1, 90, 3, 1})},
        {"102 station channel (the second value lies under the checksum)", nichts,
         [](auto& e) { return e.steuer.Frame_Station_Funkkanal_Senden(); }, lang(102, {6})},
        {"103 E-Key search with both values",
         [](auto& e) {
             // Frame_Kurzbefehl_Senden takes a LEN and a command number. With LEN 15 both
             // Funkauftrag values reach the frame. With LEN 13 (command 161) they are written past
             // LEN and checked up to position 15.
             e.a.KurzCmd_Kanal = 7;
             e.a.KurzCmd_Modus = 100;
         },
         [](auto& e) { return e.steuer.Frame_Kurzbefehl_Senden(15, 103); }, lang(103, {7, 100})},
        {"161 finger teach-in: 15 bytes before stuffing; both values written, neither sent",
         [](auto& e) { e.a.KurzCmd_Kanal = 7; }, [](auto& e) { return e.steuer.Frame_Kurzbefehl_Senden(13, 161); },
         lang(161, {}), 15},
        {"107 station channel select, 8..14 zero", [](auto& e) { e.a.Sende_Kanal = 5; },
         [](auto& e) { return e.steuer.Frame_Kanal_Waehlen(); },
         werte({0x02, 14, 107, 5, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0})},
        {"111 station channel select for a unit, 9..14 zero", [](auto& e) { e.a.Sende_Kanal = 5; },
         [](auto& e) { return e.steuer.Frame_Kanal_Waehlen2(1); },
         werte({0x02, 14, 111, 5, 1, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0})},
    };
    // A fresh environment for each row keeps one command's buffer and job fields from reaching the
    // next.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Befehlsumgebung e;
        f.vorher(e);
        EXPECT_EQ(f.bauen(e), Rahmenergebnis::Gesendet);
        pruefeRahmen(e, f.erwartet, f.beschriebenBis);
    }
}

TEST(Steuerbefehle, AdminCodePacking)
{
    using Code = std::array<quint8, 3>;
    // Only six digits are packed: "000000" becomes AA AA AA, and a wrong length, a letter or a
    // blank gives no value.
    EXPECT_EQ(AdmCode_Packen("120345"), (Code{0x12, 0xA3, 0x45}));
    EXPECT_EQ(AdmCode_Packen("000000"), (Code{0xAA, 0xAA, 0xAA}));
    EXPECT_EQ(AdmCode_Packen("987650"), (Code{0x98, 0x76, 0x5A}));
    for (const char* falsch : {"", "12345", "1234567", "12a456", " 12345", "12 345"})
        EXPECT_FALSE(AdmCode_Packen(falsch)) << falsch;
}

TEST(Steuerbefehle, DateStepFollowsTheClockOptionAndTheHistoryJob)
{
    struct Fall {
        int zeiteinstellung, historieZuerst, upload;
        QByteArray erwartet;
        QList<bool> historieAnzeige;
    };
    // Frame_Datum_Senden sends the date (7) only when Opt_Zeiteinstellung is exactly 1, whatever
    // the history fields hold. Otherwise a history-first or upload job sends the history start
    // (23) and shows it with the upload flag. With neither job, the data start (39) goes out with
    // 0.
    const Fall faelle[] = {
        {1, 1, 1, lang(7, {5, 3, 26}), {}},
        {0, 0, 0, lang(39, {0}), {}}, // no date: the data start goes out instead
        {0, 1, 0, lang(23, {0}), {false}},
        {0, 0, 1, lang(23, {0}), {true}},
        {2, 0, 0, lang(39, {0}), {}}, // only 1 sets the clock
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.zeiteinstellung << f.historieZuerst << f.upload);
        Befehlsumgebung e;
        e.d.Opt_Zeiteinstellung = quint8(f.zeiteinstellung);
        e.a.Historie_Zuerst = quint8(f.historieZuerst);
        e.a.Upload_Modus = quint8(f.upload);
        e.a.Historie_Stop = 1;
        EXPECT_EQ(e.steuer.Frame_Datum_Senden(), Rahmenergebnis::Gesendet);
        pruefeRahmen(e, f.erwartet);
        EXPECT_EQ(e.view.historie, f.historieAnzeige);
        // Where the history start went out, Historie_Stop, set to 1 before, must be back at 0.
        if (!f.historieAnzeige.isEmpty()) {
            EXPECT_EQ(e.a.Historie_Stop, 0);
        }
    }

    // The year byte is the last two digits, the date that of the clock when the frame is built.
    Befehlsumgebung e;
    e.d.Opt_Zeiteinstellung = 1;
    // The year 2100 gives the byte 0, since only the last two digits are sent. Date and time are
    // read from the clock each time a frame is built.
    e.u.clock.current = QDateTime(QDate(2100, 12, 31), QTime(23, 59, 58));
    ASSERT_EQ(e.steuer.Frame_Datum_Senden(), Rahmenergebnis::Gesendet);
    pruefeRahmen(e, lang(7, {31, 12, 0}));
    ASSERT_EQ(e.steuer.Frame_Uhrzeit_Senden(), Rahmenergebnis::Gesendet);
    pruefeRahmen(e, lang(9, {23, 59, 58}));
}

TEST(Steuerbefehle, OpeningDuration)
{
    struct Fall {
        QByteArray h, m, s;
        int hoch, tief; // -1: refused
    };
    // Hours, minutes and seconds become h * 3600 + m * 60 + s, sent as high and low byte, and
    // blank or NUL fields count as 0. For example, 17:59:59 is 64799 = 0xFD1F, and "5 ", "0 ", "9
    // " is 18009 = 0x4659. Anything above 65535 s, a letter or a sign is refused.
    const Fall faelle[] = {
        {"01", "30", "00", 0x15, 0x18},
        {"17", "59", "59", 0xFD, 0x1F}, // the longest the attached-unit window allows
        {"5 ", "0 ", "9 ", 0x46, 0x59}, // stored without leading zeros, blank-padded
        {"  ", "  ", "  ", 0, 0},
        {QByteArray(2, '\0'), QByteArray(2, '\0'), QByteArray(2, '\0'), 0, 0}, // never set
        {"18", "12", "15", 0xFF, 0xFF},                                         // 65535 s
        {"18", "12", "16", -1, -1},                                             // one second more
        {"99", "99", "99", -1, -1}, // would lose the bits above 16 and open for 9.6 h instead of 101 h
        {"1a", "00", "00", -1, -1},
        {"-1", "00", "00", -1, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QByteArray(f.h + ":" + f.m + ":" + f.s).toHex(' ').toStdString());
        Befehlsumgebung e;
        dauer(e, f.h, f.m, f.s);
        const Rahmenergebnis r = e.steuer.Frame_Geraetepar1_Senden();
        if (f.hoch < 0) {
            EXPECT_EQ(r, Rahmenergebnis::DauerUngueltig);
            EXPECT_TRUE(e.port.writes.isEmpty());
            // A refused duration leaves every TxBuf byte at Alt, so the check comes before any
            // byte of the frame is written.
            EXPECT_TRUE(std::all_of(e.z.TxBuf.begin(), e.z.TxBuf.end(), [](quint8 b) { return b == Alt; }));
        } else {
            EXPECT_EQ(r, Rahmenergebnis::Gesendet);
            pruefeRahmen(e, lang(51, {0, 0, f.hoch, f.tief, 0}));
        }
    }
}

TEST(Steuerbefehle, LevelAndOptionBytes)
{
    struct Fall {
        QByteArray stufe, option;
        int pegel, a, b;
    };
    // The three-digit levels here are sent as their numbers, while "000", " 90" and NUL bytes send
    // 255. The option "1" gives the bytes 3, 1, and any other value gives 0, 0.
    const Fall faelle[] = {
        {"090", "1", 90, 3, 1},  {"130", "0", 130, 0, 0}, {"170", "", 170, 0, 0},
        {"210", "1", 210, 3, 1}, {"255", "1", 255, 3, 1}, {"000", "0", 255, 0, 0},
        {" 90", "1", 255, 3, 1}, // the level must be written with three digits
        {QByteArray(3, '\0'), QByteArray(1, '\0'), 255, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.stufe.toHex(' ').toStdString());
        Befehlsumgebung e;
        e.d.AE_Daten.setWert(AE_Einstellung::Stufe, f.stufe, '\0');
        e.d.AE_Daten.setWert(AE_Einstellung::AE_Option, f.option, '\0');
        ASSERT_EQ(e.steuer.Frame_Geraetepar2_Senden(), Rahmenergebnis::Gesendet);
        pruefeRahmen(e, lang(59, {1, f.pegel, f.a, f.b}));
    }
    // The flags of command 51 are 1 only for "1".
    for (const char* wert : {"1", "0", "9", " "}) {
        Befehlsumgebung e;
        e.d.AE_Daten.setWert(AE_Einstellung::Flag2, wert);
        e.d.AE_Daten.setWert(AE_Einstellung::Dauer_Aus, wert);
        ASSERT_EQ(e.steuer.Frame_Geraetepar1_Senden(), Rahmenergebnis::Gesendet);
        // Both flags of command 51 take 1 only from the text "1"; "0", "9" and a blank give 0.
        const int flag = QByteArray(wert) == "1" ? 1 : 0;
        pruefeRahmen(e, lang(51, {flag, flag, 0, 0, 0}));
    }
}

TEST(Steuerbefehle, ChannelOutsideOneToTwelveIsRefused)
{
    const std::function<Rahmenergebnis(Steuerbefehle&)> kanalbefehle[] = {
        [](Steuerbefehle& s) { return s.Frame_Kanalwechsel_Senden(); },
        [](Steuerbefehle& s) { return s.Frame_Kanalwechsel_Ende_Senden(); },
        [](Steuerbefehle& s) { return s.Frame_Station_Funkkanal_Senden(); },
    };
    // The settings line as stored: a channel of 1..12 goes out as channel - 1; a line without a
    // channel (a first start) is channel 1.
    const std::pair<QByteArray, int> kanaele[] = {{" 1 ", 0},  {" 12 ", 11}, {"", 0},    {" 0 ", -1},
                                                  {" 13 ", -1}, {"-1", -1},  {"abc", -1}, {" 255 ", -1}};
    for (const auto& bau : kanalbefehle)
        for (const auto& [zeile, byte] : kanaele) {
            SCOPED_TRACE(zeile.toStdString());
            Befehlsumgebung e;
            e.u.k->einstellungen.Funkkanal = zeile;
            const Rahmenergebnis r = bau(e.steuer);
            // A refused channel returns KanalUngueltig and writes nothing. It leaves position 14,
            // where an accepted channel byte lands, at Alt, and KurzCmd_Kanal at 0.
            if (byte < 0) {
                EXPECT_EQ(r, Rahmenergebnis::KanalUngueltig);
                EXPECT_TRUE(e.port.writes.isEmpty());
                EXPECT_EQ(e.z.TxBuf[14], Alt);
                EXPECT_EQ(e.a.KurzCmd_Kanal, 0);
            } else {
                EXPECT_EQ(r, Rahmenergebnis::Gesendet);
                EXPECT_EQ(e.z.TxBuf[14], byte);
            }
        }
}

TEST(Steuerbefehle, DataStartArmsThePollForLocksOfThePollRange)
{
    struct Fall {
        quint32 sn;
        int poll;
    };
    // Only serial numbers from 0x01000001 to 0x02000000, both ends included, start the poll. The
    // try counter and the answer flag are reset either way.
    const Fall faelle[] = {{0x01000000, 0}, {0x01000001, 1}, {0x01D00001, 1}, {0x02000000, 1}, {0x02000001, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sn);
        Befehlsumgebung e;
        e.d.Einheit_SN = f.sn;
        e.a.Timer7_Versuche = 4;
        e.a.Abfrage_Antwort = 1;
        ASSERT_EQ(e.steuer.Frame_Datenbeginn_Senden(), Rahmenergebnis::Gesendet);
        EXPECT_EQ(e.abfrageGestartet, f.poll);
        EXPECT_EQ(e.a.Timer7_Versuche, 0);
        EXPECT_EQ(e.a.Abfrage_Antwort, 0);
    }
    // The data start to a unit never polls.
    Befehlsumgebung e;
    e.d.Einheit_SN = 0x01000001;
    ASSERT_EQ(e.steuer.Frame_Datenbeginn_Null_Senden(), Rahmenergebnis::Gesendet);
    EXPECT_EQ(e.abfrageGestartet, 0);
}

TEST(Steuerbefehle, ClosingShowsTheFinishedStateOrTheAnimationOfAFirstPass)
{
    Befehlsumgebung e;
    // Each closing sets the view's finished state; the animation starts only when Zwei_Durchlaeufe
    // is 1.
    ASSERT_EQ(e.steuer.Frame_Abschluss_Senden(), Rahmenergebnis::Gesendet);
    EXPECT_EQ(e.view.abschluss, 1);
    EXPECT_EQ(e.animationGestartet, 0);

    e.d.Zwei_Durchlaeufe = 1;
    ASSERT_EQ(e.steuer.Frame_Abschluss_Senden(), Rahmenergebnis::Gesendet);
    EXPECT_EQ(e.view.abschluss, 1);
    EXPECT_EQ(e.animationGestartet, 1);
}

TEST(Steuerbefehle, PortThatCannotBeOpenedSendsNothingAndShowsNoSuccess)
{
    Befehlsumgebung e;
    e.port.close();
    e.port.openFails = true;
    // The serial number lies in the poll range, so a poll that started would show in
    // abfrageGestartet. A port that cannot be opened returns PortFehlt before any of that happens.
    e.d.Einheit_SN = 0x01500000;
    EXPECT_EQ(e.steuer.Frame_Abschluss_Senden(), Rahmenergebnis::PortFehlt);
    EXPECT_EQ(e.steuer.Frame_Datenbeginn_Senden(), Rahmenergebnis::PortFehlt);
    EXPECT_EQ(e.steuer.Frame_Kanal_Waehlen(), Rahmenergebnis::PortFehlt);
    EXPECT_TRUE(e.port.written.isEmpty());
    EXPECT_EQ(e.view.abschluss, 0);
    EXPECT_EQ(e.abfrageGestartet, 0);
}
