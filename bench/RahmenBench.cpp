// The frame layer's own work: bytes per second through the receivers, and the cost of building,
// checksumming and stuffing one 60-byte frame (the port write itself is left out).
#include "link/frames/Pruefsumme.h"
#include "link/frames/Rahmenempfaenger.h"
#include "link/frames/Rahmensender.h"
#include "link/port/SerialLink.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A port that takes every write and drops it.
class NullPort : public SerialLink {
public:
    bool setPortNumber(int) override { return true; }
    int portNumber() const override { return 1; }
    bool setLineSettings(const QString&) override { return true; }
    bool setInputLength(int) override { return true; }
    bool setReceiveBufferSize(int) override { return true; }
    bool setTransmitBufferSize(int) override { return true; }
    void close() override {}
    bool isOpen() const override { return true; }
    bool write(const QByteArray& bytes) override
    {
        benchmark::DoNotOptimize(bytes.constData());
        return true;
    }

protected:
    bool oeffnen() override { return true; }
};

// A frame as a peer puts it on the wire: every 0x02 after the STX followed by 0x00.
std::vector<quint8> gestopft(const std::vector<quint8>& f)
{
    std::vector<quint8> out{f[0]};
    for (size_t i = 1; i < f.size(); ++i) {
        out.push_back(f[i]);
        if (f[i] == 0x02)
            out.push_back(0);
    }
    return out;
}

void BM_Kurzframes(benchmark::State& state)
{
    // 64 answer frames of LEN 13 to 60 back to back, some 0x02 bytes among the data.
    std::vector<quint8> strom;
    for (int k = 0; k < 64; ++k) {
        const int len = 13 + (k * 7) % 48;
        std::vector<quint8> f(size_t(len + 3));
        f[0] = 0x02;
        f[1] = quint8(len);
        for (int i = 2; i <= len + 1; ++i)
            f[size_t(i)] = quint8((i * (3 + k)) & 0xFF);
        f[size_t(len + 2)] = Frame_Pruefsumme(f.data(), len + 1);
        const auto d = gestopft(f);
        strom.insert(strom.end(), d.begin(), d.end());
    }
    Rahmenzustand z;
    Rahmenempfaenger empf(z);
    int64_t frames = 0;
    empf.setTelegrammAuswerten([&](const Puffer&) { ++frames; });
    for (auto _ : state)
        for (quint8 b : strom)
            empf.Byte_Empfangen(b);
    if (frames != 64 * int64_t(state.iterations()))
        state.SkipWithError("frames lost");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(strom.size()));
}
BENCHMARK(BM_Kurzframes);

void BM_Langframe(benchmark::State& state)
{
    // One network reply of 1400 bytes.
    std::vector<quint8> f(1401, 0x11);
    f[0] = 0x02;
    f[2] = 0x90;
    f[4] = 1400 >> 8;
    f[5] = 1400 & 0xFF;
    f[27] = 20;
    for (size_t i = 30; i < 1390; i += 97)
        f[i] = 0x02;
    f[1399] = 0;
    f[1399] = Frame_Pruefsumme(f.data(), 1399);
    const auto strom = gestopft(f);
    Rahmenzustand z;
    Rahmenempfaenger empf(z);
    int64_t genommen = 0;
    for (auto _ : state) {
        z.EmpfangsModus = Langframe_Erwartet;
        z.NetzAntwortFlag = 0;
        for (quint8 b : strom)
            empf.Byte_Empfangen(b);
        genommen += z.NetzAntwortFlag == Antwort_Genommen;
    }
    if (genommen != int64_t(state.iterations()))
        state.SkipWithError("reply not taken");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(strom.size()));
}
BENCHMARK(BM_Langframe);

void BM_Rahmen60BauenUndStopfen(benchmark::State& state)
{
    Rahmenzustand z;
    NullPort port;
    Rahmensender sender(z, port);
    z.Zieladresse = {1, 2, 3, 4};
    quint8 v = 0;
    for (auto _ : state) {
        for (int i = 14; i <= 60; ++i)
            z.TxBuf[size_t(i)] = v++;
        sender.Frame_Kopf_Setzen(60, 23);
        benchmark::DoNotOptimize(sender.Frame_Senden());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Rahmen60BauenUndStopfen);

} // namespace

BENCHMARK_MAIN();
