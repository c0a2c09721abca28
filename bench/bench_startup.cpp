// Start-up benchmark: process start to the first exposed and painted window, the calculator against a
// minimal Qt 6 window, each run as a fresh process with the expose probe preloaded.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int ProbeFd = 3;

// The seconds from just before the process is spawned to the first exposed, painted window.
double StartUpSeconds(const char* program)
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
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty())
        throw std::runtime_error(std::string(program) + " showed no window");
    const std::chrono::nanoseconds exposed(std::stoll(reply));
    return std::chrono::duration<double>(exposed - start).count();
}

std::map<std::string, std::vector<double>> samples;

void StartUp(benchmark::State& state, const char* name, const char* program)
{
    StartUpSeconds(program);  // loads the program and its libraries into the page cache
    for (auto _ : state) {
        const double seconds = StartUpSeconds(program);
        samples[name].push_back(seconds);
        state.SetIterationTime(seconds);
    }
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

BENCHMARK_CAPTURE(StartUp, MinimalQtWindow, "minimal", MINIMAL_WINDOW_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(StartUp, Stovrin, "stovrin", STOVRIN_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

int main(int argc, char** argv)
{
    // Both programs start on the offscreen platform with the probe loaded, so only their own work differs.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("LD_PRELOAD", EXPOSE_PROBE_LIBRARY, 1);
    setenv("STOVRIN_PROBE_FD", std::to_string(ProbeFd).c_str(), 1);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (samples.count("minimal") && samples.count("stovrin")) {
        const double floor = Median(samples["minimal"]);
        const double stovrin = Median(samples["stovrin"]);
        std::printf("median start-up: minimal Qt window %.1f ms, Stovrin %.1f ms, ratio %.2f\n", floor * 1e3,
                    stovrin * 1e3, stovrin / floor);
    }
    return 0;
}
