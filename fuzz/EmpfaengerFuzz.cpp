// Arbitrary bytes into both frame receivers. The first byte chooses the receiver that starts;
// a handed-on short frame whose answer code is odd switches to the long-frame receiver, as a
// network sender does, and every long reply taken switches back; the network transfer's check
// refuses the long replies with an odd byte 1. Whatever arrives, no write leaves the buffers, the
// receive state stays in range, only frames that pass their checksum are handed on, and a refused
// reply leaves the receive buffer as it was and the receiver listening for long replies.
#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmenempfaenger.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
void pruefen(bool ok)
{
    if (!ok)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    Rahmenzustand z;
    Rahmenempfaenger empf(z);
    empf.setTelegrammAuswerten([&](const Puffer& f) {
        const int len = f[1];
        pruefen(f[0] == 0x02 && len >= 1);
        pruefen(f[size_t(len + 2)] == 0);
        pruefen(z.Empfang_Status == 0 && z.Empfang_Zaehler == 0);
        if (f[2] & 1)
            z.EmpfangsModus = Langframe_Erwartet;
    });
    empf.setNetzAntwortStarten([&] {
        pruefen(z.RxBuf[2] == 0x90);
        pruefen(z.EmpfangsModus == 0 && z.NetzAntwortFlag == Antwort_Genommen);
    });
    bool abgelehnt = false;
    Puffer vorher{};
    empf.setNetzAntwortPruefen([&](const Puffer& a) {
        abgelehnt = (a[1] & 1) != 0;
        vorher = z.RxBuf;
        return !abgelehnt;
    });
    z.EmpfangsModus = (data[0] & 1) ? Langframe_Erwartet : 0;
    for (size_t i = 1; i < size; ++i) {
        empf.Byte_Empfangen(data[i]);
        if (abgelehnt)
            pruefen(z.RxBuf == vorher && z.EmpfangsModus == Langframe_Erwartet);
        abgelehnt = false;
        pruefen(z.Empfang_Status <= 2);
        pruefen(z.Empfang_Zaehler >= 0 && z.Empfang_Zaehler < PufferLaenge);
        if (z.EmpfangsModus == Langframe_Erwartet && z.Empfang_Status == 2)
            pruefen(z.Empfang_Laenge >= Rahmenempfaenger::LangframeMin &&
                    z.Empfang_Laenge <= Rahmenempfaenger::LangframeMax);
    }
    return 0;
}
