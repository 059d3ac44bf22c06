#pragma once

#include "link/frames/Rahmenergebnis.h"
#include "link/frames/Rahmenzustand.h"

#include <QtGlobal>

struct FeiertagBytes;
struct Funkauftrag;
struct Kontext;
struct PrgEintrag;
struct Programmierdaten;
class Rahmensender;
class Steuerbefehle;
struct ZeitfensterBytes;

// The frames that carry a lock's data set during a door transfer: time tables, holidays, and the
// users with names, PIN codes, access levels, time groups, radio keys, transponder keys and
// fingerprints. Each builder writes exactly the positions of its frame into TxBuf, hands it to
// the sender and returns what happened (see Rahmenergebnis). The dispatcher calls them one per
// answer, in the order of the transfer.
//
// Table blocks follow Zeittabelle_Block and Feiertag_Block, the user frames Benutzer_Index and
// the slot the lock answered (all in Funkauftrag). A refused frame writes nothing to TxBuf and
// does not move Benutzer_Index or Template_Index.
class Datenbefehle {
public:
    Datenbefehle(Steuerbefehle& steuer, Rahmensender& sender, Rahmenzustand& rahmen, Kontext& kontext,
                 Programmierdaten& daten, Funkauftrag& auftrag);

    // --- Time tables, command 25 (table A) and 27 (table B).
    // Blocks of eight 5-byte slots at 14..53 and the block number at 54 (LEN 54). Table A: block
    // 0 entries 0..7, block 1 entries 8 and 9 and zeros, block 2 zeros; table B: block 0 entries
    // 0..4 and zeros, block 1 zeros. The counter moves on to the next block, Block_Fertig after
    // the last; BlockUngueltig when it names no block.
    [[nodiscard]] Rahmenergebnis Frame_TimerA_Block_Senden();
    [[nodiscard]] Rahmenergebnis Frame_TimerB_Block_Senden();
    // One frame of LEN 53: table A entries 0..7; table B entries 0..5 and zeros at 44..53.
    [[nodiscard]] Rahmenergebnis Frame_TimerA_Senden();
    [[nodiscard]] Rahmenergebnis Frame_TimerB_Senden();

    // --- Holidays, command 31 (single) and 33 (permanent), LEN 56: the block number b (0..2) at
    // 14 and entries 7b..7b+6 at 15..56; the counter moves on as for the time tables.
    [[nodiscard]] Rahmenergebnis Frame_Einzelfeiertage_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Permfeiertage_Senden();

    // --- Users.
    // 10 for the entry at Benutzer_Index; at the end of the list (an empty name, or past the
    // last entry) the user-code option 35 instead.
    [[nodiscard]] Rahmenergebnis Frame_Benutzer_Anfragen();
    // 11 with the name, on answer 10 (`antwort`: its slot at 14, 15). SlotUngueltig, after
    // text 72 was shown, when the slot is not 1..2999.
    [[nodiscard]] Rahmenergebnis Frame_Benutzername_Senden(const Puffer& antwort);
    // 13: slot and name. The user frames 13, 14, 64 refuse with KeinBenutzer when
    // Benutzer_Index is past the last entry.
    [[nodiscard]] Rahmenergebnis Frame_Benutzername2_Senden();
    // 14: slot, packed PIN (the entry's "0"s replaced by "A" for good), time program, access
    // level and key kind; a radio key's identifier and data with it (LEN 43), else LEN 23. For a
    // transponder the key parts of command 67 are prepared. Computes the user's time-group mask.
    // SchluesselUnlesbar (nothing sent) when a radio key's texts cannot be read.
    [[nodiscard]] Rahmenergebnis Frame_Benutzerrechte_Senden();
    // 64 for a fingerprint user, on answer 10: fingerprint number, name, template bytes 70..97,
    // access level. The template is parsed into Template_Tabelle at Template_Index.
    // TemplateUnlesbar (nothing sent) when the template text cannot be read, TemplateTabelleVoll
    // when Template_Index is past the table's end, SlotUngueltig as for 11.
    [[nodiscard]] Rahmenergebnis Frame_FsBenutzer_Senden(const Puffer& antwort);
    // 67 part 1 (key digit and the 16 key data values) and part 2 (header byte 7 = 195, key
    // digit, slot, the ten identifier values at 19..28; position 29 is 0, as every position a
    // builder leaves open).
    // SchluesselUnlesbar when the transponder texts could not be read.
    [[nodiscard]] Rahmenergebnis Frame_Schluessel1_Senden();
    [[nodiscard]] Rahmenergebnis Frame_Schluessel2_Senden();
    // 55: slot and the time-group mask, highest byte first.
    [[nodiscard]] Rahmenergebnis Frame_Zeitmaske_Senden();

private:
    Rahmenergebnis senden();
    // Benutzer_Slot := the slot of answer 10 (at 14, 15), when the answer holds it and it is
    // 1..2999; otherwise text 72 is shown, the slot kept is left as it was and false returned.
    bool slotNehmen(const Puffer& antwort);
    // The entry at Benutzer_Index; nullptr past the last.
    PrgEintrag* eintrag();
    void nameSchreiben(int pos, const PrgEintrag& e);
    Rahmenergebnis timerBlock(quint8 befehl, const ZeitfensterBytes* tabelle, int gesendet, int bloecke);
    Rahmenergebnis feiertagBlock(quint8 befehl, const FeiertagBytes* tabelle);

    Steuerbefehle& m_steuer;
    Rahmensender& m_sender;
    Rahmenzustand& m_z;
    Kontext& m_k;
    Programmierdaten& m_d;
    Funkauftrag& m_a;
};
