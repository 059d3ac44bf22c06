#pragma once

#include "link/frames/Rahmenzustand.h"

class SerialLink;
class TransferView;

// The sending half of the frame layer: completes the frame a builder has put into TxBuf, adds
// the checksum and writes it to the port with byte stuffing.
//
// A long-header frame: the builder clears TxBuf(0..LEN) (Frame_Leeren), writes its payload into
// TxBuf(14..LEN), calls Frame_Kopf_Setzen(LEN, command), sets Kopf_Kennung or Adressmodus where its command needs it,
// selects the port number where it differs, and calls Frame_Senden. A short station frame: the
// builder clears TxBuf(0..LEN), writes the positions it sets and calls Frame_Senden_Direkt.
class Rahmensender {
public:
    Rahmensender(Rahmenzustand& zustand, SerialLink& port);

    // The transfer window whose progress bars the sender moves; nullptr while there is none.
    void setTransferView(TransferView* view) { m_view = view; }

    // Sets TxBuf positions 0..len to 0. Every builder calls it before it writes its frame, so that
    // a position it leaves unset goes out as 0, never as a byte of an earlier frame; positions
    // beyond the frame keep what they hold.
    void Frame_Leeren(quint8 len);

    // Writes TxBuf positions 0 (STX), 1 (LEN), 2 (command), 11 (1), 12 (0), 13 (0), nothing else.
    void Frame_Kopf_Setzen(quint8 len, quint8 befehl);

    // Both senders record the answer the job now waits for (Rahmenzustand::Antwort_Erwartet) and
    // the device it comes from (Antwort_Von: Zieladresse after a long-header frame); a login or
    // end command they write logs the addressed device out (Ziel_Angemeldet).

    // Completes TxBuf as a long-header frame (positions 3..10: Zieladresse, Kopf_Kennung,
    // Adressmodus, 0x33, 0x88; the checksum at LEN+1), moves the progress counters and writes
    // the frame. A closed port is opened first. False when the port cannot be opened (then
    // nothing is written and no counter moves) or the write fails; the caller reports it.
    [[nodiscard]] bool Frame_Senden();

    // Writes TxBuf(0..LEN) as it stands with the checksum at LEN+1; no header, no progress.
    // False as for Frame_Senden.
    [[nodiscard]] bool Frame_Senden_Direkt();

    // The activity bar's next step: Animation_Zaehler + 4, back to 0 above 27, shown in the
    // transfer window.
    void Animation_Weiter();

    // The wire form of frame(0..len+1): STX first, then positions 1..len+1, each 0x02 at
    // position 2 or later followed by one 0x00 (the LEN byte is never stuffed). `out` must hold
    // 2 * (len + 2) bytes. Returns the number of bytes written.
    static int Stopfen(const quint8* frame, int len, char* out);

private:
    bool schreiben(const Geraeteadresse& antwortVon);

    Rahmenzustand& m_z;
    SerialLink& m_port;
    TransferView* m_view = nullptr;
    std::array<char, 2 * (255 + 2)> m_draht{};
};
