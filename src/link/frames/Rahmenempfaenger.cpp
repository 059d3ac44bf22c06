#include "link/frames/Rahmenempfaenger.h"

#include "link/frames/Pruefsumme.h"

#include <algorithm>

Rahmenempfaenger::Rahmenempfaenger(Rahmenzustand& zustand) : m_z(zustand) {}

void Rahmenempfaenger::Byte_Empfangen(quint8 b)
{
    const bool lang = m_z.EmpfangsModus == Langframe_Erwartet;
    if (lang != m_lang) {
        m_lang = lang;
        zuruecksetzen(); // the begun frame belongs to the other receiver
    }
    if (lang)
        Empfang_Langframe(b);
    else
        Empfang_Kurzframe(b);
}

Puffer Rahmenempfaenger::kopie(int letzte) const
{
    // Past the frame the receive buffer still holds bytes of earlier, longer frames: a reader that
    // looks beyond the frame's length must find zeros there, never the rest of another answer.
    Puffer frame{};
    std::copy_n(m_z.Empfangspuffer.begin(), letzte + 1, frame.begin());
    return frame;
}

void Rahmenempfaenger::zuruecksetzen()
{
    m_z.Empfang_Status = 0;
    m_z.Empfang_Zaehler = 0;
}

// The value to store at Empfang_Zaehler for byte b after the byte `vorher`. A 0x00 after 0x02 is
// a stuffing byte: the 0x02 is kept and the count lowered by one, so that the caller's advance
// leaves it where it was. Any other byte after 0x02 breaks the frame: it is discarded (state 0).
quint8 Rahmenempfaenger::Entstopfen(quint8 vorher, quint8 b)
{
    if (vorher != 0x02)
        return b;
    if (b == 0x00) {
        --m_z.Empfang_Zaehler;
        return 0x02;
    }
    zuruecksetzen();
    return 0;
}

// State 0, both receivers: only STX starts a frame.
void Rahmenempfaenger::aufStxWarten(quint8 b)
{
    m_z.Empfang_Zaehler = 0;
    if (b != 0x02)
        return;
    m_z.Empfangspuffer[0] = 0x02;
    m_z.Empfang_Vorbyte = 0x02;
    m_z.Empfang_Zaehler = 1;
    m_z.Empfang_Status = 1;
}

void Rahmenempfaenger::Empfang_Kurzframe(quint8 b)
{
    auto& buf = m_z.Empfangspuffer;
    switch (m_z.Empfang_Status) {
    case 0:
        aufStxWarten(b);
        return;
    case 1:
        if (b == 0) { // LEN 0 is refused
            unlesbar();
            return;
        }
        m_z.Empfang_Laenge = b;
        buf[1] = b;
        m_z.Empfang_Vorbyte = b;
        m_z.Empfang_Zaehler = 2;
        m_z.Empfang_Status = 2;
        return;
    case 2: {
        const int k = m_z.Empfang_Zaehler;
        const int len = m_z.Empfang_Laenge;
        if (k < len + 2 || (m_z.Empfang_Vorbyte == 0x02 && b == 0x00)) {
            // LEN is at most 255, so k stays below 258.
            buf[k] = Entstopfen(m_z.Empfang_Vorbyte, b);
            m_z.Empfang_Vorbyte = b;
            if (m_z.Empfang_Status == 2)
                ++m_z.Empfang_Zaehler;
            else
                m_z.Antwort_Unlesbar = true; // broken stuffing: the frame is dropped
            return;
        }
        // b is the checksum at LEN+2; it covers 0..LEN (the byte at LEN+1 lies outside it).
        if (m_z.Empfang_Vorbyte == 0x02) { // the 0x02 before it lacks its stuffing zero
            unlesbar();
            return;
        }
        buf[len + 2] = 0;
        const bool gut = b == Frame_Pruefsumme(buf.data(), len + 1);
        if (!gut) {
            unlesbar();
            return;
        }
        zuruecksetzen();
        const Puffer frame = kopie(len + 2);
        m_z.RxBuf = frame;
        if (m_telegramm)
            m_telegramm(frame);
        return;
    }
    default:
        m_z.Empfang_Status = 0;
        return;
    }
}

void Rahmenempfaenger::unlesbar()
{
    zuruecksetzen();
    m_z.Antwort_Unlesbar = true;
}

void Rahmenempfaenger::Empfang_Langframe(quint8 b)
{
    auto& buf = m_z.Empfangspuffer;
    switch (m_z.Empfang_Status) {
    case 0:
        aufStxWarten(b);
        return;
    case 1: // header bytes 1..5; a 0x02 followed by another byte is kept here
        if (m_z.Empfang_Vorbyte == 0x02 && b == 0x00) {
            m_z.Empfang_Vorbyte = 0;
            return;
        }
        buf[m_z.Empfang_Zaehler] = b;
        m_z.Empfang_Vorbyte = b;
        if (++m_z.Empfang_Zaehler == 6) {
            const int l = buf[4] * 256 + buf[5];
            if (l < LangframeMin || l > LangframeMax) { // no room for it, or no status: dropped
                zuruecksetzen();
                return;
            }
            m_z.Empfang_Laenge = qint16(l);
            m_z.Empfang_Status = 2;
        }
        return;
    case 2: {
        const int k = m_z.Empfang_Zaehler;
        const int l = m_z.Empfang_Laenge;
        if (k < l || (m_z.Empfang_Vorbyte == 0x02 && b == 0x00)) {
            buf[k] = Entstopfen(m_z.Empfang_Vorbyte, b); // a break in bytes 6..L-1 drops the reply
            m_z.Empfang_Vorbyte = b;
            if (m_z.Empfang_Status == 2)
                ++m_z.Empfang_Zaehler;
            return;
        }
        // b is the last byte, at L; it is not tested (a 0x02 before it stores 0 there).
        buf[l] = m_z.Empfang_Vorbyte == 0x02 ? 0 : b;
        zuruecksetzen();
        const quint8 status = buf[27];
        // History block, history end, gateway error: taken without a checksum test, and the
        // network reply dispatcher is started from here.
        const bool ohneSumme = buf[2] == 0x90 && (status == 12 || status == 13 || status == 255);
        if (!ohneSumme) {
            const quint8 c = buf[l - 1];
            buf[l - 1] = 0;
            if (c != Frame_Pruefsumme(buf.data(), l - 1))
                return; // not taken: the receiver still awaits the reply
        }
        const Puffer antwort = kopie(l);
        // Taken, the long-frame receiver is off, unless the gate switches it on again: its frame
        // still waits for the reply (the gateway is busy).
        const quint8 modus = m_z.EmpfangsModus;
        m_z.EmpfangsModus = 0;
        if (m_netzPruefen && !m_netzPruefen(antwort)) {
            m_z.EmpfangsModus = modus;
            return;
        }
        m_z.RxBuf = antwort;
        m_z.NetzAntwortFlag = Antwort_Genommen;
        if (m_netzGenommen)
            m_netzGenommen();
        if (ohneSumme && m_netzAntwort)
            m_netzAntwort();
        return;
    }
    default:
        m_z.Empfang_Status = 0;
        return;
    }
}
