// The guest card image built from the window's rows: where each marked lock goes, the offsets of
// the first four permanent locks, the stamp and the validity, and every card that is refused
// rather than written without a lock the operator marked.
#include "common/Sprachtexte.h"
#include "common/ZusatzTexte.h"
#include "guest/Kartenaufbau.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Kartenaufbau;

namespace {

const QDate Heute(2026, 3, 5);

// 200 locks: lock k is "Zimmer k" with the serial "10 .20 .30 .<k> " (bytes 10 20 30 k) and the
// door stamp "<9000 + k>", as the window holds them; no marks, no offsets.
Eingaben grund()
{
    Eingaben e;
    for (int k = 1; k <= 200; ++k)
        e.zeilen.append({QStringLiteral("Zimmer %1").arg(k),
                         QStringLiteral("10 .20 .30 .%1 ").arg(k, 2, 16, QLatin1Char('0')).toUpper(), QString(), QString(),
                         QString::number(9000 + k).leftJustified(16)});
    e.offsets = {GastOffset::Gast_Offset{"Frueh", "08:00", "09:30", "OFST0x01"}, {"Spaet", "16:45", "15:00", "OFST0x02"},
                 {"Gleich", "14:00", "09:30", "OFST0x03"}, {"Fremd", "01:00", "12:12", "OFST0x04"}};
    e.gaststart = QStringLiteral("09:30");
    e.gastende = QStringLiteral("15:00");
    e.startzeit = QStringLiteral("14:00");
    e.endzeit = QStringLiteral("11:00");
    e.startdatum = Heute;
    e.enddatum = Heute.addDays(3);
    e.heute = Heute;
    e.gruppe = 7;
    return e;
}

void markieren(Eingaben& e, const QString& marke, std::initializer_list<int> zeilen)
{
    for (int k : zeilen)
        e.zeilen[k - 1].marke = marke;
}

Gastkarte::Slot schloss(int k) { return {0x10, 0x20, 0x30, quint8(k)}; }

} // namespace

TEST(Kartenaufbau, MarkedLocksTakeTheirSlots)
{
    struct Fall {
        const char* name;
        bool hotel;
        std::vector<int> x;
        std::vector<int> p;
        int n;
        std::map<int, int> belegung; // slot -> lock (-1 the group); the others empty
    };
    std::vector<int> viele; // locks 101 to 124
    for (int k = 101; k <= 124; ++k)
        viele.push_back(k);
    std::vector<int> fuenfundzwanzig = viele;
    fuenfundzwanzig.push_back(125);
    std::map<int, int> volleSlots{{0, 3}};
    for (int s = 1; s <= 25; ++s)
        volleSlots[s] = 100 + s;
    std::map<int, int> objektSlots{{0, -1}, {25, 3}};
    for (int s = 1; s <= 24; ++s)
        objektSlots[s] = 100 + s;
    const Fall faelle[] = {
        {"hotel, one room", true, {3}, {}, 4, {{0, 3}}},
        {"hotel, two rooms, two doors", true, {10, 3}, {7, 5}, 6, {{0, 3}, {1, 5}, {2, 7}, {5, 10}}},
        {"hotel, three doors and a room", true, {9}, {2, 4, 6}, 4, {{0, 9}, {1, 2}, {2, 4}, {3, 6}}},
        {"hotel, four doors and a room", true, {9}, {2, 4, 6, 8}, 5, {{0, 9}, {1, 2}, {2, 4}, {3, 6}, {4, 8}}},
        {"object, one room", false, {3}, {}, 6, {{0, -1}, {5, 3}}},
        {"object, two rooms, a door", false, {3, 4}, {1}, 7, {{0, -1}, {1, 1}, {5, 3}, {6, 4}}},
        {"hotel, full: 25 doors and a room", true, {3}, fuenfundzwanzig, 26, volleSlots},
        {"object, full: 24 doors and a room", false, {3}, viele, 26, objektSlots},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Eingaben e = grund();
        e.hotel = f.hotel;
        for (int k : f.x)
            e.zeilen[k - 1].marke = QStringLiteral("X");
        for (int k : f.p)
            e.zeilen[k - 1].marke = QStringLiteral("P");
        const Ergebnis r = bauen(e);
        ASSERT_EQ(r.fehler, Fehler::Keiner);
        EXPECT_EQ(r.karte.Slotanzahl, f.n);
        EXPECT_EQ(r.karte.Kartenmodus, f.hotel ? 128 : 129);
        for (int s = 0; s < Gastkarte::Slots; ++s) {
            const auto it = f.belegung.find(s);
            const Gastkarte::Slot soll = it == f.belegung.end() ? Gastkarte::Slot{} : it->second < 0 ? Gastkarte::Slot{0, 0, 0, 7} : schloss(it->second);
            EXPECT_EQ(r.karte.Slottabelle[size_t(s)], soll) << "slot " << s;
        }
    }
}

TEST(Kartenaufbau, StampValidityAndTimeSlots)
{
    Eingaben e = grund();
    markieren(e, "X", {12, 3});
    e.timermaske = 0x85;
    e.enddatum = Heute.addDays(1);
    e.endzeit = QStringLiteral(" 11:15");
    Ergebnis r = bauen(e);
    ASSERT_EQ(r.fehler, Fehler::Keiner);
    EXPECT_EQ(r.karte.Kartenstempel, 9003); // the door stamp of the first room in row order
    EXPECT_EQ(r.karte.Timermaske, 0x85);
    EXPECT_EQ(r.karte.GueltigAb, (Gastkarte::Zeitpunkt{5, 3, 26, 14, 0}));
    EXPECT_EQ(r.karte.GueltigBis, (Gastkarte::Zeitpunkt{6, 3, 26, 11, 15}));

    // An object card carries today's day stamp, whatever the door stamps.
    e.hotel = false;
    e.zeilen[2].stempel.clear();
    r = bauen(e);
    ASSERT_EQ(r.fehler, Fehler::Keiner);
    EXPECT_EQ(r.karte.Kartenstempel, QDate(2000, 1, 1).daysTo(Heute));
}

TEST(Kartenaufbau, TheFirstFourDoorsCarryTheirOffsetFromTheValidityTimes)
{
    struct Fall {
        const char* name;
        QString id;        // the door's offset
        quint8 stunde;
        quint8 minute;
    };
    const Fall faelle[] = {
        // From the start 14:00 (reference 09:30), offset 08:00: the card time is later by 6:00.
        {"start, later", QStringLiteral("OFST0x01"), 0x80 | 0x40 | 6, 0},
        // From the end 11:00 (reference 15:00), offset 16:45: earlier by 5:45.
        {"end, earlier", QStringLiteral("OFST0x02"), 0x20 | 5, 45},
        {"the same time", QStringLiteral("OFST0x03"), 0x40, 0},
        // Its reference is neither guest time: no offset.
        {"no reference", QStringLiteral("OFST0x04"), 0, 0},
        {"no offset", QString(), 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Eingaben e = grund();
        markieren(e, "X", {50});
        markieren(e, "P", {1, 2});
        e.zeilen[1].offsetId = f.id;
        const Ergebnis r = bauen(e);
        ASSERT_EQ(r.fehler, Fehler::Keiner);
        EXPECT_EQ(r.karte.OffsetStunde, (std::array<quint8, 4>{0, f.stunde, 0, 0}));
        EXPECT_EQ(r.karte.OffsetMinute, (std::array<quint8, 4>{0, f.minute, 0, 0}));
    }

    // A reference equal to both guest times counts from the start; of two offsets that are a
    // door's the last one counts; the fifth door and the rooms carry none.
    Eingaben e = grund();
    e.gastende = e.gaststart;
    e.offsets[2].Id = QStringLiteral("OFST0x01");
    markieren(e, "P", {1, 2, 3, 4, 5});
    markieren(e, "X", {6});
    for (int k : {1, 5, 6})
        e.zeilen[k - 1].offsetId = QStringLiteral("OFST0x01");
    e.zeilen[3].offsetId = QStringLiteral("OFST0x02");
    const Ergebnis r = bauen(e);
    ASSERT_EQ(r.fehler, Fehler::Keiner);
    EXPECT_EQ(r.karte.OffsetStunde, (std::array<quint8, 4>{0x40, 0, 0, 0}));
    EXPECT_EQ(r.karte.OffsetMinute, (std::array<quint8, 4>{0, 0, 0, 0}));
}

TEST(Kartenaufbau, ACardThatWouldLoseAMarkedLockIsRefused)
{
    struct Fall {
        const char* name;
        std::function<void(Eingaben&)> aendern;
        Fehler fehler;
        int zeile;
    };
    auto tueren = [](Eingaben& e, int anzahl) {
        for (int k = 101; k < 101 + anzahl; ++k)
            e.zeilen[k - 1].marke = QStringLiteral("P");
    };
    const Fall faelle[] = {
        {"no room", [](Eingaben& e) { markieren(e, "P", {4}); }, Fehler::KeinX, 0},
        {"a room without serial", [](Eingaben& e) { markieren(e, "X", {3, 8}); e.zeilen[7].serie.clear(); },
         Fehler::OhneSeriennummer, 8},
        {"a door without serial", [](Eingaben& e) { markieren(e, "X", {3}); markieren(e, "P", {9}); e.zeilen[8].serie = "   .   .   .   "; },
         Fehler::OhneSeriennummer, 9},
        {"a serial that is no number", [](Eingaben& e) { markieren(e, "X", {3}); e.zeilen[2].serie = "ZZ .20 .30 .01 "; },
         Fehler::OhneSeriennummer, 3},
        {"hotel: 26 doors leave the room no slot", [&](Eingaben& e) { tueren(e, 26); markieren(e, "X", {3}); },
         Fehler::ZuViele, 3},
        {"object: 25 doors leave the room no slot", [&](Eingaben& e) { e.hotel = false; tueren(e, 25); markieren(e, "X", {3}); },
         Fehler::ZuViele, 3},
        {"a second room past slot 25", [&](Eingaben& e) { tueren(e, 24); markieren(e, "X", {3, 4, 5}); },
         Fehler::ZuViele, 5},
        {"a 27th door", [&](Eingaben& e) { tueren(e, 27); markieren(e, "X", {3}); }, Fehler::ZuViele, 127},
        {"hotel: the room has no stamp", [](Eingaben& e) { markieren(e, "X", {3, 4}); e.zeilen[2].stempel = QString(16, ' '); },
         Fehler::OhneTuerstempel, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Eingaben e = grund();
        f.aendern(e);
        const Ergebnis r = bauen(e);
        EXPECT_EQ(r.fehler, f.fehler);
        EXPECT_EQ(r.zeile, f.zeile);
    }
}

// A validity time that is no time "hh:mm" is never read as 00:00, and a validity that ends
// before it starts is not written: the card is refused.
TEST(Kartenaufbau, AValidityThatIsNoTimeOrEndsBeforeItStartsIsRefused)
{
    struct Fall {
        const char* start;
        const char* ende;
        int endeTage; // the end day after the start day
        Fehler fehler;
    };
    const Fall faelle[] = {
        {"", "11:00", 1, Fehler::StartzeitUngueltig},
        {"  :  ", "11:00", 1, Fehler::StartzeitUngueltig},
        {"1400", "11:00", 1, Fehler::StartzeitUngueltig},
        {"14:00", "", 1, Fehler::EndzeitUngueltig},
        {"14:00", "1a:00", 1, Fehler::EndzeitUngueltig},
        {"14:00", "24:00", 1, Fehler::EndzeitUngueltig},
        {"14:00", "11:00", 0, Fehler::EndeVorBeginn},
        {"14:00", "13:59", 0, Fehler::EndeVorBeginn},
        {"00:00", "23:59", -1, Fehler::EndeVorBeginn},
        {"14:00", "14:00", 0, Fehler::Keiner},
        {"14:00", "11:00", 1, Fehler::Keiner},
        {" 14:00 ", "11:00 ", 1, Fehler::Keiner},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.start) + " / " + f.ende);
        Eingaben e = grund();
        markieren(e, "X", {3});
        e.startzeit = QString::fromLatin1(f.start);
        e.endzeit = QString::fromLatin1(f.ende);
        e.startdatum = Heute.addDays(2);
        e.enddatum = e.startdatum.addDays(f.endeTage);
        EXPECT_EQ(bauen(e).fehler, f.fehler);
    }
}

TEST(Kartenaufbau, ADoorStampIsANumberFrom0To32767)
{
    const std::pair<const char*, std::optional<quint16>> faelle[] = {
        {"9012            ", 9012}, {" 0 ", 0}, {"32767", 32767}, {"32768", std::nullopt}, {"99999999", std::nullopt},
        {"", std::nullopt},          {"  ", std::nullopt}, {"-5", std::nullopt}, {"+5", std::nullopt},
        {"12 3", std::nullopt},      {"9012abc", std::nullopt}, {"abc", std::nullopt},
    };
    for (const auto& [text, wert] : faelle)
        EXPECT_EQ(tuerstempel(QString::fromLatin1(text)), wert) << text;

    // A hotel card whose room's stamp is not such a number is refused as one without stamp.
    Eingaben e = grund();
    markieren(e, "X", {3});
    e.zeilen[2].stempel = QStringLiteral("70000");
    EXPECT_EQ(bauen(e).fehler, Fehler::OhneTuerstempel);
}

TEST(Kartenaufbau, TheOperatorIsToldWhichLock)
{
    Sprachtexte t;
    for (int n = 1; n < Sprachtexte::Anzahl; ++n)
        t.text[size_t(n)] = QStringLiteral("T%1").arg(n);
    Eingaben e = grund();
    e.zeilen[2].name = QStringLiteral("Zimmer 3");
    e.startzeit = QStringLiteral("  :1");
    e.endzeit.clear();
    const std::pair<Ergebnis, QString> faelle[] = {
        {{Fehler::KeinX, 0, {}}, "T231"},
        {{Fehler::OhneTuerstempel, 3, {}}, "T242  [  Zimmer 3  /  Sn:   10 .20 .30 .03  ]  T243"},
        {{Fehler::ZuViele, 3, {}}, QStringLiteral("T%1  [  Zimmer 3  /  Sn:   10 .20 .30 .03  ]  ").arg(ZusatzTexte::KarteZuVoll)},
        {{Fehler::OhneSeriennummer, 3, {}}, QStringLiteral("T%1  [  3  Zimmer 3  ]").arg(ZusatzTexte::KarteOhneSeriennummer)},
        {{Fehler::StartzeitUngueltig, 0, {}}, QStringLiteral("T%1  [  T206 :  \"  :1\"  ]").arg(ZusatzTexte::GueltigkeitKeineZeit)},
        {{Fehler::EndzeitUngueltig, 0, {}}, QStringLiteral("T%1  [  T207 :  \"\"  ]").arg(ZusatzTexte::GueltigkeitKeineZeit)},
    };
    for (const auto& [r, text] : faelle)
        EXPECT_EQ(meldung(r, e, t), text);

    // Both ends of the validity, as the calendars and the time boxes give them.
    e = grund();
    e.startdatum = Heute.addDays(2);
    e.enddatum = Heute;
    EXPECT_EQ(meldung({Fehler::EndeVorBeginn, 0, {}}, e, t),
              QStringLiteral("T%1  [  T215 07.03.2026 14:00  /  T216 05.03.2026 11:00  ]").arg(ZusatzTexte::GueltigkeitVorBeginn));
}
