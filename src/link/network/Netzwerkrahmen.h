#pragma once

#include "link/frames/Rahmenergebnis.h"
#include "link/frames/Rahmenzustand.h"

#include <QtGlobal>

struct Funkauftrag;
struct Historienzustand;
struct Kontext;
struct Netzwerkzustand;
struct PrgEintrag;
struct Programmierdaten;

// The long frames the PC hands a network gateway, built into TxBuf from position 0: the lock's
// whole data set in user-data frames (type 20), the templates of its fingerprint users in
// fingerprint frames (22), the date-and-time frame (30) and the history requests (10 start,
// 12 next block). The builders only build; Netzwerktransfer enciphers and sends.
//
// Every frame begins with the 32-byte header (NetzwKopf_Setzen): STX, frame number, 0x90, frame
// count, length L (high, low), the lock's address at 6..9, unit slots 0..3 at 10..25, byte 26 (0
// while built; the sender sets 1), the type at 27, the head mark at 28..29.
//
// User-data and fingerprint frames: the payload from 32 in blocks of 128 data bytes, each
// followed by its block checksum (over exactly its data bytes, a last short block over its own),
// and the final checksum over 0..L-1 at L; bytes 0..L go out. Their builders clear TxBuf(0..1360)
// first. The date-and-time and history frames have the length field 37 and no final checksum;
// bytes 0..39 go out, and the bytes of no defined content (30, 31, 39; 38, 39, 48) are sent as 0.
class Netzwerkrahmen {
public:
    static constexpr quint8 Befehl_Netzwerk = 0x90;
    enum Typ : quint8 {
        NetzwTyp_HistStart = 10,
        NetzwTyp_HistWeiter = 12,
        NetzwTyp_Benutzerdaten = 20,
        NetzwTyp_Fingerprint = 22,
        NetzwTyp_Uhrzeit = 30,
    };

    // Positions in the first user-data frame.
    static constexpr int TimerA_Anfang = 161;
    static constexpr int TimerB_Anfang = 290;
    static constexpr int Einzelfeiertage_Anfang = 419;
    static constexpr int Permfeiertage_Anfang = 548;
    static constexpr int Benutzer_Anfang = 677;
    static constexpr int SlotLaenge = 64;
    static constexpr int BenutzerErsterRahmen = 9;  // user slots in the first frame
    static constexpr int BenutzerJeRahmen = 19;     // in every further frame
    static constexpr int FsRahmenEnde = 1304;       // a fingerprint frame holds record bytes below it
    static constexpr int FsFrameTeiler = 1274;      // record bytes per announced fingerprint frame
    static constexpr int KurzL = 39;                // last position of a date-and-time or history frame

    // A built frame: `ergebnis` Gesendet (ready to go) with `L` the last position to send, or the
    // reason it cannot be built (then it must not go out); `benutzer` names the user entry whose
    // key or template could not be read.
    struct Bau {
        Rahmenergebnis ergebnis = Rahmenergebnis::Gesendet;
        int L = 0;
        const PrgEintrag* benutzer = nullptr;
        bool gebaut() const { return ergebnis == Rahmenergebnis::Gesendet; }
    };

    Netzwerkrahmen(Rahmenzustand& rahmen, Netzwerkzustand& netz, Kontext& kontext, Programmierdaten& daten,
                   Funkauftrag& auftrag, Historienzustand& historie);

    // TxBuf(0..29) as described above; bytes 3, 6..25, 28..29 from the network state.
    void NetzwKopf_Setzen(quint8 nummer, quint8 befehl, quint8 laengeHoch, quint8 laengeTief, quint8 byte26,
                          quint8 typ);

    // The first user-data frame of a lock with `n` user entries: resets the frame number, the
    // head mark, the fingerprint record stream (none begun, none open) and Template_Index,
    // announces the frame count (user-data frames, plus ceil(Template_Bytes / 1274) fingerprint
    // frames), takes the lock's address (byte 0 from Schlossadresse_Kopie, 1..3 from Zieladresse)
    // and its attached units into the header, and carries the settings block (32..159), the four
    // table blocks and the first nine users. Refused: KeinBenutzer when n exceeds the data set's
    // entries, KanalUngueltig, DauerUngueltig (an opening duration beyond 18:12:15 for a lock of
    // kind "3"), and the user refusals of NetzwBenutzer_Setzen.
    [[nodiscard]] Bau Benutzerdaten_Erster(int n);
    // The next user-data frame: up to 19 of the users still due, under frame number Netzw_RahmenNr.
    [[nodiscard]] Bau Benutzerdaten_Weiter();

    // One table block: positions start..start+128 cleared, the entries from start on, the block
    // checksum over start..start+127 at start+128.
    void NetzwTimerA_Setzen(int start);
    void NetzwTimerB_Setzen(int start);
    void NetzwEinzelfeiertage_Setzen(int start);
    void NetzwPermfeiertage_Setzen(int start);

    // The 64-byte slots of entries first..end-1 from position `start`, a block checksum after
    // every second slot and after a last single one; `L` of the result is the last position
    // written (start - 1 without any entry). A fingerprint user's template is parsed into
    // Template_Tabelle at Template_Index, which then moves on. Refused: SchluesselUnlesbar (a key
    // whose texts are not a whole key of their kind), TemplateUnlesbar (a template that cannot be
    // read or declares more bytes than a template holds), TemplateTabelleVoll.
    [[nodiscard]] Bau NetzwBenutzer_Setzen(int first, int end, int start);

    // The next fingerprint frame under Netzw_RahmenNr: the record stream goes on where the last
    // frame filled up, record after record, until the frame is full or the last record is in.
    [[nodiscard]] Bau Fingerprint();
    // Whether a fingerprint record is still due: record bytes left (Template_Bytes), and a record
    // open or one of the templates parsed for this lock still to begin.
    bool fingerabdrueckeUebrig() const;
    // The fingerprint users whose record has not wholly gone out in the frames sent so far (0
    // once every record byte is sent).
    int fingerabdrueckeOffen() const;

    // The date-and-time frame from the PC's clock (sets the frame count 1).
    [[nodiscard]] Bau Uhrzeit();
    // A history request of type 10 or 12 under frame number Hist_BlockNr with the admin code
    // (sets the frame count 1). The sender enciphers type 10 as one padded unit.
    [[nodiscard]] Bau Historie(quint8 typ);

private:
    void leeren();
    void blockSumme(int von, int bis); // checksum over von..bis-1 at bis
    void schlussSumme(int L);          // checksum over 0..L-1 at L
    void einheitenSetzen();
    Bau slotSetzen(const PrgEintrag& e, int p);
    bool satzBeginnen();

    Rahmenzustand& m_z;
    Netzwerkzustand& m_n;
    Kontext& m_k;
    Programmierdaten& m_d;
    Funkauftrag& m_a;
    Historienzustand& m_h;
};
