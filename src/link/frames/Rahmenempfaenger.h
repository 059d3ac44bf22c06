#pragma once

#include "link/frames/Rahmenzustand.h"

#include <functional>

// The receiving half of the frame layer: assembles the bytes the port delivers one at a time,
// removes the stuffing, tests the checksum and hands a complete frame on. While EmpfangsModus is
// Langframe_Erwartet every byte goes to the long-frame receiver (network replies), otherwise to
// the short-frame receiver (answers of stations, locks and units).
//
// A complete frame is copied to RxBuf and the receive state is reset before the frame is handed
// on, so bytes that arrive while it is handled (the handler may wait) start a new frame. The copy
// holds zeros past the frame's own length (after the checksum position LEN+2 of a short frame,
// after position L of a long reply).
//
// A short frame dropped because it cannot be read (a wrong checksum, broken stuffing, LEN 0) is
// marked (Rahmenzustand::Antwort_Unlesbar): a job that then hears nothing it can take knows that
// the station did bring something.
class Rahmenempfaenger {
public:
    explicit Rahmenempfaenger(Rahmenzustand& zustand);

    // Called with each good short frame: `frame` is the handler's own copy (RxBuf holds the same
    // until the next frame arrives; a handler that waits reads `frame`, not RxBuf).
    // frame(1) is LEN, frame(2) the answer code; frame(LEN+2) and every position after it read 0.
    using Telegrammziel = std::function<void(const Puffer& frame)>;
    void setTelegrammAuswerten(Telegrammziel ziel) { m_telegramm = std::move(ziel); }

    // Called when a long reply was taken that the network reply dispatcher must see at once,
    // without waiting for the sender (history block, history end, gateway error).
    void setNetzAntwortStarten(std::function<void()> ziel) { m_netzAntwort = std::move(ziel); }
    // Called with every long reply taken, once RxBuf holds it and the reply flag is set (before
    // the call above): the sender that waits for it goes on.
    void setNetzAntwortGenommen(std::function<void()> ziel) { m_netzGenommen = std::move(ziel); }

    // Asked with every whole long reply (good checksum, or a reply taken without one) before it is
    // taken: false when it answers nothing the network transfer waits for. Such a reply is dropped
    // as if it never came - RxBuf, the reply flag and the receive mode stay as they are - so the
    // reply that does answer is taken whenever it comes, right behind it as well. The gate is
    // asked with EmpfangsModus already 0, as a taken reply leaves it; a gate that takes a reply
    // after which its frame still waits (the gateway is busy) sets Langframe_Erwartet again, and
    // the receiver listens on without a gap: a reply right behind it is taken too.
    using NetzAntwortPruefung = std::function<bool(const Puffer& antwort)>;
    void setNetzAntwortPruefen(NetzAntwortPruefung pruefung) { m_netzPruefen = std::move(pruefung); }

    // One received byte, to the receiver EmpfangsModus chooses. A frame that one receiver has
    // begun is dropped when EmpfangsModus hands the next byte to the other one.
    void Byte_Empfangen(quint8 b);

    // The shortest and the longest long reply accepted (length field L: the last position).
    // A reply needs its status at position 27; it must fit the buffer.
    static constexpr int LangframeMin = 28;
    static constexpr int LangframeMax = PufferLaenge - 1;

    // A frame begun is dropped; the next byte must be an STX. For the port it came from is gone:
    // its rest never comes, and the first frame on a new port must not be taken for it.
    void verwerfen() { zuruecksetzen(); }

private:
    void Empfang_Kurzframe(quint8 b);
    void Empfang_Langframe(quint8 b);
    quint8 Entstopfen(quint8 vorher, quint8 b);
    // The frame assembled in positions 0..letzte, zeros after it.
    Puffer kopie(int letzte) const;
    void aufStxWarten(quint8 b);
    void zuruecksetzen();
    // A short frame that cannot be read is dropped, and marked so (Antwort_Unlesbar).
    void unlesbar();

    Rahmenzustand& m_z;
    Telegrammziel m_telegramm;
    std::function<void()> m_netzAntwort;
    std::function<void()> m_netzGenommen;
    NetzAntwortPruefung m_netzPruefen;
    bool m_lang = false; // the receiver that took the last byte
};
