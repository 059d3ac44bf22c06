#pragma once

// The main of a benchmark that shows windows: the offscreen platform unless another is set, one
// QApplication, then the benchmarks named on the command line.

#include <QApplication>

#include <benchmark/benchmark.h>

inline int fensterBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
