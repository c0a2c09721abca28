// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up benchmark: process start to the first exposed and painted window, the calculator against two
// floors (an empty Qt 6 window and a main window with a menu bar, a label and a line edit), each run as a
// fresh process with the expose probe preloaded; the programs take turns, so a load on the machine falls on
// all of them alike.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int ProbeFd = 3;

struct Program {
    const char* name;
    const char* path;
    std::vector<double> seconds;
    std::vector<double> peakMiB;
};

std::array<Program, 3> programs{{
    {"empty Qt window", MINIMAL_WINDOW_PROGRAM, {}, {}},
    {"window with text", TEXT_WINDOW_PROGRAM, {}, {}},
    {"Stovrin", STOVRIN_PROGRAM, {}, {}},
}};

struct Run {
    double seconds;
    double peakMiB;
};

// The seconds from just before the process is spawned to the first exposed, painted window, and the
// process's peak resident memory.
Run StartUp(const char* program)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The read end is closed first: it may sit on the very descriptor the write end is moved to.
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], ProbeFd);
    // Qt's start-up notes (a missing runtime directory and the like) would only clutter the figures.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    char* const argv[] = {const_cast<char*>(program), nullptr};
    const auto start = std::chrono::steady_clock::now().time_since_epoch();
    pid_t child = 0;
    const int failed = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (failed != 0)
        throw std::runtime_error(std::string("cannot start ") + program);

    std::string reply;
    char buffer[64];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        reply.append(buffer, std::size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty())
        throw std::runtime_error(std::string(program) + " showed no window");
    const std::chrono::nanoseconds exposed(std::stoll(reply));
    // Linux gives the peak resident set in KiB.
    return {std::chrono::duration<double>(exposed - start).count(), double(usage.ru_maxrss) / 1024};
}

// One round starts each program once; the order turns with every round so that none always runs first.
void PairedStartUp(benchmark::State& state)
{
    for (Program& program : programs)
        StartUp(program.path);  // loads the programs and their libraries into the page cache
    std::size_t round = 0;
    for (auto _ : state) {
        double total = 0;
        for (std::size_t i = 0; i < programs.size(); ++i) {
            Program& program = programs[(round + i) % programs.size()];
            const Run run = StartUp(program.path);
            program.seconds.push_back(run.seconds);
            program.peakMiB.push_back(run.peakMiB);
            total += run.seconds;
        }
        state.SetIterationTime(total);
        ++round;
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

BENCHMARK(PairedStartUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

int main(int argc, char** argv)
{
    // All programs start on the offscreen platform with the probe loaded, so only their own work differs.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LD_PRELOAD", EXPOSE_PROBE_LIBRARY, 1);
    setenv("STOVRIN_PROBE_FD", std::to_string(ProbeFd).c_str(), 1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (programs[0].seconds.empty())
        return 0;
    std::printf("\nstart-up, median of %zu paired runs:\n", programs[0].seconds.size());
    const Program& stovrin = programs[2];
    for (const Program& program : programs)
        std::printf("  %-17s %6.1f ms  peak memory %5.1f MiB\n", program.name, Median(program.seconds) * 1e3,
                    Median(program.peakMiB));
    for (std::size_t floor = 0; floor < 2; ++floor)
        std::printf("Stovrin against the %s: %.2fx in time, %.2fx in peak memory\n", programs[floor].name,
                    Median(stovrin.seconds) / Median(programs[floor].seconds),
                    Median(stovrin.peakMiB) / Median(programs[floor].peakMiB));
    return 0;
}
