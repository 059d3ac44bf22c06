#pragma once

#include "link/stations/KanalDatei.h"

struct Kontext;

// The channel file "RFCHANDIF12.RFX" as the door transfer keeps it up to date (KanalDiffDatei
// does the work). A record that cannot be written is reported to the operator; the transfer goes
// on. Lock number 0 is no lock (no transfer has named one): nothing is written for it.
class RfxDatei : public KanalDatei {
public:
    explicit RfxDatei(Kontext& kontext) : m_k(kontext) {}

    // Lock `schloss` is on the system radio channel now.
    void RFX_Kanal_Setzen(quint16 schloss) override;
    // Lock `schloss` must be moved to the system radio channel at its next programming.
    void RFX_Markieren(quint16 schloss) override;

private:
    static constexpr quint16 KeinSchloss = 0;
    void melden(bool geschrieben, const QString& fehler);

    Kontext& m_k;
};
