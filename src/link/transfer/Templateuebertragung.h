#pragma once

#include "link/frames/Rahmenergebnis.h"
#include "link/frames/Rahmenzustand.h"

struct TemplateSendung;
struct Transferkontext;
class BlockCipher;
class Rahmensender;

// The fingerprint templates of the lock's users (the template table that the lock's transfer
// filled) sent to an attached unit in its program job, one template after the other, each in
// blocks of 32 bytes (command 74, LEN 55), one block per answer:
//
//   14 1; 15, 16 the number of templates; 17, 18 this template's index; 19 the block; 20 the
//   premium flag; 21, 22 the user's fingerprint number; 23..38 and 39..54 the block's two halves,
//   each enciphered with the job key; 55 the checksum over 13..54 taken before the encipherment.
//
// The last block of a template is filled with zeros. A template whose length is more than a
// template can hold is not sent (TemplateUnlesbar): the unit's job ends failed. The unit's status in each answer is kept as
// the fingerprint status of the batch row ("FS-Memory Full", "FS-Prem. Error", "FS-ERROR"); the
// transfer goes on whatever it is. After the last block the end command 5 goes out.
class Templateuebertragung {
public:
    Templateuebertragung(Transferkontext& t, Rahmensender& sender, TemplateSendung& sendung, BlockCipher& cipher);

    // The unit accepted the data start (answer 39): about 6 s later the first block of the first
    // template. Without templates the end command at once.
    [[nodiscard]] Rahmenergebnis Beginnen();
    // Answer 74: the next block, the next template (0.5 s later, 1.9 s after a premium one), or
    // the end command after the last.
    [[nodiscard]] Rahmenergebnis Antwort_74(const Puffer& antwort);

    // TemplateSendung set up from entry Template_Nr of the template table. False (nothing set up)
    // when the entry's length is more than a template can hold.
    bool TemplateSendung_Vorbereiten();
    // The next block of TemplateSendung; Versatz moves on by 32. KryptoFehlt (nothing sent, nothing
    // moved) when the job key is missing or a half cannot be enciphered.
    [[nodiscard]] Rahmenergebnis Frame_TemplateBlock_Senden();

    // The job key wiped: the unit's template transfer is over.
    void Schluessel_Loeschen();

private:
    Rahmenergebnis ende();
    Rahmenergebnis naechstesTemplate();

    Transferkontext& m_t;
    Rahmensender& m_sender;
    TemplateSendung& m_s;
    BlockCipher& m_cipher;
};
