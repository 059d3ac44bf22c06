// A full programming run of a lock with 250 users against the simulated station.
//
// Unpaced (the station answers at once): the program's CPU time per frame - the whole run's
// thread CPU time less the simulator's share (measured by replaying the run's frames into a
// fresh simulator), divided by the frames the program sent. It must stay below 1 ms.
//
// Paced (19200 baud, 520 us per byte, and a 20 ms turnaround before each answer): the run's wall
// time against the pacing's lower bound, the sum of every exchange's bytes on the line and
// turnaround; and the program's CPU time over the run (less the simulator's share) as a share of
// one core: the waits for the lock's answers must not use the CPU.
#include "link/transfer/Transferumgebung.h"

#include "support/funksim/SimCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <ctime>

using namespace Testdaten;

namespace {

double threadCpuSekunden()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// A lock above the poll range (no poll pauses), time tables in blocks, both holiday tables and
// 250 users of every kind.
void einrichten(Transferumgebung& t)
{
    t.schloss(Direktschloss);
    t.d.Timer_Modus = TimerModus::TimerPB_UT;
    t.d.Opt_Zeiteinstellung = 1;
    t.d.EMI_Wert = 10;
    tabellenFuellen(t.d);
    for (int i = 0; i < 250; ++i)
        t.d.PrgEintraege[size_t(i)] = benutzer(i, artVon(i));
}

bool fertig(const Transferumgebung& t)
{
    return t.f9.log.contains(QStringLiteral("ende T110"));
}

// The simulator's CPU share of a run: the run's frames replayed into a fresh station.
double simulatorSekunden(const Transferumgebung& t)
{
    Funksimulator nachbau;
    nachbau.schloss(Direktschloss.adresse, 1, QStringLiteral("123456"));
    const double start = threadCpuSekunden();
    for (const QByteArray& w : t.port.writes)
        nachbau.vomPc(w);
    return threadCpuSekunden() - start;
}

void BM_Programmierlauf_250_ohne_Takt(benchmark::State& state)
{
    double programm = 0;
    double gesamt = 0;
    qsizetype rahmen = 0;
    for (auto _ : state) {
        Transferumgebung t;
        einrichten(t);
        const double start = threadCpuSekunden();
        t.transfer.Transfer_Starten();
        warten([&] { return fertig(t); }, 600000);
        const double lauf = threadCpuSekunden() - start;
        if (!fertig(t) || !t.sim.fehlerhafte().isEmpty()) {
            state.SkipWithError("the run did not end as programmed");
            return;
        }
        const double sim = simulatorSekunden(t);

        gesamt += lauf;
        programm += lauf - sim;
        rahmen += t.port.writes.size();
    }
    state.counters["frames_per_run"] = double(rahmen) / double(state.iterations());
    state.counters["program_cpu_us_per_frame"] = programm / double(rahmen) * 1e6;
    state.counters["with_simulator_cpu_us_per_frame"] = gesamt / double(rahmen) * 1e6;
}
BENCHMARK(BM_Programmierlauf_250_ohne_Takt)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_Programmierlauf_250_getaktet(benchmark::State& state)
{
    for (auto _ : state) {
        Transferumgebung t;
        Wait::setTimeScale(1.0);
        einrichten(t);
        t.sim.setZeitmodell({true, 520, 20});
        QElapsedTimer uhr;
        uhr.start();
        const double start = threadCpuSekunden();
        t.transfer.Transfer_Starten();
        warten([&] { return fertig(t); }, 600000);
        const double lauf = threadCpuSekunden() - start;
        const double wand = double(uhr.nsecsElapsed()) / 1e9;
        if (!fertig(t)) {
            state.SkipWithError("the run did not end as programmed");
            return;
        }
        const double cpu = lauf - simulatorSekunden(t);
        // The lower bound: each answered frame's bytes, its answer's bytes and the turnaround.
        double untergrenze = 0;
        for (const SimRahmen& r : t.sim.protokoll())
            if (r.code != 102) // the station's channel command gets no answer
                untergrenze += double(SimCodec::stopfen(r.roh, 2).size()) * 520e-6;
        for (const QByteArray& a : t.sim.antworten())
            untergrenze += double(SimCodec::antwort(a).size()) * 520e-6 + 0.020;
        state.SetIterationTime(wand);
        state.counters["run_s"] = wand;
        state.counters["lower_bound_s"] = untergrenze;
        state.counters["run_per_lower_bound"] = wand / untergrenze;
        state.counters["program_cpu_percent_of_core"] = cpu / wand * 100;
    }
}
BENCHMARK(BM_Programmierlauf_250_getaktet)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
