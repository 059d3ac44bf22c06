// The network frames byte for byte: header, user-data frames with their blocks and checksums,
// settings and table blocks, user slots, fingerprint frames, date and time, history requests, the
// encipherment of the payload, and the gateway test of a station's identity.
#include "common/PbGruppe.h"
#include "common/Programmierdaten.h"
#include "common/RecordFile.h"
#include "link/frames/Codepacken.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienzustand.h"
#include "link/network/Netzwerkadapter.h"
#include "link/network/Netzwerkrahmen.h"
#include "link/network/Netzwerkzustand.h"
#include "link/network/Nutzdatenchiffre.h"
#include "Netztestdaten.h"
#include "support/Fakes.h"
#include "support/funksim/SimCodec.h"

#include <gtest/gtest.h>

using namespace Netztestdaten;

namespace {

constexpr quint8 Alt = 0xC3; // what earlier frames left in TxBuf

quint8 summe(const Puffer& tx, int von, int bis)
{
    return SimCodec::pruefsumme(QByteArray(reinterpret_cast<const char*>(tx.data()), PufferLaenge), von, bis);
}

// A cipher that flips every bit, so that the enciphered bytes are easy to find; it counts its
// calls and may fail.
struct KippCipher : BlockCipher {
    bool encryptData(Block& b, const Key&) override
    {
        ++aufrufe;
        if (versagt)
            return false;
        for (auto& x : b)
            x ^= 0xFF;
        return true;
    }
    int aufrufe = 0;
    bool versagt = false;
};

struct Netzumgebung {
    Netzumgebung()
    {
        z.TxBuf.fill(Alt);
        u.k->einstellungen.setFunkkanalZahl(3);
        d.AdmCode_Bytes = *AdmCode_Packen("120345");
        a.Schlossadresse_Kopie = {0x03, 0x10, 0x20, 0x30};
        z.Zieladresse = {0x99, 0x11, 0x22, 0x33}; // byte 0 is taken from the lock's own address
    }
    void benutzer(std::initializer_list<PrgEintrag> liste)
    {
        int i = 0;
        for (const PrgEintrag& e : liste)
            d.PrgEintraege[size_t(i++)] = e;
    }
    void pinBenutzerFuellen(int n)
    {
        for (int i = 0; i < n; ++i)
            d.PrgEintraege[size_t(i)] = pinBenutzer("U" + QByteArray::number(i), "1234");
    }
    QByteArray tx(int von, int bis) const
    {
        return QByteArray(reinterpret_cast<const char*>(z.TxBuf.data()) + von, bis - von + 1);
    }

    TestUmgebung u;
    Rahmenzustand z;
    Netzwerkzustand n;
    Programmierdaten d;
    Funkauftrag a;
    Historienzustand h;
    Netzwerkrahmen r{z, n, *u.k, d, a, h};
};

// Every block checksum from `anfang` on (data bytes `daten`), and the final checksum at L.
void pruefsummenPruefen(const Netzumgebung& e, int anfang, int L)
{
    int p = anfang;
    while (p < L) {
        const int n = std::min(128, L - 1 - p);
        EXPECT_EQ(e.z.TxBuf[size_t(p + n)], summe(e.z.TxBuf, p, p + n - 1)) << "block checksum at " << p + n;
        p += n + 1;
    }
    EXPECT_EQ(p, L);
    EXPECT_EQ(e.z.TxBuf[size_t(L)], summe(e.z.TxBuf, 0, L - 1)) << "final checksum at " << L;
}

} // namespace

TEST(Netzwerkrahmen, HeaderWritesPositionsZeroToTwentyNine)
{
    Netzumgebung e;
    e.n.Netzw_RahmenAnzahl = 7;
    e.n.Netzw_Zieladresse = {1, 2, 3, 4};
    e.n.Netzw_Einheitadressen = {{{5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}, {21, 22, 23, 24}}};
    e.n.Netzw_Kopfmarke = {255, 254};
    e.r.NetzwKopf_Setzen(2, 0x90, 0x04, 0xEA, 0, 20);
    QByteArray erwartet = SimCodec::bytes({2, 2, 0x90, 7, 0x04, 0xEA, 1, 2, 3, 4});
    for (int i = 5; i <= 20; ++i)
        erwartet.append(char(i));
    erwartet += SimCodec::bytes({0, 20, 255, 254, Alt, Alt});
    EXPECT_EQ(e.tx(0, 31).toHex(' '), erwartet.toHex(' '));
}

TEST(Netzwerkrahmen, UserDataFrameSizesAndChecksums)
{
    // Users n: the frames' lengths L in order (frame count 1 + ceil((n - 9) / 19)).
    const std::pair<int, QList<int>> faelle[] = {
        {0, {677}}, {1, {742}}, {2, {806}}, {9, {1258}}, {10, {1258, 97}}, {28, {1258, 1258}}, {29, {1258, 1258, 97}},
    };
    for (const auto& [n, laengen] : faelle) {
        Netzumgebung e;
        e.pinBenutzerFuellen(n);
        QList<int> gebaut;
        Netzwerkrahmen::Bau b = e.r.Benutzerdaten_Erster(n);
        ASSERT_TRUE(b.gebaut());
        EXPECT_EQ(e.n.Netzw_RahmenAnzahl, laengen.size()) << n;
        for (;;) {
            gebaut.append(b.L);
            const int L = b.L;
            EXPECT_EQ(e.z.TxBuf[4] << 8 | e.z.TxBuf[5], L);
            EXPECT_EQ(e.z.TxBuf[1], e.n.Netzw_RahmenNr);
            EXPECT_EQ(e.z.TxBuf[27], 20);
            EXPECT_EQ(e.z.TxBuf[26], 0);
            pruefsummenPruefen(e, 32, L);
            for (int p = L + 1; p <= 1360; ++p)
                ASSERT_EQ(e.z.TxBuf[size_t(p)], 0) << "n " << n << " position " << p;
            if (e.n.Netzw_RestBenutzer == 0)
                break;
            ++e.n.Netzw_RahmenNr;
            b = e.r.Benutzerdaten_Weiter();
            ASSERT_TRUE(b.gebaut());
        }
        EXPECT_EQ(gebaut, laengen) << n;
    }
}

TEST(Netzwerkrahmen, OneUserSlotAndItsChecksum)
{
    Netzumgebung e;
    e.benutzer({pinBenutzer("ANNA", "1234")});
    const auto b = e.r.Benutzerdaten_Erster(1);
    EXPECT_EQ(b.L, 742);
    EXPECT_EQ(e.z.TxBuf[741], summe(e.z.TxBuf, 677, 740)); // over the one slot's 64 bytes
    EXPECT_EQ(e.z.TxBuf[742], summe(e.z.TxBuf, 0, 741));
    EXPECT_EQ(e.z.TxBuf[676], summe(e.z.TxBuf, 548, 675)); // block 4 before it
}

TEST(Netzwerkrahmen, FrameCountAnnouncesTheFingerprintFrames)
{
    const std::pair<int, int> faelle[] = {{0, 1}, {1, 2}, {1274, 2}, {1275, 3}};
    for (const auto& [bytes, anzahl] : faelle) {
        Netzumgebung e;
        e.d.Template_Bytes = bytes;
        ASSERT_TRUE(e.r.Benutzerdaten_Erster(0).gebaut());
        EXPECT_EQ(e.n.Netzw_RahmenAnzahl, anzahl) << bytes;
    }
}

TEST(Netzwerkrahmen, FirstFrameHeaderAndSettingsBlock)
{
    Netzumgebung e;
    e.d.EMI_Wert = 255;
    e.d.Opt_Zeitumstellung = 1;
    e.d.Opt_Benutzercodeaenderung = 1;
    e.d.Prioritaet_Wert = 4;
    e.d.Datenbeginn_Flag = 7;
    e.a.Template_Index = 5; // left over from another lock
    e.d.AE_Daten.setWert(AE_Einstellung::Art, "3");
    e.d.AE_Daten.setWert(AE_Einstellung::Dauer_Aus, "1");
    e.d.AE_Daten.setWert(AE_Einstellung::Stunden, "17");
    e.d.AE_Daten.setWert(AE_Einstellung::Minuten, "59");
    e.d.AE_Daten.setWert(AE_Einstellung::Sekunden, "59");
    e.d.AE_Daten.setWert(AE_Einstellung::AE_Option, "1");
    ASSERT_TRUE(e.r.Benutzerdaten_Erster(0).gebaut());

    EXPECT_EQ(e.tx(0, 9).toHex(' '), "02 01 90 01 02 a5 03 11 22 33");
    EXPECT_EQ(e.tx(26, 31).toHex(' '), "00 14 ff ff 00 00");
    EXPECT_EQ(e.a.Template_Index, 0);
    EXPECT_EQ(e.tx(32, 57).toHex(' '),
              "00 00 12 a3 45 ee ee 12 a3 45 ee ee 02 ff 01 01 04 ff 03 01 00 01 fd 1f 07 00");
    EXPECT_EQ(e.tx(57, 159), QByteArray(103, '\0'));
    EXPECT_EQ(e.z.TxBuf[160], summe(e.z.TxBuf, 32, 159));

    // Another kind of lock: no duration, whatever its fields hold; no AE option.
    Netzumgebung f;
    f.d.AE_Daten.setWert(AE_Einstellung::Art, "2");
    f.d.AE_Daten.setWert(AE_Einstellung::Dauer_Aus, "1");
    f.d.AE_Daten.setWert(AE_Einstellung::Stunden, "99");
    ASSERT_TRUE(f.r.Benutzerdaten_Erster(0).gebaut());
    EXPECT_EQ(f.tx(50, 55).toHex(' '), "00 00 00 00 00 00");
}

TEST(Netzwerkrahmen, SettingsThatCannotGoOutRefuseTheFrame)
{
    Netzumgebung e;
    e.u.k->einstellungen.setFunkkanalZahl(0);
    EXPECT_EQ(e.r.Benutzerdaten_Erster(0).ergebnis, Rahmenergebnis::KanalUngueltig);

    Netzumgebung f;
    f.d.AE_Daten.setWert(AE_Einstellung::Art, "3");
    f.d.AE_Daten.setWert(AE_Einstellung::Stunden, "18");
    f.d.AE_Daten.setWert(AE_Einstellung::Minuten, "12");
    f.d.AE_Daten.setWert(AE_Einstellung::Sekunden, "16"); // 65536 s
    EXPECT_EQ(f.r.Benutzerdaten_Erster(0).ergebnis, Rahmenergebnis::DauerUngueltig);
    f.d.AE_Daten.setWert(AE_Einstellung::Sekunden, "15");
    EXPECT_TRUE(f.r.Benutzerdaten_Erster(0).gebaut());

    Netzumgebung g;
    EXPECT_EQ(g.r.Benutzerdaten_Erster(Programmierdaten::Eintraege + 1).ergebnis, Rahmenergebnis::KeinBenutzer);
}

TEST(Netzwerkrahmen, TableBlocks)
{
    Netzumgebung e;
    for (size_t i = 0; i < 11; ++i)
        e.d.TimerTabA[i] = {quint8(i + 1), 8, 0, 17, 30};
    for (size_t i = 0; i < 6; ++i)
        e.d.TimerTabB[i] = {quint8(i + 1), 6, 15, 12, 45};
    for (size_t i = 0; i < 22; ++i) {
        e.d.FeiertagTab_Einzel[i] = {quint8(i + 1), 5, 26, quint8(i + 1), 6, 26};
        e.d.FeiertagTab_Perm[i] = {quint8(i + 1), 12, 99, quint8(i + 1), 12, 99};
    }
    ASSERT_TRUE(e.r.Benutzerdaten_Erster(0).gebaut());
    EXPECT_EQ(e.tx(161, 165).toHex(' '), "01 08 00 11 1e");
    EXPECT_EQ(e.tx(211, 215).toHex(' '), "0b 08 00 11 1e");
    EXPECT_EQ(e.tx(216, 288), QByteArray(73, '\0'));
    EXPECT_EQ(e.tx(315, 319).toHex(' '), "06 06 0f 0c 2d");
    EXPECT_EQ(e.tx(320, 417), QByteArray(98, '\0'));
    EXPECT_EQ(e.tx(533, 538).toHex(' '), "14 05 1a 14 06 1a"); // entry 19; 20 and 21 are not sent
    EXPECT_EQ(e.tx(539, 546), QByteArray(8, '\0'));
    EXPECT_EQ(e.tx(548, 553).toHex(' '), "01 0c 63 01 0c 63");
    EXPECT_EQ(e.tx(668, 675), QByteArray(8, '\0'));
    for (int ende : {289, 418, 547, 676})
        EXPECT_EQ(e.z.TxBuf[size_t(ende)], summe(e.z.TxBuf, ende - 128, ende - 1)) << ende;
}

TEST(Netzwerkrahmen, UnitSlotsByModuleType)
{
    Netzumgebung e;
    const char* typen[] = {"1", "1", "1", "2", "2"};
    for (int u = 0; u < 5; ++u) {
        e.d.AE_Daten.setEinheitWert(u, AE_Einstellung::SN1, "0" + QByteArray::number(u + 1));
        e.d.AE_Daten.setEinheitWert(u, AE_Einstellung::SN2, "A0");
        e.d.AE_Daten.setEinheitWert(u, AE_Einstellung::SN3, "0B");
        e.d.AE_Daten.setEinheitWert(u, AE_Einstellung::SN4, "ff");
        e.d.AE_Daten.setEinheitWert(u, AE_Einstellung::Typ, typen[u]);
    }
    ASSERT_TRUE(e.r.Benutzerdaten_Erster(0).gebaut());
    // Slots 0, 1: units 4, 5 (type 2); slots 2, 3: units 1, 2; unit 3 went to slot 4, never sent.
    EXPECT_EQ(e.tx(10, 25).toHex(' '), "04 a0 0b ff 05 a0 0b ff 01 a0 0b ff 02 a0 0b ff");
    EXPECT_EQ(e.n.Netzw_Einheitadressen[4], (std::array<quint8, 4>{3, 0xA0, 0x0B, 0xFF}));

    // Unknown types are skipped; a third unit of type 2 finds no slot.
    Netzumgebung f;
    const char* andere[] = {"2", " 7", "2", "2", ""};
    for (int u = 0; u < 5; ++u) {
        f.d.AE_Daten.setEinheitWert(u, AE_Einstellung::SN1, QByteArray::number(u + 1));
        f.d.AE_Daten.setEinheitWert(u, AE_Einstellung::Typ, andere[u]);
    }
    ASSERT_TRUE(f.r.Benutzerdaten_Erster(0).gebaut());
    EXPECT_EQ(f.tx(10, 25).toHex(' '), "01 00 00 00 03 00 00 00 00 00 00 00 00 00 00 00");
}

TEST(Netzwerkrahmen, CodeUserSlots)
{
    Netzumgebung e;
    // Person time groups: timer A is slots 1-5, "PB_9" slots 2 and 10.
    QByteArray datei;
    for (const auto& [id, maske] : {std::pair{"PB_2008TimA", "XXXXX-----"}, std::pair{"PB_9", "-X-------X"}}) {
        QByteArray satz(PbGruppe::Laenge, ' ');
        Field::setBytes(satz, PbGruppe::Maske, PbGruppe::Maske_Breite, maske);
        Field::setBytes(satz, PbGruppe::ID, PbGruppe::ID_Breite, id);
        datei += satz;
    }
    e.u.schreiben("DAT/TIMGRP33T7.PBG", datei);
    e.d.Timer_Modus = TimerModus::Timer_A_B;

    PrgEintrag pin = pinBenutzer("PIN", "1");
    pin.PbGruppeID = "PB_2008TimA";
    pin.Status = "1/2";
    PrgEintrag funk = pinBenutzer("FUNK", "102030");
    funk.PbGruppeID = "PB_9";
    funk.Status = "ADMI";
    funk.EKeyID = "1 : 2 : 3 : 4";
    funk.EKeyData = "10:11:12:13:14:15:16:17:18:19:20:21:22:23:24:25";
    PrgEintrag karte = pinBenutzer("KARTE", "");
    karte.Status = "2";
    karte.EKeyID = "#5-ID#100:101:102:103:104:105:106:107:108:109";
    karte.EKeyData = "30:31:32:33:34:35:36:37:38:39:40:41:42:43:44:45";
    e.benutzer({pin, funk, karte});
    ASSERT_TRUE(e.r.Benutzerdaten_Erster(3).gebaut());

    auto slot = [&](int i) { return e.tx(677 + 64 * i + (i >= 2 ? 1 : 0), 677 + 64 * i + (i >= 2 ? 1 : 0) + 63); };
    const QByteArray name = QByteArray("PIN").append('\0').leftJustified(16, ' ').toHex(' ');
    // Kind 1: name, PIN "1" (1, then E for every missing character), time program 1 (timer A), mask
    // bytes 3, 2, 1, access level 6.
    EXPECT_EQ(slot(0).toHex(' '),
              "01 " + name + " 1e ee ee ee ee 01 00 00 1f 06 " + QByteArray(37, '\0').toHex(' '));
    // Kind 2: "0" goes out as A; time program 0 (another group), slots 2 and 10; level 13; the
    // key's four numbers and sixteen data bytes.
    const QByteArray f = slot(1);
    EXPECT_EQ(f.mid(17, 30).toHex(' '),
              "1a 2a 3a ee ee 00 00 02 02 0d 01 02 03 04 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16 17 18 19");
    EXPECT_EQ(quint8(f[0]), 2);
    // Kind 3: an empty code is five E bytes; status "2" gives level 12; the key digit, the ten
    // identifier values and the sixteen data bytes.
    const QByteArray k = slot(2);
    EXPECT_EQ(quint8(k[0]), 3);
    EXPECT_EQ(k.mid(17, 10).toHex(' '), "ee ee ee ee ee 00 00 00 00 0c");
    EXPECT_EQ(k.mid(27, 27).toHex(' '), "05 64 65 66 67 68 69 6a 6b 6c 6d 1e 1f 20 21 22 23 24 25 26 27 28 29 2a 2b 2c 2d");
    EXPECT_EQ(k.mid(54), QByteArray(10, '\0'));
    // The data set keeps its codes as they were.
    EXPECT_EQ(e.d.PrgEintraege[1].Code, "102030");
}

TEST(Netzwerkrahmen, FingerprintUserSlot)
{
    Netzumgebung e;
    e.benutzer({fingerBenutzer("F1", 120, 300, 1)});
    e.d.PrgEintraege[0].Status = "FS+";
    ASSERT_TRUE(e.r.Benutzerdaten_Erster(1).gebaut());
    const QByteArray s = e.tx(677, 740);
    EXPECT_EQ(quint8(s[0]), 4);
    EXPECT_EQ(s.mid(1, 16), name16("F1"));
    EXPECT_EQ(s.mid(17, 8).toHex(' '), "01 2c 00 00 00 00 0a 01");
    QByteArray daten;
    for (int i = 70; i <= 98; ++i)
        daten.append(char(i));
    EXPECT_EQ(s.mid(25, 29), daten);
    EXPECT_EQ(s.mid(54), QByteArray(10, '\0'));
    EXPECT_EQ(e.a.Template_Index, 1);
    EXPECT_EQ(e.a.Template_Tabelle[0].Benutzer, 300);
    EXPECT_EQ(e.a.Template_Tabelle[0].Laenge, 120);
}

TEST(Netzwerkrahmen, UsersThatCannotBeSentRefuseTheFrameAndNameTheUser)
{
    struct Fall {
        PrgEintrag e;
        Rahmenergebnis erwartet;
    };
    PrgEintrag kurzerSchluessel = pinBenutzer("K", "1");
    kurzerSchluessel.EKeyID = "1 : 2 : 3";
    kurzerSchluessel.EKeyData = "1:2:3:4:5:6:7:8:9:10:11:12:13:14:15:16";
    PrgEintrag schlechteVorlage = fingerBenutzer("V", 10, 1);
    schlechteVorlage.Template = "10 : 0 : 300 : ";
    PrgEintrag zuLang = fingerBenutzer("L", 10, 1);
    zuLang.Template = "255 : 1 : 3 : "; // declares 511 bytes
    for (const Fall& f : {Fall{kurzerSchluessel, Rahmenergebnis::SchluesselUnlesbar},
                          Fall{schlechteVorlage, Rahmenergebnis::TemplateUnlesbar},
                          Fall{zuLang, Rahmenergebnis::TemplateUnlesbar}}) {
        Netzumgebung e;
        e.benutzer({pinBenutzer("A", "1"), f.e});
        const auto b = e.r.Benutzerdaten_Erster(2);
        EXPECT_EQ(b.ergebnis, f.erwartet);
        EXPECT_EQ(b.benutzer, &e.d.PrgEintraege[1]);
    }
}

TEST(Netzwerkrahmen, FingerprintFramesCarryTheRecordStream)
{
    // Three records of 504, 504 and 255 bytes: 1263 record bytes fill one frame exactly.
    Netzumgebung e;
    e.benutzer({fingerBenutzer("A", 501, 1, 1), fingerBenutzer("B", 501, 2, 1), fingerBenutzer("C", 252, 300, 1)});
    e.d.Eintrag_Zaehler = 3;
    e.d.Template_Bytes = 1263;
    ASSERT_TRUE(e.r.Benutzerdaten_Erster(3).gebaut());
    EXPECT_EQ(e.n.Netzw_RahmenAnzahl, 2);
    EXPECT_TRUE(e.r.fingerabdrueckeUebrig());
    e.n.Netzw_RahmenNr = 2;
    auto b = e.r.Fingerprint();
    EXPECT_EQ(b.L, 1305);
    EXPECT_EQ(e.tx(0, 5).toHex(' '), "02 02 90 02 05 19");
    EXPECT_EQ(e.z.TxBuf[27], 22);
    EXPECT_EQ(e.tx(32, 36).toHex(' '), "00 01 01 f5 01"); // user 1, premium, length 501
    pruefsummenPruefen(e, 32, 1305);
    for (int p : {160, 289, 418, 547, 676, 805, 934, 1063, 1192, 1304})
        EXPECT_EQ(e.z.TxBuf[size_t(p)], summe(e.z.TxBuf, p - (p == 1304 ? 111 : 128), p - 1)) << p;
    EXPECT_EQ(e.d.Template_Bytes, 0);
    EXPECT_EQ(e.n.Fs_Fortsetzung, 0);
    EXPECT_FALSE(e.r.fingerabdrueckeUebrig());

    // One byte more: the last record's last byte opens a second frame at 32, its block checksum at
    // 33, the final checksum at 34; the record's head is not repeated.
    Netzumgebung f;
    f.benutzer({fingerBenutzer("A", 501, 1), fingerBenutzer("B", 501, 2), fingerBenutzer("C", 253, 300)});
    f.d.Eintrag_Zaehler = 3;
    f.d.Template_Bytes = 1264;
    ASSERT_TRUE(f.r.Benutzerdaten_Erster(3).gebaut());
    EXPECT_EQ(f.n.Netzw_RahmenAnzahl, 2); // ceil(1264 / 1274): one frame fewer than are sent
    f.n.Netzw_RahmenNr = 2;
    EXPECT_EQ(f.r.Fingerprint().L, 1305);
    EXPECT_EQ(f.n.Fs_Fortsetzung, 255); // 255 of the record's 256 bytes went out
    EXPECT_EQ(f.d.Template_Bytes, 1);
    ASSERT_TRUE(f.r.fingerabdrueckeUebrig());
    f.n.Netzw_RahmenNr = 3;
    b = f.r.Fingerprint();
    EXPECT_EQ(b.L, 34);
    EXPECT_EQ(f.z.TxBuf[1], 3);
    EXPECT_EQ(f.z.TxBuf[32], 252 % 256); // byte 252 of template C: value 252
    EXPECT_EQ(f.z.TxBuf[33], summe(f.z.TxBuf, 32, 32));
    EXPECT_EQ(f.z.TxBuf[34], summe(f.z.TxBuf, 0, 33));
    EXPECT_EQ(f.d.Template_Bytes, 0);
    EXPECT_FALSE(f.r.fingerabdrueckeUebrig());
}

TEST(Netzwerkrahmen, FingerprintStreamEndsWithTheParsedTemplates)
{
    // The data set counts two fingerprint users and 600 bytes, but only one template was parsed:
    // the stream ends after it instead of taking an entry nobody filled.
    Netzumgebung e;
    e.benutzer({fingerBenutzer("A", 100, 1)});
    e.d.Eintrag_Zaehler = 2;
    e.d.Template_Bytes = 600;
    ASSERT_TRUE(e.r.Benutzerdaten_Erster(1).gebaut());
    e.n.Netzw_RahmenNr = 2;
    EXPECT_EQ(e.r.Fingerprint().L, 32 + 103 + 1);
    EXPECT_EQ(e.d.Template_Bytes, 0);
    EXPECT_FALSE(e.r.fingerabdrueckeUebrig());
}

TEST(Netzwerkrahmen, DateAndTimeFrame)
{
    Netzumgebung e;
    e.u.clock.current = QDateTime(QDate(2010, 12, 31), QTime(23, 59, 59));
    e.n.Netzw_RahmenAnzahl = 5;
    const auto b = e.r.Uhrzeit();
    EXPECT_EQ(b.L, 39);
    EXPECT_EQ(e.tx(0, 5).toHex(' '), "02 01 90 01 00 25");
    EXPECT_EQ(e.tx(26, 39).toHex(' '), "00 1e 00 00 00 00 1f 0c 0a 17 3b 3b " + QByteArray::number(summe(e.z.TxBuf, 32, 37), 16).rightJustified(2, '0') + " 00");
}

TEST(Netzwerkrahmen, HistoryRequests)
{
    Netzumgebung e;
    e.h.Hist_BlockNr = 4;
    for (quint8 typ : {quint8(10), quint8(12)}) {
        const auto b = e.r.Historie(typ);
        EXPECT_EQ(b.L, 39);
        EXPECT_EQ(e.tx(0, 5).toHex(' '), "02 04 90 01 00 25");
        EXPECT_EQ(e.z.TxBuf[27], typ);
        EXPECT_EQ(e.tx(30, 39).toHex(' '),
                  "00 00 12 a3 45 ee ee " + QByteArray::number(summe(e.z.TxBuf, 32, 36), 16).rightJustified(2, '0') + " 00 00");
        EXPECT_EQ(e.tx(40, 48), QByteArray(9, '\0'));
    }
}

TEST(Netzwerkrahmen, EncipheredBytesOfEachFrameType)
{
    // Which bytes go through the cipher: a cipher that flips every bit shows them.
    const BlockCipher::Key key{};
    auto geaendert = [](const Puffer& vorher, const Puffer& nachher) {
        QList<int> p;
        for (int i = 0; i < PufferLaenge; ++i)
            if (vorher[size_t(i)] != nachher[size_t(i)])
                p.append(i);
        return p;
    };

    // A first frame of nine users: 76 units, every data byte; the checksums stay in clear.
    Netzumgebung e;
    e.pinBenutzerFuellen(9);
    ASSERT_EQ(e.r.Benutzerdaten_Erster(9).L, 1258);
    Puffer vorher = e.z.TxBuf;
    KippCipher c;
    ASSERT_TRUE(Nutzdaten_Verschluesseln(e.z.TxBuf, c, key));
    EXPECT_EQ(c.aufrufe, 76);
    QList<int> erwartet;
    for (int p = 32; p <= 1256; ++p)
        if ((p - 32) % 129 != 128)
            erwartet.append(p);
    EXPECT_EQ(geaendert(vorher, e.z.TxBuf), erwartet);

    // A full fingerprint frame: 78 units; the last 15 data bytes (1289..1303) stay in clear.
    Netzumgebung f;
    f.benutzer({fingerBenutzer("A", 501, 1), fingerBenutzer("B", 501, 2), fingerBenutzer("C", 252, 3)});
    f.d.Eintrag_Zaehler = 3;
    f.d.Template_Bytes = 1263;
    ASSERT_TRUE(f.r.Benutzerdaten_Erster(3).gebaut());
    ASSERT_EQ(f.r.Fingerprint().L, 1305);
    vorher = f.z.TxBuf;
    KippCipher c2;
    ASSERT_TRUE(Nutzdaten_Verschluesseln(f.z.TxBuf, c2, key));
    EXPECT_EQ(c2.aufrufe, 78);
    erwartet.clear();
    for (int p = 32; p <= 1288; ++p)
        if ((p - 32) % 129 != 128)
            erwartet.append(p);
    EXPECT_EQ(geaendert(vorher, f.z.TxBuf), erwartet);

    // History start: one padded unit, the length field 48; next block and clock: all in clear.
    Netzumgebung h;
    ASSERT_EQ(h.r.Historie(10).L, 39);
    vorher = h.z.TxBuf;
    KippCipher c3;
    ASSERT_TRUE(Nutzdaten_Verschluesseln(h.z.TxBuf, c3, key));
    EXPECT_EQ(c3.aufrufe, 1);
    erwartet = {5};
    for (int p = 32; p <= 47; ++p)
        erwartet.append(p);
    EXPECT_EQ(geaendert(vorher, h.z.TxBuf), erwartet);
    EXPECT_EQ(h.z.TxBuf[5], 48);
    for (quint8 typ : {quint8(12), quint8(30)}) {
        Netzumgebung k;
        (void)(typ == 12 ? k.r.Historie(12) : k.r.Uhrzeit());
        vorher = k.z.TxBuf;
        KippCipher c4;
        ASSERT_TRUE(Nutzdaten_Verschluesseln(k.z.TxBuf, c4, key));
        EXPECT_EQ(c4.aufrufe, 0);
        EXPECT_EQ(k.z.TxBuf, vorher);
    }

    // A cipher that fails: the frame must not go out.
    Netzumgebung g;
    ASSERT_TRUE(g.r.Benutzerdaten_Erster(0).gebaut());
    KippCipher kaputt;
    kaputt.versagt = true;
    EXPECT_FALSE(Nutzdaten_Verschluesseln(g.z.TxBuf, kaputt, key));
}

TEST(Netzwerkrahmen, EncipherWithAFixedKey)
{
    // AES-128 with the key 00 01 .. 0f: the payload unit 00 11 22 .. ff of a frame becomes the
    // known cipher text; the header stays; the history start's unit deciphers back to its request.
    BlockCipher::Key key{};
    for (int i = 0; i < 16; ++i)
        key[size_t(i)] = quint8(i);
    AesBlockCipher aes;

    Netzumgebung e;
    ASSERT_EQ(e.r.Benutzerdaten_Erster(0).L, 677);
    for (int i = 0; i < 16; ++i)
        e.z.TxBuf[size_t(32 + i)] = quint8(0x11 * i);
    const QByteArray kopf = e.tx(0, 31);
    ASSERT_TRUE(Nutzdaten_Verschluesseln(e.z.TxBuf, aes, key));
    EXPECT_EQ(e.tx(32, 47).toHex(), "69c4e0d86a7b0430d8cdb78070b4c55a");
    EXPECT_EQ(e.tx(0, 31), kopf);

    Netzumgebung h;
    h.h.Hist_BlockNr = 1;
    ASSERT_EQ(h.r.Historie(10).L, 39);
    const QByteArray anfrage = h.tx(32, 37) + QByteArray(10, '\0');
    ASSERT_TRUE(Nutzdaten_Verschluesseln(h.z.TxBuf, aes, key));
    const QByteArray k(reinterpret_cast<const char*>(key.data()), 16);
    EXPECT_EQ(SimCodec::entschluesseln(h.tx(32, 47), k), anfrage);
}

TEST(Netzwerkrahmen, GatewayTestOfAStationIdentity)
{
    struct Fall {
        const char* text;
        quint8 ergebnis;
        quint8 art; // Adapterart afterwards, starting from 7
    };
    const Fall faelle[] = {
        {"3/224/0/1/", 1, 173},      // 0x03E00001: the first gateway
        {" 3 / 240 / 0 / 0 /", 1, 173}, // 0x03F00000: the last
        {"3/240/0/1/", 1, 221},      // 0x03F00001: beyond
        {"1/2/30/4/255/", 1, 221},   // a programming station
        {"3/224/0", 1, 173},         // three fields: 03 E0 00 FF
        {"3//0/1/", 0, 7},           // an empty field
        {"3/224/255/1/", 0, 7},      // 255 counts as missing
        {"3/x/0/1/", 0, 7},          // no number
        {"", 0, 7},
        {"   ", 0, 7},
    };
    for (const Fall& f : faelle) {
        quint8 art = 7;
        EXPECT_EQ(NetzwAdapter_Pruefen(QString::fromLatin1(f.text), art), f.ergebnis) << f.text;
        EXPECT_EQ(art, f.art) << f.text;
    }
}
