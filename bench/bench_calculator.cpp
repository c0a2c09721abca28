// SPDX-License-Identifier: GPL-3.0-or-later
// Benchmarks of the calculator's own work: one full computation with its field updates, the pure
// computation, the limit function per call and the whole chart build, on the offscreen platform.
#include "stovrinu.h"
#include "schutsevgw.h"
#include "estimate.h"
#include "schutsev.h"

#include <QAction>
#include <QApplication>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// The window as the program opens it; the log panel shown or hidden.
void Calc(benchmark::State& state, bool logShown)
{
    TForm1 window;
    window.show();
    if (logShown)
        window.DebugLogToggle1->trigger();
    QApplication::processEvents();
    for (auto _ : state)
        window.calc();
    QApplication::processEvents();
    state.counters["log lines"] = LogLineCount;
}

void Estimate(benchmark::State& state)
{
    EstimateInput input;
    input.sMeterIndex = 9;
    input.frequencyText = "10";
    input.gainText = "2,15";
    input.lossText = "0";
    input.distanceText = "50";
    for (auto _ : state)
        benchmark::DoNotOptimize(::Estimate(input));
}

// Frequencies spread over the whole range of the limit curve, bands and gaps alike.
void SchuTSEVLimitPerCall(benchmark::State& state)
{
    std::vector<double> frequencies;
    for (int i = 0; i < 1024; ++i)
        frequencies.push_back(0.005 * std::pow(10.0, 6.0 * i / 1023));
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SchuTSEVLimit(frequencies[next], 9));
        next = (next + 1) % frequencies.size();
    }
}

void ChartBuild(benchmark::State& state)
{
    TFormSchuTSEV chart;
    chart.show();
    QApplication::processEvents();
    for (auto _ : state)
        chart.calcGrafik();
}

} // namespace

BENCHMARK_CAPTURE(Calc, LogHidden, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Calc, LogShown, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(Estimate)->Unit(benchmark::kMicrosecond);
BENCHMARK(SchuTSEVLimitPerCall);
BENCHMARK(ChartBuild)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stovrin"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
