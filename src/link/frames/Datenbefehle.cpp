/*
 * Builds the command frames that carry a lock's data set: time tables and holidays in numbered
 * blocks, then each user as request, name, rights, fingerprint, transponder-key and time-mask
 * frames. Each builder that sends a frame of its own clears TxBuf to the frame's length through
 * the Rahmensender, writes its positions, sets the header with the command number and sends. Block
 * counters, the user index, the slot the lock assigned, the time-group mask and the pending key
 * live in Funkauftrag. So the rights frame must run before the two key parts and the time-mask
 * frame, which reuse what it stored.
 */
#include "link/frames/Datenbefehle.h"

#include "common/Dialogs.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "link/frames/Benutzerschluessel.h"
#include "link/frames/Benutzerwerte.h"
#include "link/frames/Codepacken.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmensender.h"
#include "link/frames/Steuerbefehle.h"
#include "link/frames/Zeitmaske.h"

namespace {

// Eight 5-byte slots fill positions 14..53 of a time-table block; a holiday block holds seven
// 6-byte entries, three blocks per table, so 21 entries of each holiday table are read.
constexpr int SlotsProBlock = 8;
constexpr int FeiertageProBlock = 7;
constexpr int FeiertagBloecke = 3;
constexpr int NameLaenge = 16;

// No bounds check: pos + N must stay inside TxBuf.
template <size_t N>
void schreiben(Puffer& tx, int pos, const std::array<quint8, N>& werte)
{
    std::copy(werte.begin(), werte.end(), tx.begin() + pos);
}

// With 3 blocks, 0 gives 1, 1 gives 2 and 2 gives Block_Fertig (255).
quint8 naechsterBlock(quint8 block, int bloecke)
{
    return block + 1 < bloecke ? quint8(block + 1) : quint8(Funkauftrag::Block_Fertig);
}

} // namespace

Datenbefehle::Datenbefehle(Steuerbefehle& steuer, Rahmensender& sender, Rahmenzustand& rahmen, Kontext& kontext,
                           Programmierdaten& daten, Funkauftrag& auftrag)
    : m_steuer(steuer), m_sender(sender), m_z(rahmen), m_k(kontext), m_d(daten), m_a(auftrag)
{
}

// Gesendet when the Rahmensender took the frame, PortFehlt otherwise; no other result comes from
// here.
Rahmenergebnis Datenbefehle::senden()
{
    return m_sender.Frame_Senden() ? Rahmenergebnis::Gesendet : Rahmenergebnis::PortFehlt;
}

// Non-const because the rights frame rewrites the entry's Code.
PrgEintrag* Datenbefehle::eintrag()
{
    if (m_a.Benutzer_Index >= m_d.PrgEintraege.size())
        return nullptr;
    return &m_d.PrgEintraege[m_a.Benutzer_Index];
}

void Datenbefehle::nameSchreiben(int pos, const PrgEintrag& e)
{
    // The data set gives 16 characters; a shorter name is filled with blanks, a longer one cut.
    const QByteArray name = e.Name.leftJustified(NameLaenge, ' ', true);
    std::copy(name.begin(), name.end(), m_z.TxBuf.begin() + pos);
}

// ---------------------------------------------------------------------------------------------
// Time tables and holidays

Rahmenergebnis Datenbefehle::timerBlock(quint8 befehl, const ZeitfensterBytes* tabelle, int gesendet, int bloecke)
{
    const quint8 block = m_a.Zeittabelle_Block;
    // A counter at Block_Fertig or past the table's blocks ends here, so a table goes out again
    // only after the counter is reset to 0.
    if (block >= bloecke)
        return Rahmenergebnis::BlockUngueltig;
    m_sender.Frame_Leeren(54);
    for (int j = 0; j < SlotsProBlock; ++j) {
        // Slot j of block b is entry 8b + j; from gesendet on a zeroed ZeitfensterBytes goes out,
        // e.g. table A block 1, j = 2 gives i = 10 and zeros.
        const int i = block * SlotsProBlock + j;
        schreiben(m_z.TxBuf, 14 + 5 * j, (i < gesendet ? tabelle[i] : ZeitfensterBytes{}).bytes());
    }
    // The block number follows the slots, as the frame's last byte.
    m_z.TxBuf[54] = block;
    // The counter advances before sending, so it has moved on even when senden reports PortFehlt.
    m_a.Zeittabelle_Block = naechsterBlock(block, bloecke);
    m_sender.Frame_Kopf_Setzen(54, befehl);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_TimerA_Block_Senden()
{
    // Entries 0..9 in three blocks; entry 10 is never sent.
    return timerBlock(25, m_d.TimerTabA.data(), 10, 3);
}

Rahmenergebnis Datenbefehle::Frame_TimerB_Block_Senden()
{
    // Entries 0..4 in two blocks; entry 5 is never sent.
    return timerBlock(27, m_d.TimerTabB.data(), 5, 2);
}

Rahmenergebnis Datenbefehle::Frame_TimerA_Senden()
{
    // Single-frame form: eight slots and no block number, so LEN 53 ends at the last slot byte.
    m_sender.Frame_Leeren(53);
    for (int i = 0; i < 8; ++i)
        schreiben(m_z.TxBuf, 14 + 5 * i, m_d.TimerTabA[size_t(i)].bytes());
    m_sender.Frame_Kopf_Setzen(53, 25);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_TimerB_Senden()
{
    m_sender.Frame_Leeren(53);
    for (int i = 0; i < 8; ++i)
        schreiben(m_z.TxBuf, 14 + 5 * i, (i < 6 ? m_d.TimerTabB[size_t(i)] : ZeitfensterBytes{}).bytes());
    m_sender.Frame_Kopf_Setzen(53, 27);
    return senden();
}

Rahmenergebnis Datenbefehle::feiertagBlock(quint8 befehl, const FeiertagBytes* tabelle)
{
    const quint8 block = m_a.Feiertag_Block;
    if (block >= FeiertagBloecke)
        return Rahmenergebnis::BlockUngueltig;
    m_sender.Frame_Leeren(56);
    // Unlike the time tables, the holiday block number leads the frame and the entries follow it.
    m_z.TxBuf[14] = block;
    for (int j = 0; j < FeiertageProBlock; ++j)
        schreiben(m_z.TxBuf, 15 + 6 * j, tabelle[block * FeiertageProBlock + j].bytes());
    m_a.Feiertag_Block = naechsterBlock(block, FeiertagBloecke);
    m_sender.Frame_Kopf_Setzen(56, befehl);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_Einzelfeiertage_Senden()
{
    return feiertagBlock(31, m_d.FeiertagTab_Einzel.data());
}

Rahmenergebnis Datenbefehle::Frame_Permfeiertage_Senden()
{
    return feiertagBlock(33, m_d.FeiertagTab_Perm.data());
}

// ---------------------------------------------------------------------------------------------
// Users

Rahmenergebnis Datenbefehle::Frame_Benutzer_Anfragen()
{
    // An empty entry or the end of the list ends the user loop; the user-code frame from
    // Steuerbefehle goes out in place of request 10.
    const PrgEintrag* e = eintrag();
    if (!e || e->leer())
        return m_steuer.Frame_Benutzercodeaenderung_Senden();
    // Request 10 carries nothing after the header; the lock's answer brings the slot the name
    // frame takes.
    m_sender.Frame_Leeren(13);
    m_sender.Frame_Kopf_Setzen(13, 10);
    return senden();
}

bool Datenbefehle::slotNehmen(const Puffer& antwort)
{
    // An answer too short to hold the slot gives none; a slot refused is not kept.
    const int slot = Antwort_Reicht_Bis(antwort, 15) ? antwort[14] * 256 + antwort[15] : 0;
    // High byte at 14, low at 15: 0x01 0x2C gives 300 and is kept; 0x0B 0xB8 gives 3000 and is
    // refused.
    if (slot <= 0 || slot >= 3000) {
        m_k.funkMeldungen.info(Titel::Programm, m_k.text(72));
        return false;
    }
    // Kept as the two raw bytes so later frames copy them unchanged.
    m_a.Benutzer_Slot = {antwort[14], antwort[15]};
    return true;
}

Rahmenergebnis Datenbefehle::Frame_Benutzername_Senden(const Puffer& antwort)
{
    const PrgEintrag* e = eintrag();
    if (!e)
        return Rahmenergebnis::KeinBenutzer;
    // The entry is checked first, so text 72 is shown only when there is a user.
    if (!slotNehmen(antwort))
        return Rahmenergebnis::SlotUngueltig;
    m_sender.Frame_Leeren(29);
    nameSchreiben(14, *e);
    m_sender.Frame_Kopf_Setzen(29, 11);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_Benutzername2_Senden()
{
    const PrgEintrag* e = eintrag();
    if (!e)
        return Rahmenergebnis::KeinBenutzer;
    m_sender.Frame_Leeren(31);
    // Uses the slot taken from answer 10, not an answer of its own; the name follows at 16.
    schreiben(m_z.TxBuf, 14, m_a.Benutzer_Slot);
    nameSchreiben(16, *e);
    m_sender.Frame_Kopf_Setzen(31, 13);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_Benutzerrechte_Senden()
{
    PrgEintrag* e = eintrag();
    if (!e)
        return Rahmenergebnis::KeinBenutzer;
    // No key data go out in the first pass of a two-pass transfer.
    const Benutzerschluessel schluessel = m_d.Zwei_Durchlaeufe ? Benutzerschluessel{}
                                                                : Benutzerschluessel::lesen(e->EKeyID, e->EKeyData);
    // Only an unreadable radio key stops this frame; an unreadable transponder still sends the
    // rights, and the two key parts then refuse.
    if (schluessel.art == Benutzerschluessel::Art::Funkschluessel && !schluessel.lesbar)
        return Rahmenergebnis::SchluesselUnlesbar;

    // A radio key goes out with the frame (positions 24..43), else the frame ends at 23.
    const quint8 len = schluessel.art == Benutzerschluessel::Art::Funkschluessel ? 43 : 23;
    m_sender.Frame_Leeren(len);
    auto& tx = m_z.TxBuf;
    schreiben(tx, 14, m_a.Benutzer_Slot);
    // The replaced code is written back into the entry, so the data set keeps "A" for every "0"
    // after this frame.
    e->Code = Nullen_Ersetzen(e->Code);
    // E.g. code "1024" becomes "1A24" and packs to 0x1A 0x24 0xEE 0xEE 0xEE.
    m_a.PIN_Bytes = PIN_Packen(e->Code);
    schreiben(tx, 16, m_a.PIN_Bytes);
    // Cleared so each user's mask is built from zero; the time-mask frame sends it later.
    m_a.Zeitmaske_Bytes = {0, 0, 0};
    Zeitmaske_Bilden(m_k.paths, e->PbGruppeID, m_a.Zeitmaske_Bytes);
    // Time program and access level sit at 21 and 22, after the five PIN bytes at 16..20.
    tx[21] = Zeitprogramm(m_d.Timer_Modus, e->PbGruppeID);
    tx[22] = Zugangsstufe(e->Status);

    // Cleared for every user, so only a transponder user leaves a key pending for command 67.
    m_a.Schluessel_Offen = false;
    switch (schluessel.art) {
    case Benutzerschluessel::Art::Keiner:
        // Key kind at 23: 0 for none and for a transponder, 1 for a radio key whose 4 identifier
        // and 16 data bytes fill 24..43.
        tx[23] = 0;
        break;
    case Benutzerschluessel::Art::Transponder:
        // The key goes out in the two parts of command 67 (for the locks that take it).
        tx[23] = 0;
        // The key is copied now because Benutzer_Slot and Benutzer_Index change with the next
        // user.
        m_a.Schluessel_Offen = true;
        m_a.Schluessel_Lesbar = schluessel.lesbar;
        m_a.Schluessel_Slot = m_a.Benutzer_Slot;
        m_a.Schluessel_Ziffer = schluessel.Ziffer;
        m_a.Schluessel_ID_Werte = schluessel.Transponder_ID;
        m_a.Schluessel_Daten_Werte = schluessel.Daten;
        break;
    case Benutzerschluessel::Art::Funkschluessel:
        tx[23] = 1;
        schreiben(tx, 24, schluessel.EKey_ID);
        schreiben(tx, 28, schluessel.Daten);
        break;
    }
    // Advanced only after every refusal check, so a refused frame leaves it on the same entry.
    ++m_a.Benutzer_Index;
    m_sender.Frame_Kopf_Setzen(len, 14);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_FsBenutzer_Senden(const Puffer& antwort)
{
    const PrgEintrag* e = eintrag();
    if (!e)
        return Rahmenergebnis::KeinBenutzer;
    // Checked before parsing so nothing is written past Template_Tabelle.
    if (m_a.Template_Index >= m_a.Template_Tabelle.size())
        return Rahmenergebnis::TemplateTabelleVoll;
    TemplateEintrag& t = m_a.Template_Tabelle[m_a.Template_Index];
    // Parsed into the table entry itself; a later slot refusal leaves Template_Index unmoved, so
    // the next fingerprint user overwrites that entry.
    if (!Template_Einlesen(e->Template, e->FpNr, e->PrFlag, t))
        return Rahmenergebnis::TemplateUnlesbar;
    // The slot the lock answered is kept for the time-mask frame; this frame does not carry it.
    if (!slotNehmen(antwort))
        return Rahmenergebnis::SlotUngueltig;
    ++m_a.Template_Index;

    m_a.Zeitmaske_Bytes = {0, 0, 0};
    Zeitmaske_Bilden(m_k.paths, e->PbGruppeID, m_a.Zeitmaske_Bytes);

    m_sender.Frame_Leeren(60);
    auto& tx = m_z.TxBuf;
    // Fingerprint number high byte first: 300 gives 0x01 0x2C.
    tx[14] = quint8(e->FpNr >> 8);
    tx[15] = quint8(e->FpNr & 0xFF);
    nameSchreiben(16, *e);
    // 28 template bytes fill 32..59, right after the 16-byte name at 16..31.
    std::copy(t.Daten.begin() + 70, t.Daten.begin() + 98, tx.begin() + 32);
    // The access level is the last byte, at 60, the frame's length.
    tx[60] = Zugangsstufe(e->Status);
    ++m_a.Benutzer_Index;
    m_sender.Frame_Kopf_Setzen(60, 64);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_Schluessel1_Senden()
{
    if (!m_a.Schluessel_Lesbar)
        return Rahmenergebnis::SchluesselUnlesbar;
    m_sender.Frame_Leeren(32);
    auto& tx = m_z.TxBuf;
    // Byte 15 numbers the part, 1 here and 2 in the second frame; the 16 data values follow the
    // digit at 17..32.
    tx[14] = 1;
    tx[15] = 1;
    tx[16] = m_a.Schluessel_Ziffer;
    schreiben(tx, 17, m_a.Schluessel_Daten_Werte);
    m_a.Schluessel_Offen = false;
    // Part 2 becomes pending for the dispatcher, and the cleared open mark keeps part 1 from going
    // out again.
    m_a.Schluessel_Teil2 = 1;
    m_sender.Frame_Kopf_Setzen(32, 67);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_Schluessel2_Senden()
{
    if (!m_a.Schluessel_Lesbar)
        return Rahmenergebnis::SchluesselUnlesbar;
    // The dispatcher sets the header mark back to 17 when part 2 is answered.
    m_z.Kopf_Kennung = 195;
    // The slot at 17, 18 is the one saved with the rights frame, not the current Benutzer_Slot;
    // LEN 29 ends on the last identifier value.
    m_sender.Frame_Leeren(29);
    auto& tx = m_z.TxBuf;
    tx[14] = 1;
    tx[15] = 2;
    tx[16] = m_a.Schluessel_Ziffer;
    schreiben(tx, 17, m_a.Schluessel_Slot);
    schreiben(tx, 19, m_a.Schluessel_ID_Werte);
    // Schluessel_Teil2 is not touched here.
    m_a.Schluessel_Offen = false;
    m_sender.Frame_Kopf_Setzen(29, 67);
    return senden();
}

Rahmenergebnis Datenbefehle::Frame_Zeitmaske_Senden()
{
    m_sender.Frame_Leeren(18);
    auto& tx = m_z.TxBuf;
    schreiben(tx, 14, m_a.Benutzer_Slot);
    // Reversed order puts bytes[0], slots 1..8, in the frame's last byte.
    tx[16] = m_a.Zeitmaske_Bytes[2];
    tx[17] = m_a.Zeitmaske_Bytes[1];
    tx[18] = m_a.Zeitmaske_Bytes[0];
    m_sender.Frame_Kopf_Setzen(18, 55);
    return senden();
}
