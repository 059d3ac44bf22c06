// A flood of valid answer frames nobody asked for, through the real serial port code over a
// pseudo-terminal, the frame receiver and the dispatcher, with the program's own message boxes.
//
// Arguments: the kind of frame (0.. the unasked answers, then the status reports whose message
// waits for the operator), the kilobytes flooded, and the radio log on (1) or off (0). Counters:
// the heap bytes held above the start at the most while the flood ran (also per megabyte flooded)
// and once it is over; the resident set after the flood less before it; the boxes that stood at
// once; the frames that reached the dispatcher per frame written; the megabytes per second.
#include "Fenstermain.h"
#include "link/transfer/Flutumgebung.h"

#include <QLoggingCategory>

namespace {

std::vector<Flutart> alleArten()
{
    std::vector<Flutart> arten = unverlangteAntworten();
    for (Flutart& a : wartendeStatusmeldungen())
        arten.push_back(std::move(a));
    return arten;
}

void BM_Antwortflut(benchmark::State& state)
{
    const std::vector<Flutart> arten = alleArten();
    const Flutart& art = arten.at(size_t(state.range(0)));
    const qint64 bytes = state.range(1) * 1024;
    QLoggingCategory::setFilterRules(state.range(2) ? QString() : QStringLiteral("zev.funk.info=false"));
    state.SetLabel(art.name);
    for (auto _ : state) {
        Flutumgebung f;
        if (!f.port.isOpen()) {
            state.SkipWithError("the pseudo-terminal cannot be opened");
            return;
        }
        f.fluten(art.rahmen, 20); // what the first frames make once
        const qint64 residentVorher = Speicherstand::resident();
        QElapsedTimer uhr;
        uhr.start();
        // A box per frame would have the program run out of stack long before the flood's end:
        // the flood stops once 1000 stand.
        const auto e = f.fluten(art.rahmen, bytes / art.rahmen.size(), 1000);
        const double sekunden = double(uhr.nsecsElapsed()) / 1e9;
        const double mb = double(e.gesendet * art.rahmen.size()) / (1024.0 * 1024.0);
        state.SetIterationTime(sekunden);
        state.counters["flooded_MB"] = mb;
        state.counters["heap_held_kB"] = double(e.zuwachsHoechstens) / 1024.0;
        state.counters["heap_held_kB_per_MB"] = double(e.zuwachsHoechstens) / 1024.0 / mb;
        state.counters["heap_kept_kB"] = double(e.zuwachsDanach) / 1024.0;
        state.counters["rss_growth_MB"] = double(Speicherstand::resident() - residentVorher) / (1024.0 * 1024.0);
        state.counters["boxes_at_once"] = e.boxenHoechstens;
        state.counters["handled_per_written"] = e.gesendet ? double(e.angekommen) / double(e.gesendet) : 0.0;
        state.counters["MB_per_s"] = mb / sekunden;
    }
    QLoggingCategory::setFilterRules(QString());
}

void Flutarten(benchmark::internal::Benchmark* b)
{
    const int unverlangt = int(unverlangteAntworten().size());
    const int wartend = int(wartendeStatusmeldungen().size());
    for (int log : {1, 0})
        for (int art = 0; art < unverlangt; ++art)
            b->Args({art, 32 * 1024, log});
    // The status reports: small enough that the program before the message held its box would
    // not have run out of stack.
    for (int art = unverlangt; art < unverlangt + wartend; ++art)
        b->Args({art, 16, 1});
    for (int art = unverlangt; art < unverlangt + wartend; ++art)
        b->Args({art, 32 * 1024, 1});
}
BENCHMARK(BM_Antwortflut)->Apply(Flutarten)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    return fensterBenchmarks(argc, argv);
}
