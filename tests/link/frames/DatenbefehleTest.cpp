/*
 * Tests the frame builders of Datenbefehle on a Befehlsumgebung, where e.d holds the programming
 * data, e.a the transfer state and e.port the written bytes. Each test fills those fields, calls a
 * builder and compares the written frame with one built by lang and werte through pruefeRahmen.
 * The helpers below fill the tables with bytes that follow from each entry's index, so expected
 * payloads are computed rather than listed. Builders that step through blocks or users advance
 * counters in e.a; the tests check those counters, and check that refused calls write nothing.
 */
#include "Befehlsumgebung.h"

#include "common/PbGruppe.h"
#include "common/RecordFile.h"
#include "link/frames/Codepacken.h"

namespace {

// Table entry i of the time tables and holidays holds the values 10i+1, 10i+2, ...
ZeitfensterBytes zeitfenster(int i)
{
    // Byte k of entry i is 10i+k, so entry 3 holds 31..35 and any entry the builder sends can be
    // told from its neighbours.
    const auto b = [i](int k) { return quint8(10 * i + k); };
    return {b(1), b(2), b(3), b(4), b(5)};
}
FeiertagBytes feiertag(int i)
{
    // Same scheme with six bytes: entry 2 holds 21..26.
    const auto b = [i](int k) { return quint8(10 * i + k); };
    return {b(1), b(2), b(3), b(4), b(5), b(6)};
}
// The payload bytes of entries first..first+count-1 of `breite` bytes as the tables above hold them.
QByteArray eintraege(int first, int count, int breite)
{
    // Rebuilds the bytes zeitfenster and feiertag store, by the same formula and the same byte
    // wrap, so expected payloads agree with tabellenFuellen; eintraege(8, 2, 5) gives 81..85 then
    // 91..95.
    QByteArray b;
    for (int i = first; i < first + count; ++i)
        for (int k = 1; k <= breite; ++k)
            b.append(char(10 * i + k));
    return b;
}
QByteArray zeitfensterBytes(int first, int count)
{
    // Width 5 matches ZeitfensterBytes.
    return eintraege(first, count, 5);
}
QByteArray feiertage(int first, int count)
{
    // Width 6 matches FeiertagBytes.
    return eintraege(first, count, 6);
}
QByteArray nullen(int n)
{
    return QByteArray(n, '\0');
}

void tabellenFuellen(Programmierdaten& d)
{
    // Each loop runs over the table's own size, so every slot is filled whatever the sizes are.
    for (int i = 0; i < int(d.TimerTabA.size()); ++i)
        d.TimerTabA[size_t(i)] = zeitfenster(i);
    for (int i = 0; i < int(d.TimerTabB.size()); ++i)
        d.TimerTabB[size_t(i)] = zeitfenster(i);
    // FeiertagTab_Perm is filled over the index range of FeiertagTab_Einzel, so it must be at
    // least as long.
    for (int i = 0; i < int(d.FeiertagTab_Einzel.size()); ++i) {
        d.FeiertagTab_Einzel[size_t(i)] = feiertag(i);
        // Reversed order lets the tests see which permanent index the builder reads: index 0 holds
        // feiertag(21), index 20 holds feiertag(1).
        d.FeiertagTab_Perm[size_t(i)] = feiertag(21 - i);
    }
}

// The person group file with the two fixed groups and one of slots 1, 3, 9, 10.
void gruppendateiSchreiben(const TestUmgebung& u)
{
    // Records are numbered from 1, so the three groups land in records 1..3.
    RecordFile f(PbGruppe::Laenge);
    const std::pair<QByteArray, QByteArray> gruppen[] = {
        {"PB_2008TimA", "XXXXX-----"}, {"PB_2008TimB", "-----XXXXX"}, {"PB_812345678", "X-X-----XX"}};
    for (int r = 0; r < 3; ++r) {
        // Blank-filled so the parts of the record not set below are spaces.
        QByteArray satz(PbGruppe::Laenge, ' ');
        Field::setBytes(satz, PbGruppe::Maske, PbGruppe::Maske_Breite, gruppen[r].second);
        Field::setBytes(satz, PbGruppe::ID, PbGruppe::ID_Breite, gruppen[r].first);
        f.setRecord(r + 1, satz);
    }
    // On failure ASSERT_TRUE returns from this helper only; the calling test goes on.
    ASSERT_TRUE(f.save(u.k->paths.datFile(QString::fromLatin1(PbGruppe::Dateiname))));
}

QByteArray name16(const QByteArray& name)
{
    // Appends a NUL, then pads with blanks to 16: "ANNA" gives "ANNA", NUL and 11 blanks.
    // leftJustified does not cut, so a name of 16 or more characters gives more than 16 bytes.
    return (name + '\0').leftJustified(16, ' ');
}

// Answer 10 of the lock with the slot high, low.
Puffer antwort10(int hoch, int tief)
{
    // The zero-initialised buffer leaves every unset position 0; positions 0..2 form the header of
    // answer 10 with LEN 14.
    Puffer p{};
    p[0] = 0x02;
    p[1] = 14;
    p[2] = 10;
    // The slot is sent high byte first: antwort10(1, 44) is slot 1*256+44 = 300.
    p[14] = quint8(hoch);
    p[15] = quint8(tief);
    return p;
}

// The sixteen values "first : first+1 : ..." with the given separator.
QByteArray sechzehn(int first, const char* trenner = " : ")
{
    // sechzehn(10) gives "10 : 11 : ... : 25"; sechzehn(240) ends at 255, sechzehn(250) runs past
    // a byte's range to 265.
    QByteArrayList l;
    for (int i = 0; i < 16; ++i)
        l.append(QByteArray::number(first + i));
    return l.join(trenner);
}

} // namespace

TEST(Datenbefehle, TimeTables)
{
    // bau points to the builder under test, danach is the block counter expected after it, with
    // 255 after the last block.
    struct Fall {
        const char* name;
        TimerModus modus;
        bool block;
        int startblock;
        Rahmenergebnis (Datenbefehle::*bau)();
        QByteArray erwartet;
        int danach;
    };
    // Timer A blocks carry 8 entries of 5 bytes (40 bytes) and Timer B blocks 5 entries (25 bytes
    // plus 15 zeros), each followed by the block number; in one-frame mode A sends entries 0..7
    // and B entries 0..5 plus ten zeros.
    const Fall faelle[] = {
        {"A block 0", TimerModus::TimerPB_UT, true, 0, &Datenbefehle::Frame_TimerA_Block_Senden,
         lang(25, zeitfensterBytes(0, 8) + werte({0})), 1},
        {"A block 1: entries 8 and 9, then zeros", TimerModus::TimerPB_UT, true, 1,
         &Datenbefehle::Frame_TimerA_Block_Senden, lang(25, zeitfensterBytes(8, 2) + nullen(30) + werte({1})), 2},
        {"A block 2: zeros (entry 10 is never sent)", TimerModus::TimerPB_UT, true, 2,
         &Datenbefehle::Frame_TimerA_Block_Senden, lang(25, nullen(40) + werte({2})), 255},
        {"B block 0: entries 0..4, then zeros", TimerModus::TimerPB_UT, true, 0,
         &Datenbefehle::Frame_TimerB_Block_Senden, lang(27, zeitfensterBytes(0, 5) + nullen(15) + werte({0})), 1},
        {"B block 1: zeros (entry 5 is never sent)", TimerModus::TimerPB_UT, true, 1,
         &Datenbefehle::Frame_TimerB_Block_Senden, lang(27, nullen(40) + werte({1})), 255},
        {"A one frame: entries 0..7", TimerModus::Timer_A_B, false, 0, &Datenbefehle::Frame_TimerA_Senden,
         lang(25, zeitfensterBytes(0, 8)), 0},
        {"B one frame: entries 0..5, zeros at 44..53", TimerModus::Timer_A_B, false, 0,
         &Datenbefehle::Frame_TimerB_Senden, lang(27, zeitfensterBytes(0, 6) + nullen(10)), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A fresh environment per case, so block counters and port writes never carry over.
        Befehlsumgebung e;
        tabellenFuellen(e.d);
        e.d.Timer_Modus = f.modus;
        e.a.Zeittabelle_Block = quint8(f.startblock);
        // Calls the builder through the member pointer on e.daten.
        ASSERT_EQ((e.daten.*f.bau)(), Rahmenergebnis::Gesendet);
        pruefeRahmen(e, f.erwartet);
        EXPECT_EQ(e.a.Zeittabelle_Block, f.danach);
    }
}

TEST(Datenbefehle, Holidays)
{
    // Each block sends its number, then entries 7b..7b+6 of the single holidays: block 2 sends
    // entries 14..20, and the counter goes 1, 2, then 255.
    for (int block = 0; block < 3; ++block) {
        SCOPED_TRACE(block);
        Befehlsumgebung e;
        tabellenFuellen(e.d);
        e.a.Feiertag_Block = quint8(block);
        ASSERT_EQ(e.daten.Frame_Einzelfeiertage_Senden(), Rahmenergebnis::Gesendet);
        pruefeRahmen(e, lang(31, werte({block}) + feiertage(7 * block, 7)));
        EXPECT_EQ(e.a.Feiertag_Block, block < 2 ? block + 1 : 255);

        // The permanent table holds entry i at index 21 - i: block b sends 21-7b down to 15-7b;
        // its seventh entry fills 51..56 and the checksum follows at 57.
        e.a.Feiertag_Block = quint8(block);
        ASSERT_EQ(e.daten.Frame_Permfeiertage_Senden(), Rahmenergebnis::Gesendet);
        QByteArray perm = werte({block});
        // feiertage(21 - i, 1) equals the bytes stored at permanent index i.
        for (int i = 7 * block; i < 7 * block + 7; ++i)
            perm += feiertage(21 - i, 1);
        pruefeRahmen(e, lang(33, perm));
        // Checks LEN directly, beside the whole frame.
        EXPECT_EQ(e.z.TxBuf[1], 56);
    }
}

TEST(Datenbefehle, BlockCounterPastTheLastBlockSendsNothing)
{
    Befehlsumgebung e;
    // One environment for both builders; the block counter is reset to 0 before each.
    for (auto bau : {&Datenbefehle::Frame_TimerA_Block_Senden, &Datenbefehle::Frame_TimerB_Block_Senden}) {
        e.a.Zeittabelle_Block = 0;
        int frames = 0;
        // Counts frames until the builder stops answering Gesendet: blocks 0..2 for Timer A, 0..1
        // for Timer B.
        while ((e.daten.*bau)() == Rahmenergebnis::Gesendet)
            ++frames;
        EXPECT_EQ(frames, bau == &Datenbefehle::Frame_TimerA_Block_Senden ? 3 : 2);
        EXPECT_EQ(e.a.Zeittabelle_Block, 255);
    }
    e.a.Feiertag_Block = 255;
    // Port writes are counted so the refused holiday calls can be shown to add none.
    const auto gesendet = e.port.writes.size();
    EXPECT_EQ(e.daten.Frame_Einzelfeiertage_Senden(), Rahmenergebnis::BlockUngueltig);
    EXPECT_EQ(e.daten.Frame_Permfeiertage_Senden(), Rahmenergebnis::BlockUngueltig);
    EXPECT_EQ(e.port.writes.size(), gesendet);
}

TEST(Datenbefehle, PinPacking)
{
    using Pin = std::array<quint8, 5>;
    // Digits pack two per byte, high nibble first, and unused nibbles are E: "5" gives 5E EE EE EE
    // EE. In "1B*A" both B and * pack as E, and A stays A.
    const std::pair<QByteArray, Pin> faelle[] = {
        {"120345", {0x12, 0xA3, 0x45, 0xEE, 0xEE}}, // after the "0" -> "A" replacement
        {"123456", {0x12, 0x34, 0x56, 0xEE, 0xEE}},
        {"1234567890", {0x12, 0x34, 0x56, 0x78, 0x9A}},
        {"12345678901", {0x12, 0x34, 0x56, 0x78, 0x9A}}, // an eleventh character is not packed
        {"5", {0x5E, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"", {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}},
        {"EEEEEE", {0xEE, 0xEE, 0xEE, 0xEE, 0xEE}}, // fingerprint users
        {"1B*A", {0x1E, 0xEA, 0xEE, 0xEE, 0xEE}},
    };
    for (const auto& [code, pin] : faelle)
        EXPECT_EQ(PIN_Packen(Nullen_Ersetzen(code)), pin) << code.constData();
}

TEST(Datenbefehle, AccessLevelAndTimeProgramOfTheRightsFrame)
{
    struct Fall {
        const char* status;
        int stufe;
    };
    // Status to access level: "1" gives 12, "0" 0, "1/2" 6, "1/3" 4, "ADMI" 13 and "FS+" 10, while
    // an unknown "2" or an empty status also gives 12.
    const Fall stufen[] = {{"1", 12},   {"0", 0},    {"1/2", 6}, {"1/3", 4},
                           {"ADMI", 13}, {"FS+", 10}, {"2", 12},  {"", 12}};
    struct Programm {
        TimerModus modus;
        const char* gruppe;
        int programm;
    };
    // Only Timer_A_B yields a program: 1 for group TimA, 2 for TimB with or without surrounding
    // blanks, 0 for any other group; in TimerPB_UT and Timer_ERROR mode it is always 0.
    const Programm programme[] = {
        {TimerModus::Timer_A_B, "PB_2008TimA", 1},  {TimerModus::Timer_A_B, "PB_2008TimB", 2},
        {TimerModus::Timer_A_B, " PB_2008TimB ", 2}, {TimerModus::Timer_A_B, "-", 0},
        {TimerModus::Timer_A_B, "PB_812345678", 0}, {TimerModus::TimerPB_UT, "PB_2008TimA", 0},
        {TimerModus::TimerPB_UT, "PB_2008TimB", 0}, {TimerModus::Timer_ERROR, "PB_2008TimA", 0},
    };
    // Every status with every program, 64 cases.
    for (const Fall& s : stufen)
        for (const Programm& p : programme) {
            SCOPED_TRACE(testing::Message() << s.status << " " << p.gruppe << " " << int(p.modus));
            Befehlsumgebung e;
            e.d.Timer_Modus = p.modus;
            e.d.PrgEintraege[0] = {.Name = name16("ANNA"), .PbGruppeID = p.gruppe, .Status = s.status,
                                   .Code = "1234"};
            // The slot high, low appears as the first two payload bytes.
            e.a.Benutzer_Slot = {0, 7};
            ASSERT_EQ(e.daten.Frame_Benutzerrechte_Senden(), Rahmenergebnis::Gesendet);
            // Code "1234" packs to 12 34 EE EE EE; then program, level and a final 0, where a
            // radio key instead has 1 followed by its key bytes.
            pruefeRahmen(e, lang(14, {0, 7, 0x12, 0x34, 0xEE, 0xEE, 0xEE, p.programm, s.stufe, 0}));
        }
}

TEST(Datenbefehle, UserOfEachKeyKind)
{
    // Colons without blanks, as transponder data is written; values 100..115.
    const QByteArray transponderDaten = sechzehn(100, ":");
    struct Fall {
        const char* name;
        PrgEintrag eintrag;
        QList<QByteArray> erwartet; // frames 10, 11, 13, 14 [, 67, 67], 55
    };
    // In frame 55 the group masks appear as bit bytes: TimA, slots 1..5, gives 0x1F; slots 1, 3,
    // 9, 10 give 0x05 in the last byte and 0x03 before it. The number after "#" in a transponder
    // id (1, or 12 for DORA) is the third byte of both key parts.
    const Fall faelle[] = {
        {"PIN only, group Timer-A",
         {.Name = name16("ANNA"), .PbGruppeID = "PB_2008TimA", .Status = "1/2", .Code = "120345"},
         {lang(10, {}), lang(11, name16("ANNA")), lang(13, werte({1, 44}) + name16("ANNA")),
          lang(14, {1, 44, 0x12, 0xA3, 0x45, 0xEE, 0xEE, 0, 6, 0}), lang(55, {1, 44, 0, 0, 0x1F})}},
        {"radio key, no group",
         {.Name = name16("BERT"), .PbGruppeID = "-", .Status = "ADMI", .Code = "", .EKeyID = "1 : 2 : 3 : 4",
          .EKeyData = sechzehn(10)},
         {lang(10, {}), lang(11, name16("BERT")), lang(13, werte({1, 44}) + name16("BERT")),
          lang(14, werte({1, 44, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0, 13, 1, 1, 2, 3, 4})
                       + werte({10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25})),
          lang(55, {1, 44, 0, 0, 0})}},
        {"transponder, group of slots 1, 3, 9, 10",
         {.Name = name16("CARL"), .PbGruppeID = "PB_812345678", .Status = "1", .Code = "99",
          .EKeyID = "#1-ID#1:2:3:4:5:6:7:8:9:10", .EKeyData = transponderDaten},
         {lang(10, {}), lang(11, name16("CARL")), lang(13, werte({1, 44}) + name16("CARL")),
          lang(14, {1, 44, 0x99, 0xEE, 0xEE, 0xEE, 0xEE, 0, 12, 0}),
          lang(67, werte({1, 1, 1}) + werte({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
                                             114, 115})),
          // part 2: header mark 195; position 29, which it does not set, is 0 (not part 1's byte)
          lang(67, {1, 2, 1, 1, 44, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}, 195), lang(55, {1, 44, 0, 0x03, 0x05})}},
        {"transponder whose first value has two digits",
         {.Name = name16("DORA"), .PbGruppeID = "-", .Status = "1", .Code = "1",
          .EKeyID = "#12-ID#201:202:203:204:205:206:207:208:209:210", .EKeyData = transponderDaten},
         {lang(10, {}), lang(11, name16("DORA")), lang(13, werte({1, 44}) + name16("DORA")),
          lang(14, {1, 44, 0x1E, 0xEE, 0xEE, 0xEE, 0xEE, 0, 12, 0}),
          lang(67, werte({1, 1, 12}) + werte({100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113,
                                              114, 115})),
          lang(67, {1, 2, 12, 1, 44, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 0}, 195),
          lang(55, {1, 44, 0, 0, 0})}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Befehlsumgebung e;
        // The group file must exist before the rights and time mask frames look up the group ids.
        gruppendateiSchreiben(e.u);
        e.d.Timer_Modus = TimerModus::TimerPB_UT;
        e.d.PrgEintraege[0] = f.eintrag;

        // The order of the transfer: 10, answer 10 with slot 300, 11, 13, 14, the key parts
        // when pending, 55.
        QList<QByteArray> gesendet;
        // ASSERT_EQ inside the lambda returns from the lambda only; the later steps still run.
        const auto merken = [&](Rahmenergebnis r) {
            ASSERT_EQ(r, Rahmenergebnis::Gesendet);
            gesendet.append(e.rahmen());
            pruefeRahmen(e, e.rahmen(), PufferLaenge); // checksum and wire; earlier frames lie beyond
        };
        merken(e.daten.Frame_Benutzer_Anfragen());
        merken(e.daten.Frame_Benutzername_Senden(antwort10(1, 44)));
        merken(e.daten.Frame_Benutzername2_Senden());
        merken(e.daten.Frame_Benutzerrechte_Senden());
        // Key parts follow only when the rights frame left Schluessel_Offen set, as for the
        // transponder cases.
        if (e.a.Schluessel_Offen) {
            merken(e.daten.Frame_Schluessel1_Senden());
            EXPECT_FALSE(e.a.Schluessel_Offen);
            EXPECT_EQ(e.a.Schluessel_Teil2, 1);
            merken(e.daten.Frame_Schluessel2_Senden());
            e.z.Kopf_Kennung = 17; // as the dispatcher does on the answer to part 2
        }
        merken(e.daten.Frame_Zeitmaske_Senden());
        ASSERT_EQ(gesendet.size(), f.erwartet.size());
        for (int i = 0; i < gesendet.size(); ++i)
            EXPECT_EQ(gesendet[i].toHex(' '), f.erwartet[i].toHex(' ')) << "frame " << i;
        // The whole transfer advances the user index from 0 to 1.
        EXPECT_EQ(e.a.Benutzer_Index, 1);
        // The replaced code stays in the entry.
        EXPECT_FALSE(e.d.PrgEintraege[0].Code.contains('0'));

        // The list ends at the next, empty entry: the user-code option goes out instead of 10.
        e.d.Opt_Benutzercodeaenderung = 1;
        merken(e.daten.Frame_Benutzer_Anfragen());
        EXPECT_EQ(gesendet.last().toHex(' '), lang(35, {1}).toHex(' '));
    }
}

TEST(Datenbefehle, RadioKeyRightsFrameOfATimerABLock)
{
    // A two-pass lock's first pass sends no key data; the second pass packs the code again alike.
    Befehlsumgebung e;
    gruppendateiSchreiben(e.u);
    e.d.Timer_Modus = TimerModus::Timer_A_B;
    e.d.PrgEintraege[0] = {.Name = name16("EMIL"), .PbGruppeID = "PB_2008TimB", .Status = "1/3", .Code = "100",
                           .EKeyID = "255 : 0 : 2 : 17", .EKeyData = sechzehn(240)};
    e.a.Benutzer_Slot = {0, 2};
    // Code "100" becomes "1AA" and packs to 1A AE EE EE EE; program 2 for group TimB, level 4 for
    // "1/3".
    const QByteArray ohneSchluessel = lang(14, {0, 2, 0x1A, 0xAE, 0xEE, 0xEE, 0xEE, 2, 4, 0});
    // In the first pass the key flag is 0, no key part is left open, and the time mask bytes of
    // group TimB are kept for later.
    e.d.Zwei_Durchlaeufe = 1;
    ASSERT_EQ(e.daten.Frame_Benutzerrechte_Senden(), Rahmenergebnis::Gesendet);
    pruefeRahmen(e, ohneSchluessel);
    EXPECT_FALSE(e.a.Schluessel_Offen);
    // Slots 6..8 give 0xE0 in the first byte and slots 9 and 10 give 0x03 in the second, first
    // byte lowest slots first.
    EXPECT_EQ(e.a.Zeitmaske_Bytes, (std::array<quint8, 3>{0xE0, 0x03, 0}));

    e.d.Zwei_Durchlaeufe = 0;
    // Reset so the second pass builds entry 0 again.
    e.a.Benutzer_Index = 0;
    ASSERT_EQ(e.daten.Frame_Benutzerrechte_Senden(), Rahmenergebnis::Gesendet);
    // The code in the entry is already "1AA" from the first pass, so it packs to the same bytes;
    // key flag 1, the four id bytes and the sixteen data bytes follow.
    pruefeRahmen(e, lang(14, werte({0, 2, 0x1A, 0xAE, 0xEE, 0xEE, 0xEE, 2, 4, 1, 255, 0, 2, 17})
                                 + werte({240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254,
                                          255})));
}

TEST(Datenbefehle, FingerprintUser)
{
    // A template of 100 values: the length 100 (100, 0), then 2, 3, ..., 99.
    QByteArray template_;
    // Gives "100 : 0 : 2 : 3 : ... : 99 : ", each value followed by " : ".
    for (int i = 0; i < 100; ++i)
        template_ += QByteArray::number(i < 2 ? (i == 0 ? 100 : 0) : i) + " : ";

    Befehlsumgebung e;
    gruppendateiSchreiben(e.u);
    e.d.Timer_Modus = TimerModus::Timer_A_B;
    const QByteArray name = QByteArray("FS_1_1 Maria").leftJustified(16, ' ');
    e.d.PrgEintraege[0] = {.Name = name, .PbGruppeID = "PB_2008TimA", .Status = "FS+", .Code = "EEEEEE",
                           .Template = template_, .FpNr = 300, .PrFlag = 1, .Kind = PrgEintrag::Fingerabdruck};
    // The template goes into table row 3, and the index moves on to 4.
    e.a.Template_Index = 3;

    ASSERT_EQ(e.daten.Frame_Benutzer_Anfragen(), Rahmenergebnis::Gesendet);
    // Answer 10 carries slot 0, 9, yet frame 64 begins with 1, 44: FpNr 300 split high, low. Bytes
    // 70..97 of the template follow the name.
    ASSERT_EQ(e.daten.Frame_FsBenutzer_Senden(antwort10(0, 9)), Rahmenergebnis::Gesendet);
    QByteArray daten70bis97;
    for (int i = 70; i <= 97; ++i)
        daten70bis97.append(char(i));
    pruefeRahmen(e, lang(64, werte({1, 44}) + name + daten70bis97 + werte({10})));
    EXPECT_EQ(e.a.Benutzer_Index, 1);
    EXPECT_EQ(e.a.Template_Index, 4);
    const TemplateEintrag& t = e.a.Template_Tabelle[3];
    EXPECT_EQ(t.Benutzer, 300);
    EXPECT_EQ(t.Flag, 1);
    EXPECT_EQ(t.Laenge, 100);

    // The time mask carries the slot of answer 10, which frame 64 did not.
    ASSERT_EQ(e.daten.Frame_Zeitmaske_Senden(), Rahmenergebnis::Gesendet);
    pruefeRahmen(e, lang(55, {0, 9, 0, 0, 0x1F}), 61);
}

TEST(Datenbefehle, SlotOutsideTheLocksRangeStopsTheUser)
{
    // Slot = high*256+low; 0, 3000 and 65535 are refused, 1 and 2999 taken.
    for (const auto& [hoch, tief, gut] : {std::tuple{0, 0, false}, std::tuple{0x0B, 0xB8, false} /* 3000 */,
                                         std::tuple{0xFF, 0xFF, false}, std::tuple{0, 1, true},
                                         std::tuple{0x0B, 0xB7, true} /* 2999 */}) {
        SCOPED_TRACE(hoch * 256 + tief);
        Befehlsumgebung e;
        // The refusal shows text 72 as a dialog; the taken slots show none.
        e.u.k->texte.text[72] = QStringLiteral("ungueltiger Platz");
        e.d.PrgEintraege[0].Name = name16("ANNA");
        const Rahmenergebnis r = e.daten.Frame_Benutzername_Senden(antwort10(hoch, tief));
        EXPECT_EQ(r, gut ? Rahmenergebnis::Gesendet : Rahmenergebnis::SlotUngueltig);
        EXPECT_EQ(e.port.writes.size(), gut ? 1 : 0);
        EXPECT_EQ(e.u.dialogs.texts(), gut ? QStringList{} : QStringList{QStringLiteral("ungueltiger Platz")});
    }
}

TEST(Datenbefehle, EndOfTheUserList)
{
    // An entry without any character but NULs and blanks ends the list, and so does the end of
    // the table when all 301 entries hold users.
    for (const QByteArray& leer : {QByteArray(), QByteArray(16, ' '), name16("")}) {
        Befehlsumgebung e;
        e.d.PrgEintraege[0].Name = leer;
        ASSERT_EQ(e.daten.Frame_Benutzer_Anfragen(), Rahmenergebnis::Gesendet);
        pruefeRahmen(e, lang(35, {0}));
    }
    Befehlsumgebung e;
    for (PrgEintrag& p : e.d.PrgEintraege)
        p.Name = name16("X");
    // Index 300 is the last entry, so frame 10 still goes out; 301 is past the table and ends the
    // list.
    e.a.Benutzer_Index = 300;
    ASSERT_EQ(e.daten.Frame_Benutzer_Anfragen(), Rahmenergebnis::Gesendet);
    pruefeRahmen(e, lang(10, {}));
    e.a.Benutzer_Index = 301;
    ASSERT_EQ(e.daten.Frame_Benutzer_Anfragen(), Rahmenergebnis::Gesendet);
    pruefeRahmen(e, lang(35, {0}));
    // Past the end, the builders that need a user refuse with KeinBenutzer.
    EXPECT_EQ(e.daten.Frame_Benutzername2_Senden(), Rahmenergebnis::KeinBenutzer);
    EXPECT_EQ(e.daten.Frame_Benutzerrechte_Senden(), Rahmenergebnis::KeinBenutzer);
    EXPECT_EQ(e.daten.Frame_FsBenutzer_Senden(antwort10(0, 1)), Rahmenergebnis::KeinBenutzer);
}

TEST(Datenbefehle, NamesAreSixteenCharacters)
{
    // The data set gives 16 characters; anything else goes out cut or blank-filled, never with
    // the bytes of an earlier frame.
    for (const auto& [name, gesendet] : {std::pair<QByteArray, QByteArray>{"KURZ", "KURZ            "},
                                         {"ABCDEFGHIJKLMNOPQRS", "ABCDEFGHIJKLMNOP"}}) {
        Befehlsumgebung e;
        e.d.PrgEintraege[0].Name = name;
        ASSERT_EQ(e.daten.Frame_Benutzername2_Senden(), Rahmenergebnis::Gesendet);
        // The slot bytes are 0, 0 because no answer 10 set Benutzer_Slot.
        pruefeRahmen(e, lang(13, werte({0, 0}) + gesendet));
    }
}

TEST(Datenbefehle, UnreadableKeyTextsSendNoWrongKey)
{
    // A radio key whose texts do not hold exactly 4 and 16 byte values: the rights frame is refused.
    const std::pair<QByteArray, QByteArray> funk[] = {
        {"1 : 2 : 3", sechzehn(1)},        {"1 : 2 : 3 : 4 : 5", sechzehn(1)}, {"1 : 2 : 3 : 256", sechzehn(1)},
        {"a : b : c : d", sechzehn(1)},    {"1 : 2 : : 4", sechzehn(1)},      {"1 : 2 : 3 : 4", sechzehn(250)},
        {"1 : 2 : 3 : 4", "1 : 2 : 3"},
    };
    for (const auto& [id, daten] : funk) {
        SCOPED_TRACE(id.toStdString() + " / " + daten.toStdString());
        Befehlsumgebung e;
        e.d.PrgEintraege[0] = {.Name = name16("A"), .Code = "10", .EKeyID = id, .EKeyData = daten};
        EXPECT_EQ(e.daten.Frame_Benutzerrechte_Senden(), Rahmenergebnis::SchluesselUnlesbar);
        EXPECT_TRUE(e.port.writes.isEmpty());
        EXPECT_EQ(e.a.Benutzer_Index, 0);
        // The code keeps its "0", so the refusal comes before the zero replacement.
        EXPECT_EQ(e.d.PrgEintraege[0].Code, "10");
    }

    // A transponder that cannot be read: its rights frame (without key data) goes out, the key
    // parts are refused.
    Befehlsumgebung e;
    // The transponder id has only three values after its mark, while its data is readable.
    e.d.PrgEintraege[0] = {.Name = name16("A"), .Code = "1", .EKeyID = "#1-ID#1:2:3", .EKeyData = sechzehn(1, ":")};
    ASSERT_EQ(e.daten.Frame_Benutzerrechte_Senden(), Rahmenergebnis::Gesendet);
    EXPECT_TRUE(e.a.Schluessel_Offen);
    EXPECT_EQ(e.daten.Frame_Schluessel1_Senden(), Rahmenergebnis::SchluesselUnlesbar);
    EXPECT_EQ(e.daten.Frame_Schluessel2_Senden(), Rahmenergebnis::SchluesselUnlesbar);
    EXPECT_EQ(e.port.writes.size(), 1);
    // The refused part 2 leaves the header mark at 17, not the 195 a sent part 2 carries.
    EXPECT_EQ(e.z.Kopf_Kennung, 17);
}

TEST(Datenbefehle, UnreadableTemplateSendsNoFingerprintUser)
{
    // Refused templates: a value of 300, a value that is no number, and 502 values.
    for (const QByteArray& text : {QByteArray("100 : 0 : 300 : "), QByteArray("100 : 0 : x : "),
                                   QByteArray("1 : ").repeated(502)}) {
        Befehlsumgebung e;
        e.d.PrgEintraege[0] = {.Name = name16("F"), .Template = text, .Kind = PrgEintrag::Fingerabdruck};
        EXPECT_EQ(e.daten.Frame_FsBenutzer_Senden(antwort10(0, 1)), Rahmenergebnis::TemplateUnlesbar);
        EXPECT_TRUE(e.port.writes.isEmpty());
        EXPECT_EQ(e.a.Benutzer_Index, 0);
        EXPECT_EQ(e.a.Template_Index, 0);
    }
    Befehlsumgebung e;
    e.d.PrgEintraege[0] = {.Name = name16("F"), .Template = "1 : 0 : ", .Kind = PrgEintrag::Fingerabdruck};
    // With the index at TemplateEintraege the table is full, and nothing is sent even for a
    // readable template.
    e.a.Template_Index = Funkauftrag::TemplateEintraege;
    EXPECT_EQ(e.daten.Frame_FsBenutzer_Senden(antwort10(0, 1)), Rahmenergebnis::TemplateTabelleVoll);
    EXPECT_TRUE(e.port.writes.isEmpty());
}
