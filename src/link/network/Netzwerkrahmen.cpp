/*
 * Builds the network transfer frames in TxBuf. Each has a head at 0..29 and a payload from 32 in
 * 128-byte blocks, each block followed by its checksum, and a closing checksum at L over the whole
 * frame. Benutzerdaten_Erster opens a lock's transfer and resets the record stream;
 * Benutzerdaten_Weiter sends the remaining users. While building slots, the fingerprint users'
 * templates are parsed into Template_Tabelle, and Fingerprint later streams them as records cut
 * across frames, tracked by the Fs_ fields. Netzw_RahmenNr is set to 1 by the first frame and
 * never advanced here. Uhrzeit and Historie build single short frames.
 */
#include "link/network/Netzwerkrahmen.h"

#include "common/Clock.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "common/RecordFile.h"
#include "link/frames/Benutzerschluessel.h"
#include "link/frames/Benutzerwerte.h"
#include "link/frames/Codepacken.h"
#include "link/frames/Funkauftrag.h"
#include "link/transfer/Historienzustand.h"
#include "link/network/Netzwerkzustand.h"
#include "link/frames/Pruefsumme.h"
#include "link/frames/Schlosswerte.h"
#include "link/frames/Zeitmaske.h"

#include <algorithm>

namespace {

// The clear is inclusive, so positions 0..1360 read 0 afterwards; bytes a builder does not write
// stay 0.
constexpr int Geleert = 1360;  // the builders clear TxBuf(0..1360)
// Payload block size; each block is followed by one checksum byte, so a full block takes 129
// positions.
constexpr int Block = 128;

template <size_t N>
void schreiben(Puffer& tx, int pos, const std::array<quint8, N>& werte)
{
    std::copy(werte.begin(), werte.end(), tx.begin() + pos);
}

// Ceiling division for positive values; e.g. aufrunden(25, 12) = (25 + 11) / 12 = 3.
int aufrunden(int a, int b)
{
    return (a + b - 1) / b;
}

// A two-digit hexadecimal serial part of a unit; 0 when it is none.
quint8 hexByte(const QByteArray& feld)
{
    bool ok = false;
    // Serial part read as hexadecimal; e.g. "3E" gives 62, while an empty or non-hex field gives
    // 0.
    const uint v = Field::trimField(feld).trimmed().toUInt(&ok, 16);
    return ok && v <= 255 ? quint8(v) : 0;
}

bool istFingerabdruck(const PrgEintrag& e)
{
    // A fingerprint user has a template text and the code field "EEEEEE"; every other user is sent
    // with a packed code and a key.
    return !Field::trimField(e.Template).trimmed().isEmpty() && Field::trimField(e.Code).trimmed() == "EEEEEE";
}

} // namespace

Netzwerkrahmen::Netzwerkrahmen(Rahmenzustand& rahmen, Netzwerkzustand& netz, Kontext& kontext,
                               Programmierdaten& daten, Funkauftrag& auftrag, Historienzustand& historie)
    : m_z(rahmen), m_n(netz), m_k(kontext), m_d(daten), m_a(auftrag), m_h(historie)
{
}

void Netzwerkrahmen::leeren()
{
    std::fill(m_z.TxBuf.begin(), m_z.TxBuf.begin() + Geleert + 1, 0);
}

void Netzwerkrahmen::blockSumme(int von, int bis)
{
    // Checksum byte at `bis`, directly after the range starting at `von`; Pruefsumme_Tx_Bereich
    // gets the range length minus one and the start.
    m_z.TxBuf[size_t(bis)] = Pruefsumme_Tx_Bereich(m_z, bis - 1 - von, von);
}

void Netzwerkrahmen::schlussSumme(int L)
{
    // The closing checksum covers positions 0..L-1, head included, using the same length-minus-one
    // argument.
    m_z.TxBuf[size_t(L)] = Pruefsumme_Tx_Bereich(m_z, L - 1, 0);
}

// Head: 0x02, frame number, command, frame count, length high and low, destination at 6..9, four
// unit addresses at 10..25, byte 26, type and the two-byte head mark at 28..29. Positions 30 and
// 31 are left to the builder.
void Netzwerkrahmen::NetzwKopf_Setzen(quint8 nummer, quint8 befehl, quint8 laengeHoch, quint8 laengeTief,
                                      quint8 byte26, quint8 typ)
{
    auto& tx = m_z.TxBuf;
    tx[0] = 0x02;
    tx[1] = nummer;
    tx[2] = befehl;
    tx[3] = m_n.Netzw_RahmenAnzahl;
    tx[4] = laengeHoch;
    tx[5] = laengeTief;
    schreiben(tx, 6, m_n.Netzw_Zieladresse);
    for (int s = 0; s < 4; ++s)
        schreiben(tx, 10 + 4 * s, m_n.Netzw_Einheitadressen[size_t(s)]);
    tx[26] = byte26;
    tx[27] = typ;
    tx[28] = m_n.Netzw_Kopfmarke[0];
    tx[29] = m_n.Netzw_Kopfmarke[1];
}

// ---------------------------------------------------------------------------------------------
// User-data frames

void Netzwerkrahmen::einheitenSetzen()
{
    // Slots 0 and 1 take the units of module type 2, slots 2, 3 and 4 those of type 1, in the
    // order of the record; slot 4 is never sent.
    for (auto& slot : m_n.Netzw_Einheitadressen)
        slot = {0, 0, 0, 0};
    const AE_Einstellung& ae = m_d.AE_Daten;
    // Separate counters for each type: a unit of another type, or one beyond its type's slots, is
    // skipped.
    size_t typ2 = 0;
    size_t typ1 = 2;
    for (int u = 0; u < AE_Einstellung::Einheiten; ++u) {
        const QByteArray typ = Field::trimField(ae.einheitWert(u, AE_Einstellung::Typ)).trimmed();
        size_t* zaehler = nullptr;
        if (typ == "1" && typ1 <= 4)
            zaehler = &typ1;
        else if (typ == "2" && typ2 <= 1)
            zaehler = &typ2;
        if (!zaehler)
            continue;
        // Each serial part is parsed as hex; a part that is not hex gives 0.
        m_n.Netzw_Einheitadressen[(*zaehler)++] = {hexByte(ae.einheitWert(u, AE_Einstellung::SN1)),
                                                   hexByte(ae.einheitWert(u, AE_Einstellung::SN2)),
                                                   hexByte(ae.einheitWert(u, AE_Einstellung::SN3)),
                                                   hexByte(ae.einheitWert(u, AE_Einstellung::SN4))};
    }
}

Netzwerkrahmen::Bau Netzwerkrahmen::Benutzerdaten_Erster(int n)
{
    // These three checks come before leeren, so a refusal here leaves TxBuf and the stream state
    // untouched.
    if (n < 0 || n > Programmierdaten::Eintraege)
        return {Rahmenergebnis::KeinBenutzer};
    const auto kanal = Kanalbyte(m_k.einstellungen);
    if (!kanal)
        return {Rahmenergebnis::KanalUngueltig};
    const AE_Einstellung& ae = m_d.AE_Daten;
    const bool art3 = Field::trimField(ae.wert(AE_Einstellung::Art)) == "3";
    // Only type 3 reads the opening duration; other types need none and cannot fail here.
    const auto dauer = art3 ? Oeffnungsdauer(ae) : std::optional<quint16>(0);
    if (!dauer)
        return {Rahmenergebnis::DauerUngueltig};

    leeren();
    m_n.Netzw_RahmenNr = 1;
    // This lock's record stream has not begun: none of it is open, none of its records taken.
    m_n.Fs_Begonnen = 0;
    m_n.Fs_TabIndex = 0;
    m_n.Fs_Fortsetzung = 0;
    m_n.Fs_Lesepos = 0;
    m_n.Netzw_Kopfmarke = {255, 255};
    m_a.Template_Index = 0; // the users of this lock fill the template table from its start

    // One frame for the first BenutzerErsterRahmen users, one per further BenutzerJeRahmen, then
    // the template bytes at FsFrameTeiler per frame. The total is capped at 255 because it fills a
    // single head byte; e.g. n = 0 with no templates gives 1.
    int anzahl = n <= BenutzerErsterRahmen ? 1 : 1 + aufrunden(n - BenutzerErsterRahmen, BenutzerJeRahmen);
    if (m_d.Template_Bytes > 0)
        anzahl += aufrunden(m_d.Template_Bytes, FsFrameTeiler);
    m_n.Netzw_RahmenAnzahl = quint8(std::min(anzahl, 255));

    // The first address byte comes from Schlossadresse_Kopie and the other three from Zieladresse.
    m_n.Netzw_Zieladresse = {m_a.Schlossadresse_Kopie[0], m_z.Zieladresse[1], m_z.Zieladresse[2],
                             m_z.Zieladresse[3]};
    einheitenSetzen();

    auto& tx = m_z.TxBuf;
    // The settings block runs from 32: user count, the admin code twice each followed by 0xEE
    // 0xEE, channel, options and Datenbeginn_Flag. Its checksum lands at 32 + 128 = 160.
    tx[32] = quint8(n >> 8);
    tx[33] = quint8(n & 0xFF);
    schreiben(tx, 34, m_d.AdmCode_Bytes);
    tx[37] = 0xEE;
    tx[38] = 0xEE;
    schreiben(tx, 39, m_d.AdmCode_Bytes);
    tx[42] = 0xEE;
    tx[43] = 0xEE;
    tx[44] = *kanal;
    tx[45] = m_d.EMI_Wert;
    tx[46] = m_d.Opt_Zeitumstellung;
    tx[47] = m_d.Opt_Benutzercodeaenderung;
    tx[48] = m_d.Prioritaet_Wert;
    tx[49] = 255;
    // Positions 50..51 and 53..55 are only written when their setting applies; otherwise they keep
    // the 0 from leeren.
    if (Field::trimField(ae.wert(AE_Einstellung::AE_Option)) == "1") {
        tx[50] = 3;
        tx[51] = 1;
    }
    if (art3) {
        tx[53] = Field::trimField(ae.wert(AE_Einstellung::Dauer_Aus)) == "1" ? 1 : 0;
        tx[54] = quint8(*dauer >> 8);
        tx[55] = quint8(*dauer & 0xFF);
    }
    tx[56] = m_d.Datenbeginn_Flag;
    blockSumme(32, 32 + Block);

    // The four tables follow at fixed starts, each padded to a full block with its own checksum.
    NetzwTimerA_Setzen(TimerA_Anfang);
    NetzwTimerB_Setzen(TimerB_Anfang);
    NetzwEinzelfeiertage_Setzen(Einzelfeiertage_Anfang);
    NetzwPermfeiertage_Setzen(Permfeiertage_Anfang);

    const int erste = std::min(n, BenutzerErsterRahmen);
    Bau b = NetzwBenutzer_Setzen(0, erste, Benutzer_Anfang);
    // On a slot failure the frame has no head and no closing checksum; Bau carries the reason and
    // the refused user.
    if (!b.gebaut())
        return b;
    m_n.Netzw_NaechsterBenutzer = quint16(erste);
    m_n.Netzw_RestBenutzer = quint16(n - erste);

    // b.L is the last payload position, so the closing checksum goes right after it and L also
    // serves as the length in the head.
    const int L = b.L + 1;
    NetzwKopf_Setzen(1, Befehl_Netzwerk, quint8(L >> 8), quint8(L & 0xFF), 0, NetzwTyp_Benutzerdaten);
    schlussSumme(L);
    return {Rahmenergebnis::Gesendet, L};
}

Netzwerkrahmen::Bau Netzwerkrahmen::Benutzerdaten_Weiter()
{
    leeren();
    const int r = m_n.Netzw_RestBenutzer;
    // Later frames carry up to BenutzerJeRahmen users from position 32, with no settings or
    // tables.
    const int k = std::min(r, BenutzerJeRahmen);
    const int erste = m_n.Netzw_NaechsterBenutzer;
    Bau b = NetzwBenutzer_Setzen(erste, erste + k, 32);
    if (!b.gebaut())
        return b;
    // The counters only advance once every slot of this frame was built.
    m_n.Netzw_RestBenutzer = quint16(r - k);
    m_n.Netzw_NaechsterBenutzer = quint16(erste + k);

    const int L = b.L + 1;
    // Netzw_RahmenNr is read but not advanced here.
    NetzwKopf_Setzen(m_n.Netzw_RahmenNr, Befehl_Netzwerk, quint8(L >> 8), quint8(L & 0xFF), 0,
                     NetzwTyp_Benutzerdaten);
    schlussSumme(L);
    return {Rahmenergebnis::Gesendet, L};
}

namespace {

template <typename Tabelle>
void tabellenBlock(Rahmenzustand& z, int start, const Tabelle& tabelle, size_t eintraege)
{
    auto& tx = z.TxBuf;
    // The block and its checksum byte are cleared first, so entries shorter than the block leave
    // zeros, and the checksum covers all 128 bytes, padding included.
    std::fill(tx.begin() + start, tx.begin() + start + Block + 1, 0);
    int p = start;
    for (size_t i = 0; i < eintraege; ++i)
        for (quint8 b : tabelle[i].bytes())
            tx[size_t(p++)] = b;
    tx[size_t(start + Block)] = Pruefsumme_Tx_Bereich(z, Block - 1, start);
}

} // namespace

void Netzwerkrahmen::NetzwTimerA_Setzen(int start)
{
    // Fixed entry counts per table: 11 here, 6 for TimerTabB, and 20 for each holiday table.
    tabellenBlock(m_z, start, m_d.TimerTabA, 11);
}

void Netzwerkrahmen::NetzwTimerB_Setzen(int start)
{
    tabellenBlock(m_z, start, m_d.TimerTabB, 6);
}

void Netzwerkrahmen::NetzwEinzelfeiertage_Setzen(int start)
{
    tabellenBlock(m_z, start, m_d.FeiertagTab_Einzel, 20);
}

void Netzwerkrahmen::NetzwPermfeiertage_Setzen(int start)
{
    tabellenBlock(m_z, start, m_d.FeiertagTab_Perm, 20);
}

Netzwerkrahmen::Bau Netzwerkrahmen::NetzwBenutzer_Setzen(int first, int end, int start)
{
    int p = start;
    int b = 0;
    for (int j = first; j < end; ++j) {
        // b counts the bytes in the current block; at 128 the block gets its checksum and p steps
        // past it.
        b += SlotLaenge;
        const Bau s = slotSetzen(m_d.PrgEintraege[size_t(j)], p);
        if (!s.gebaut())
            return s;
        p += SlotLaenge;
        if (b == Block) {
            blockSumme(p - Block, p);
            ++p;
            b = 0;
        }
    }
    // A block holding a single slot gets its checksum here. The value returned is the last
    // position written, either that checksum or p - 1.
    if (b == SlotLaenge) {
        blockSumme(p - SlotLaenge, p);
        return {Rahmenergebnis::Gesendet, p};
    }
    return {Rahmenergebnis::Gesendet, p - 1};
}

Netzwerkrahmen::Bau Netzwerkrahmen::slotSetzen(const PrgEintrag& e, int p)
{
    auto& tx = m_z.TxBuf;
    // The slot is zeroed first. Byte 0 takes the kind (1 no key, 2 radio key, 3 transponder, 4
    // fingerprint) and 1..16 the raw name bytes, with zeros after a shorter name.
    std::fill(tx.begin() + p, tx.begin() + p + SlotLaenge, 0);
    for (int i = 0; i < 16 && i < e.Name.size(); ++i)
        tx[size_t(p + 1 + i)] = quint8(e.Name[i]);
    std::array<quint8, 3> maske{};
    Zeitmaske_Bilden(m_k.paths, e.PbGruppeID, maske);
    const quint8 zeitprogramm = Zeitprogramm(m_d.Timer_Modus, e.PbGruppeID);
    const quint8 stufe = Zugangsstufe(e.Status);

    if (istFingerabdruck(e)) {
        // Each fingerprint user takes the next Template_Tabelle entry; when none is free the slot
        // is refused and the user named.
        if (m_a.Template_Index >= m_a.Template_Tabelle.size())
            return {Rahmenergebnis::TemplateTabelleVoll, 0, &e};
        TemplateEintrag& t = m_a.Template_Tabelle[m_a.Template_Index];
        // Laenge comes from the template's first two bytes and can claim more than was read; a
        // Laenge above MaxBytes is refused.
        if (!Template_Einlesen(e.Template, e.FpNr, e.PrFlag, t) || t.Laenge > TemplateEintrag::MaxBytes)
            return {Rahmenergebnis::TemplateUnlesbar, 0, &e};
        // Advanced only for a parsed template, so Template_Index counts exactly the templates
        // Fingerprint can stream.
        ++m_a.Template_Index;
        tx[size_t(p)] = 4;
        // The fingerprint number takes the place of the packed code, so time program, mask
        // (highest byte first) and level sit three positions earlier than in key slots.
        tx[size_t(p + 17)] = quint8(e.FpNr >> 8);
        tx[size_t(p + 18)] = quint8(e.FpNr & 0xFF);
        tx[size_t(p + 19)] = zeitprogramm;
        tx[size_t(p + 20)] = maske[2];
        tx[size_t(p + 21)] = maske[1];
        tx[size_t(p + 22)] = maske[0];
        tx[size_t(p + 23)] = stufe;
        tx[size_t(p + 24)] = e.PrFlag;
        // Template bytes 70..98, 29 in all, go to slot positions 25..53.
        std::copy(t.Daten.begin() + 70, t.Daten.begin() + 99, tx.begin() + p + 25);
        return {};
    }

    // An unreadable key refuses the slot and names the user.
    const Benutzerschluessel s = Benutzerschluessel::lesen(e.EKeyID, e.EKeyData);
    if (!s.lesbar)
        return {Rahmenergebnis::SchluesselUnlesbar, 0, &e};
    schreiben(tx, p + 17, PIN_Packen(Nullen_Ersetzen(e.Code)));
    tx[size_t(p + 22)] = zeitprogramm;
    tx[size_t(p + 23)] = maske[2];
    tx[size_t(p + 24)] = maske[1];
    tx[size_t(p + 25)] = maske[0];
    tx[size_t(p + 26)] = stufe;
    switch (s.art) {
    case Benutzerschluessel::Art::Keiner:
        tx[size_t(p)] = 1;
        break;
    case Benutzerschluessel::Art::Funkschluessel:
        tx[size_t(p)] = 2;
        schreiben(tx, p + 27, s.EKey_ID);
        schreiben(tx, p + 31, s.Daten);
        break;
    case Benutzerschluessel::Art::Transponder:
        tx[size_t(p)] = 3;
        tx[size_t(p + 27)] = s.Ziffer;
        schreiben(tx, p + 28, s.Transponder_ID);
        schreiben(tx, p + 38, s.Daten);
        break;
    }
    return {};
}

// ---------------------------------------------------------------------------------------------
// Fingerprint frames

bool Netzwerkrahmen::fingerabdrueckeUebrig() const
{
    if (m_d.Template_Bytes <= 0)
        return false;
    // A record cut by the last frame always counts as left. Otherwise a parsed template must be
    // waiting and fewer than Eintrag_Zaehler records begun.
    if (m_n.Fs_Fortsetzung != 0 && m_n.Fs_Lesepos != 0)
        return true;
    return m_n.Fs_TabIndex < m_a.Template_Index && m_n.Fs_Begonnen < m_d.Eintrag_Zaehler;
}

int Netzwerkrahmen::fingerabdrueckeOffen() const
{
    if (m_d.Template_Bytes <= 0)
        return 0;
    // E.g. Eintrag_Zaehler 5 with 3 records begun, one of them still open, gives 5 − 2 = 3.
    const int ganz = m_n.Fs_Begonnen - (m_n.Fs_Lesepos != 0 ? 1 : 0); // an open record is not whole
    return std::max(0, int(m_d.Eintrag_Zaehler) - ganz);
}

// The next record into Fs_Satz; false when no parsed template is left for one.
bool Netzwerkrahmen::satzBeginnen()
{
    if (m_n.Fs_TabIndex >= m_a.Template_Index || m_n.Fs_Begonnen >= m_d.Eintrag_Zaehler)
        return false;
    const TemplateEintrag& t = m_a.Template_Tabelle[m_n.Fs_TabIndex];
    ++m_n.Fs_TabIndex;
    ++m_n.Fs_Begonnen;
    m_n.Fs_Lesepos = 0;
    // A record is the user number (high, low) and flag, then the template bytes up to Laenge,
    // capped at MaxBytes; e.g. Laenge 268 gives Fs_Satzlaenge 271.
    const int laenge = std::min<int>(t.Laenge, TemplateEintrag::MaxBytes);
    m_n.Fs_Satz[0] = quint8(t.Benutzer >> 8);
    m_n.Fs_Satz[1] = quint8(t.Benutzer & 0xFF);
    m_n.Fs_Satz[2] = t.Flag;
    std::copy(t.Daten.begin(), t.Daten.begin() + laenge, m_n.Fs_Satz.begin() + 3);
    m_n.Fs_Satzlaenge = quint16(laenge + 3);
    return true;
}

Netzwerkrahmen::Bau Netzwerkrahmen::Fingerprint()
{
    leeren();
    auto& tx = m_z.TxBuf;
    int p = 32;
    int b = 0;
    bool weiter = true;
    while (weiter) {
        // A record resumes only while both its cut position and read position are nonzero.
        if (m_n.Fs_Fortsetzung != 0 && m_n.Fs_Lesepos != 0) {
            m_n.Fs_Fortsetzung = 0; // the record cut by the last frame goes on
        } else if (!satzBeginnen()) {
            m_d.Template_Bytes = 0; // no template left: whatever the count says, the stream ends
            break;
        }
        while (m_n.Fs_Lesepos < m_n.Fs_Satzlaenge) {
            if (p >= FsRahmenEnde) { // the frame is full inside the record
                // Fs_Fortsetzung keeps the cut position so the next frame resumes this record; the
                // open block gets its checksum now, so b is 0 after the loop.
                m_n.Fs_Fortsetzung = m_n.Fs_Lesepos;
                if (b > 0) {
                    blockSumme(p - b, p);
                    ++p;
                    b = 0;
                }
                weiter = false;
                break;
            }
            tx[size_t(p++)] = m_n.Fs_Satz[m_n.Fs_Lesepos++];
            ++b;
            // Every record byte, header bytes included, lowers Template_Bytes, which
            // fingerabdrueckeUebrig checks.
            --m_d.Template_Bytes;
            if (b == Block) {
                blockSumme(p - Block, p);
                ++p;
                b = 0;
            }
        }
        if (m_n.Fs_Lesepos >= m_n.Fs_Satzlaenge)
            m_n.Fs_Lesepos = 0; // the record is complete
        // The frame ends when it is full or every counted record has been begun.
        if (p >= FsRahmenEnde || m_n.Fs_Begonnen >= m_d.Eintrag_Zaehler)
            weiter = false;
    }
    if (b > 0) {
        blockSumme(p - b, p);
        ++p;
    }
    // p is the first free position after the last block checksum, so the closing checksum goes
    // there and L is also the length in the head.
    const int L = p;
    NetzwKopf_Setzen(m_n.Netzw_RahmenNr, Befehl_Netzwerk, quint8(L >> 8), quint8(L & 0xFF), 0, NetzwTyp_Fingerprint);
    schlussSumme(L);
    return {Rahmenergebnis::Gesendet, L};
}

// ---------------------------------------------------------------------------------------------
// Date and time, history requests

Netzwerkrahmen::Bau Netzwerkrahmen::Uhrzeit()
{
    // A single-frame exchange: count 1, frame 1, length 37 in the head. TxBuf is not cleared, so
    // positions past 39 keep what was there.
    m_n.Netzw_RahmenAnzahl = 1;
    NetzwKopf_Setzen(1, Befehl_Netzwerk, 0, 37, 0, NetzwTyp_Uhrzeit);
    const QDateTime jetzt = m_k.clock.now();
    auto& tx = m_z.TxBuf;
    tx[30] = 0;
    tx[31] = 0;
    // Day, month, two-digit year, hour, minute and second at 32..37, then the block checksum at 38
    // over those six bytes.
    tx[32] = quint8(jetzt.date().day());
    tx[33] = quint8(jetzt.date().month());
    tx[34] = quint8(jetzt.date().year() % 100);
    tx[35] = quint8(jetzt.time().hour());
    tx[36] = quint8(jetzt.time().minute());
    tx[37] = quint8(jetzt.time().second());
    blockSumme(32, 38);
    tx[39] = 0;
    return {Rahmenergebnis::Gesendet, KurzL};
}

Netzwerkrahmen::Bau Netzwerkrahmen::Historie(quint8 typ)
{
    m_n.Netzw_RahmenAnzahl = 1;
    // The head's frame-number field carries Hist_BlockNr instead of a frame counter.
    NetzwKopf_Setzen(m_h.Hist_BlockNr, Befehl_Netzwerk, 0, 37, 0, typ);
    auto& tx = m_z.TxBuf;
    tx[30] = 0;
    tx[31] = 0;
    // Admin code from 32, 0xEE at 35 and 36, checksum at 37 over 32..36, then 38..48 cleared.
    schreiben(tx, 32, m_d.AdmCode_Bytes);
    tx[35] = 0xEE;
    tx[36] = 0xEE;
    blockSumme(32, 37);
    std::fill(tx.begin() + 38, tx.begin() + 49, 0);
    return {Rahmenergebnis::Gesendet, KurzL};
}
