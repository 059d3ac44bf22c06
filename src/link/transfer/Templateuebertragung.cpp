/*
 * Sends the fingerprint templates of the template table to an attached unit, one 32-byte block per
 * answer 74, with each block's two halves enciphered under the job key held in TemplateSendung.
 * Beginnen and Antwort_74 drive the sequence: they set up a template, send its blocks and move on
 * to the next table entry. TemplateSendung_Vorbereiten copies one entry into the shared
 * TemplateSendung, and Frame_TemplateBlock_Senden builds each frame from its Versatz and Block
 * counters. The end command goes out only after the job key has been wiped.
 */
#include "link/transfer/Templateuebertragung.h"

#include "common/Wait.h"
#include "link/frames/BlockCipher.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmensender.h"
#include "link/frames/Steuerbefehle.h"
#include "link/transfer/TemplateSendung.h"
#include "link/transfer/Transferkontext.h"

#include <algorithm>

namespace {

constexpr int BlockBytes = 32;
constexpr int HalbBytes = 16;

quint8 hoch(quint16 v) { return quint8(v >> 8); }
quint8 tief(quint16 v) { return quint8(v & 0xFF); }

} // namespace

Templateuebertragung::Templateuebertragung(Transferkontext& t, Rahmensender& sender, TemplateSendung& sendung,
                                           BlockCipher& cipher)
    : m_t(t), m_sender(sender), m_s(sendung), m_cipher(cipher)
{
}

void Templateuebertragung::Schluessel_Loeschen()
{
    // An all-zero key is refused by Frame_TemplateBlock_Senden, so once it is wiped no block can
    // go out until a new key is set.
    m_s.Jobschluessel.fill(0);
}

Rahmenergebnis Templateuebertragung::ende()
{
    Schluessel_Loeschen();
    return m_t.steuer.Frame_Ende_Senden();
}

Rahmenergebnis Templateuebertragung::Beginnen()
{
    // A lock without fingerprint users has nothing for the unit: entries of the table beyond
    // Template_Index belong to earlier transfers.
    if (m_t.a.Template_Index == 0)
        return ende();
    Wait::ticks(1000, 5000);
    return naechstesTemplate();
}

Rahmenergebnis Templateuebertragung::naechstesTemplate()
{
    if (!TemplateSendung_Vorbereiten())
        return Rahmenergebnis::TemplateUnlesbar;
    return Frame_TemplateBlock_Senden();
}

Rahmenergebnis Templateuebertragung::Antwort_74(const Puffer& antwort)
{
    Funkauftrag& a = m_t.a;
    // An answer too short to hold the status counts as an error.
    switch (Antwort_Reicht_Bis(antwort, 14) ? antwort[14] : -1) {
    case 0: break;
    case 2: a.FS_Status_Text = QStringLiteral("FS-Memory Full"); break;
    case 10:
    case 11: a.FS_Status_Text = QStringLiteral("FS-Prem. Error"); break;
    default: a.FS_Status_Text = QStringLiteral("FS-ERROR"); break;
    }

    // The int casts keep Bloecke 0 from wrapping: the bound becomes -1, so an empty template moves
    // straight on to the next one. With 3 blocks, the answers to blocks 0 and 1 send the next
    // block and the answer to block 2 does not.
    if (int(m_s.Block) < int(m_s.Bloecke) - 1) {
        ++m_s.Block;
        return Frame_TemplateBlock_Senden();
    }
    // With Anzahl 3, the answer to the last block of template 2 (Nr 2, 2 + 1 >= 3) ends the job.
    if (m_s.Nr + 1 >= m_s.Anzahl)
        return ende();
    Wait::ticks(100, m_s.Flag == 1 ? 1800 : 400);
    // naechstesTemplate reads the entry that this new Template_Nr points to.
    ++a.Template_Nr;
    return naechstesTemplate();
}

bool Templateuebertragung::TemplateSendung_Vorbereiten()
{
    Funkauftrag& a = m_t.a;
    if (a.Template_Nr >= a.Template_Tabelle.size())
        return false;
    const TemplateEintrag& e = a.Template_Tabelle[a.Template_Nr];
    // A length beyond the bytes a template can have: its text was no template.
    if (e.Laenge > TemplateEintrag::MaxBytes)
        return false;
    const int laenge = e.Laenge;

    m_s.Anzahl = a.Template_Index;
    m_s.Nr = a.Template_Nr;
    // A length of 70 gives (70 + 31) / 32 = 3 blocks, the last one holding 6 data bytes.
    m_s.Bloecke = quint16((laenge + BlockBytes - 1) / BlockBytes);
    m_s.Block = 0;
    m_s.Versatz = 0;
    m_s.Flag = e.Flag;
    m_s.Benutzer_Hoch = hoch(e.Benutzer);
    m_s.Benutzer_Tief = tief(e.Benutzer);
    m_s.Daten.fill(0);
    std::copy_n(e.Daten.begin(), laenge, m_s.Daten.begin());
    return true;
}

Rahmenergebnis Templateuebertragung::Frame_TemplateBlock_Senden()
{
    // Versatz grows with every block sent, so this stops reading past Daten if answers keep
    // coming.
    if (m_s.Versatz + BlockBytes > int(m_s.Daten.size()))
        return Rahmenergebnis::BlockUngueltig;
    const BlockCipher::Key& schluessel = m_s.Jobschluessel;
    if (std::all_of(schluessel.begin(), schluessel.end(), [](quint8 b) { return b == 0; }))
        return Rahmenergebnis::KryptoFehlt; // no key exchange went before: never send it weak

    // Positions 13..54 in clear, for the inner checksum; then the two halves enciphered.
    std::array<quint8, 42> klar{};
    // klar[i] stands for frame position 13 + i. The checksum covers all 42 bytes, counting
    // position 13 as 0.
    klar[0] = 0;
    klar[1] = 1;
    klar[2] = hoch(m_s.Anzahl);
    klar[3] = tief(m_s.Anzahl);
    klar[4] = hoch(m_s.Nr);
    klar[5] = tief(m_s.Nr);
    klar[6] = m_s.Block;
    klar[7] = m_s.Flag;
    klar[8] = m_s.Benutzer_Hoch;
    klar[9] = m_s.Benutzer_Tief;
    std::copy_n(m_s.Daten.begin() + m_s.Versatz, BlockBytes, klar.begin() + 10);
    const quint8 summe = Frame_Pruefsumme(klar.data(), int(klar.size()));

    std::array<BlockCipher::Block, 2> haelften{};
    for (size_t h = 0; h < haelften.size(); ++h) {
        // Half h holds data bytes 16h..16h+15 of the block, enciphered in place.
        std::copy_n(klar.begin() + 10 + h * HalbBytes, HalbBytes, haelften[h].begin());
        if (!m_cipher.encryptData(haelften[h], schluessel))
            return Rahmenergebnis::KryptoFehlt;
    }

    m_sender.Frame_Leeren(55);
    auto& tx = m_t.z.TxBuf;
    std::copy(klar.begin() + 1, klar.begin() + 10, tx.begin() + 14);
    std::copy(haelften[0].begin(), haelften[0].end(), tx.begin() + 23);
    std::copy(haelften[1].begin(), haelften[1].end(), tx.begin() + 39);
    tx[55] = summe;
    m_sender.Frame_Kopf_Setzen(55, 74);
    // The offset moves on only after the frame is built, so KryptoFehlt leaves it unchanged.
    m_s.Versatz = quint16(m_s.Versatz + BlockBytes);
    return m_sender.Frame_Senden() ? Rahmenergebnis::Gesendet : Rahmenergebnis::PortFehlt;
}
