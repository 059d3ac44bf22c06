/*
 * Builds the command frames of a radio job in TxBuf, sends them through Rahmensender and returns a
 * Rahmenergebnis for each. Long-header commands follow one order: Frame_Leeren over 0..LEN, the
 * payload from position 14, Frame_Kopf_Setzen, then Frame_Senden. The two channel-select frames
 * instead fill a short station frame and go out through Frame_Senden_Direkt. Values come from
 * Programmierdaten, the Kontext settings and clock, and the Funkauftrag, and several builders also
 * reset or set job fields there. Frame_Abschluss_Senden and Frame_Datenbeginn_Senden start their
 * follow-ups only once their frame went out.
 */
#include "link/frames/Steuerbefehle.h"

#include "common/Clock.h"
#include "common/Kontext.h"
#include "common/Programmierdaten.h"
#include "link/frames/Funkauftrag.h"
#include "link/frames/Rahmensender.h"
#include "link/frames/Schlossbereiche.h"
#include "link/frames/Schlosswerte.h"
#include "link/views/TransferPhasenView.h"

Steuerbefehle::Steuerbefehle(Rahmensender& sender, Rahmenzustand& rahmen, Kontext& kontext, Programmierdaten& daten,
                             Funkauftrag& auftrag)
    : m_sender(sender), m_z(rahmen), m_k(kontext), m_d(daten), m_a(auftrag)
{
}

bool Steuerbefehle::imAbfrageBereich(quint32 einheitSN)
{
    return Schlossbereiche::Abfrage(einheitSN);
}

Rahmenergebnis Steuerbefehle::senden()
{
    // A port that cannot be opened and a failed write both become PortFehlt.
    return m_sender.Frame_Senden() ? Rahmenergebnis::Gesendet : Rahmenergebnis::PortFehlt;
}

Rahmenergebnis Steuerbefehle::sendenDirekt()
{
    return m_sender.Frame_Senden_Direkt() ? Rahmenergebnis::Gesendet : Rahmenergebnis::PortFehlt;
}

// A command without payload: LEN 13 ends at the header's last fixed position.
Rahmenergebnis Steuerbefehle::ohneNutzlast(quint8 befehl)
{
    m_sender.Frame_Leeren(13);
    m_sender.Frame_Kopf_Setzen(13, befehl);
    return senden();
}

// A command with a single payload byte at position 14, so LEN is 14.
Rahmenergebnis Steuerbefehle::einByte(quint8 befehl, quint8 wert)
{
    m_sender.Frame_Leeren(14);
    m_z.TxBuf[14] = wert;
    m_sender.Frame_Kopf_Setzen(14, befehl);
    return senden();
}

std::optional<quint8> Steuerbefehle::kanalByte() const
{
    return Kanalbyte(m_k.einstellungen);
}

Rahmenergebnis Steuerbefehle::Frame_Einheit_Ende_Senden()
{
    return ohneNutzlast(3);
}

Rahmenergebnis Steuerbefehle::Frame_Anmelden_Senden()
{
    return Frame_Anmelden_Senden(m_a.Sende_Kanal);
}

// Login, command 4: the three admin code bytes, 0xEE, the channel, then 0xAA 0x55 in positions
// 14..20; the sender logs the target out when it writes this command.
Rahmenergebnis Steuerbefehle::Frame_Anmelden_Senden(quint8 kanal)
{
    m_sender.Frame_Leeren(20);
    auto& tx = m_z.TxBuf;
    tx[14] = m_d.AdmCode_Bytes[0];
    tx[15] = m_d.AdmCode_Bytes[1];
    tx[16] = m_d.AdmCode_Bytes[2];
    tx[17] = 0xEE;
    tx[18] = kanal;
    tx[19] = 0xAA;
    tx[20] = 0x55;
    m_sender.Frame_Kopf_Setzen(20, 4);
    return senden();
}

Rahmenergebnis Steuerbefehle::Frame_Ende_Senden()
{
    return ohneNutzlast(5);
}

// With Opt_Zeiteinstellung other than 1 no date goes out: the job goes straight on to the history
// start (history first or upload mode) or to the data start.
Rahmenergebnis Steuerbefehle::Frame_Datum_Senden()
{
    if (m_d.Opt_Zeiteinstellung != 1) {
        if (m_a.Historie_Zuerst || m_a.Upload_Modus)
            return Frame_HistorieStart_Senden();
        return Frame_Datenbeginn_Senden();
    }
    const QDate heute = m_k.clock.today();
    m_sender.Frame_Leeren(16);
    auto& tx = m_z.TxBuf;
    tx[14] = quint8(heute.day());
    tx[15] = quint8(heute.month());
    // Two-digit year: the added 100 and the second modulo keep the result in 0..99 even when %
    // gives a negative remainder.
    tx[16] = quint8(((heute.year() % 100) + 100) % 100);
    m_sender.Frame_Kopf_Setzen(16, 7);
    return senden();
}

Rahmenergebnis Steuerbefehle::Frame_Abfrage_Senden()
{
    return ohneNutzlast(8);
}

Rahmenergebnis Steuerbefehle::Frame_Uhrzeit_Senden()
{
    // Hour, minute and second from the Kontext clock, sent as command 9.
    const QTime jetzt = m_k.clock.now().time();
    m_sender.Frame_Leeren(16);
    auto& tx = m_z.TxBuf;
    tx[14] = quint8(jetzt.hour());
    tx[15] = quint8(jetzt.minute());
    tx[16] = quint8(jetzt.second());
    m_sender.Frame_Kopf_Setzen(16, 9);
    return senden();
}

// Command 18: the old code is copied from position 16 and the new one from 21, and the fixed 0xEE
// bytes at 19, 20, 24 and 25 are written after each copy.
Rahmenergebnis Steuerbefehle::Frame_Admincode_Aendern_Senden()
{
    m_sender.Frame_Leeren(25);
    auto& tx = m_z.TxBuf;
    tx[14] = 0x33;
    tx[15] = 0x33;
    std::copy(m_d.AdmCode_Alt.begin(), m_d.AdmCode_Alt.end(), tx.begin() + 16);
    tx[19] = 0xEE;
    tx[20] = 0xEE;
    std::copy(m_d.AdmCode_Neu.begin(), m_d.AdmCode_Neu.end(), tx.begin() + 21);
    tx[24] = 0xEE;
    tx[25] = 0xEE;
    m_sender.Frame_Kopf_Setzen(25, 18);
    return senden();
}

Rahmenergebnis Steuerbefehle::Frame_Abschluss_Senden()
{
    const Rahmenergebnis r = ohneNutzlast(21);
    // The transfer is shown finished only when its closing command went out.
    if (r != Rahmenergebnis::Gesendet)
        return r;
    // With two passes the animation callback runs instead of the finished view.
    if (m_d.Zwei_Durchlaeufe) {
        if (m_animationStarten)
            m_animationStarten();
    } else if (m_view) {
        m_view->abschlussZeigen();
    }
    return r;
}

Rahmenergebnis Steuerbefehle::Frame_HistorieStart_Senden()
{
    if (m_view)
        m_view->historieBeginntZeigen(m_a.Upload_Modus == 1);
    // Clears Historie_Stop and sends command 23 with KurzCmd_Kanal 0 and whatever KurzCmd_Modus
    // holds.
    m_a.Historie_Stop = 0;
    m_a.KurzCmd_Kanal = 0;
    return Frame_Kurzbefehl_Senden(14, 23);
}

Rahmenergebnis Steuerbefehle::Frame_Benutzercodeaenderung_Senden()
{
    return einByte(35, m_d.Opt_Benutzercodeaenderung);
}

Rahmenergebnis Steuerbefehle::Frame_Zeitumstellung_Senden()
{
    return einByte(37, m_d.Opt_Zeitumstellung);
}

Rahmenergebnis Steuerbefehle::Frame_Datenbeginn_Senden()
{
    // The retry count and the poll answer start afresh for every data start.
    m_a.Timer7_Versuche = 0;
    m_a.Abfrage_Antwort = 0;
    const Rahmenergebnis r = einByte(39, m_d.Datenbeginn_Flag);
    // Locks in the polled serial range are polled after the data start, but only when command 39
    // went out.
    if (r == Rahmenergebnis::Gesendet && imAbfrageBereich(m_d.Einheit_SN) && m_abfrageStarten)
        m_abfrageStarten();
    return r;
}

Rahmenergebnis Steuerbefehle::Frame_Datenbeginn_Null_Senden()
{
    return einByte(39, 0);
}

Rahmenergebnis Steuerbefehle::Frame_Kanalwechsel_Senden()
{
    // When the settings name no channel 1..12, nothing is written and the caller gets
    // KanalUngueltig.
    const auto k = kanalByte();
    return k ? einByte(40, *k) : Rahmenergebnis::KanalUngueltig;
}

Rahmenergebnis Steuerbefehle::Frame_Kanalwechsel_Ende_Senden()
{
    const auto k = kanalByte();
    return k ? einByte(41, *k) : Rahmenergebnis::KanalUngueltig;
}

Rahmenergebnis Steuerbefehle::Frame_Prioritaet_Senden()
{
    return einByte(47, m_d.Prioritaet_Wert);
}

Rahmenergebnis Steuerbefehle::Frame_EMI_Senden()
{
    return einByte(50, m_d.EMI_Wert);
}

Rahmenergebnis Steuerbefehle::Frame_Geraetepar1_Senden()
{
    const AE_Einstellung& ae = m_d.AE_Daten;
    const auto dauer = Oeffnungsdauer(ae);
    if (!dauer)
        return Rahmenergebnis::DauerUngueltig;

    m_sender.Frame_Leeren(18);
    auto& tx = m_z.TxBuf;
    // Each flag byte is 1 only for the exact text "1"; any other text, blank included, sends 0.
    tx[14] = ae.wert(AE_Einstellung::Flag2) == "1" ? 1 : 0;
    tx[15] = ae.wert(AE_Einstellung::Dauer_Aus) == "1" ? 1 : 0;
    // The duration goes high byte first: 5405 s gives 0x15 at 16 and 0x1D at 17.
    tx[16] = quint8(*dauer >> 8);
    tx[17] = quint8(*dauer & 0xFF);
    m_sender.Frame_Kopf_Setzen(18, 51);
    return senden();
}

Rahmenergebnis Steuerbefehle::Frame_Geraetepar2_Senden()
{
    const AE_Einstellung& ae = m_d.AE_Daten;
    const QByteArray stufe = ae.wert(AE_Einstellung::Stufe).trimmed();
    // 255 when the level text is none of the four listed values.
    quint8 pegel = 255;
    if (stufe == "090")
        pegel = 90;
    else if (stufe == "130")
        pegel = 130;
    else if (stufe == "170")
        pegel = 170;
    else if (stufe == "210")
        pegel = 210;
    const bool option = ae.wert(AE_Einstellung::AE_Option) == "1";

    m_sender.Frame_Leeren(17);
    auto& tx = m_z.TxBuf;
    tx[14] = 1;
    tx[15] = pegel;
    tx[16] = option ? 3 : 0;
    tx[17] = option ? 1 : 0;
    m_sender.Frame_Kopf_Setzen(17, 59);
    return senden();
}

Rahmenergebnis Steuerbefehle::Frame_Station_Funkkanal_Senden()
{
    const auto k = kanalByte();
    if (!k)
        return Rahmenergebnis::KanalUngueltig;
    // The channel index is stored in the job, and Frame_Kurzbefehl_Senden writes it from position
    // 14.
    m_a.KurzCmd_Kanal = *k;
    m_a.KurzCmd_Modus = *k;
    return Frame_Kurzbefehl_Senden(14, 102);
}

Rahmenergebnis Steuerbefehle::Frame_Kurzbefehl_Senden(quint8 len, quint8 befehl)
{
    m_sender.Frame_Leeren(len);
    m_sender.Frame_Kopf_Setzen(len, befehl);
    m_z.TxBuf[14] = m_a.KurzCmd_Kanal;
    m_z.TxBuf[15] = m_a.KurzCmd_Modus;
    return senden();
}

// Command 107 is a station frame without the long header: the channel goes at 3 and Zieladresse at
// 4..7, and the direct sender sets Antwort_Von to all zeros.
Rahmenergebnis Steuerbefehle::Frame_Kanal_Waehlen()
{
    m_sender.Frame_Leeren(14);
    auto& tx = m_z.TxBuf;
    tx[0] = 0x02;
    tx[1] = 14;
    tx[2] = 107;
    tx[3] = m_a.Sende_Kanal;
    std::copy(m_z.Zieladresse.begin(), m_z.Zieladresse.end(), tx.begin() + 4);
    return sendenDirekt();
}

// Command 111 puts its parameter at 4 and moves the target address to 5..8.
Rahmenergebnis Steuerbefehle::Frame_Kanal_Waehlen2(quint8 parameter)
{
    m_sender.Frame_Leeren(14);
    auto& tx = m_z.TxBuf;
    tx[0] = 0x02;
    tx[1] = 14;
    tx[2] = 111;
    tx[3] = m_a.Sende_Kanal;
    tx[4] = parameter;
    std::copy(m_z.Zieladresse.begin(), m_z.Zieladresse.end(), tx.begin() + 5);
    return sendenDirekt();
}
