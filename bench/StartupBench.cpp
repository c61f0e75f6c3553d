// The program's start, from starting its process to the end of its first painting of the
// main window, against bare one-window Qt programs started the same way: one that shows the
// main window's labels, buttons and text box (the floor), and one whose window is empty and
// so draws no text. A plugin that Qt loads into all three (startup/PaintProbe.cpp) reports
// the end of that painting.
#include "BenchSupport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

namespace {

long long nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Starts program in the working folder and returns the seconds from just before its start
// to the end of its first painting.
double secondsToFirstPaint(const char* program) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    variables.push_back("QT_QPA_GENERIC_PLUGINS=paintprobe");
    variables.push_back(std::string("QT_PLUGIN_PATH=") + NUTRIDEX_PROBE_PLUGINS);
    variables.push_back("NUTRIDEX_PAINT_PROBE_FD=" + std::to_string(pipeEnds[1]));
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    std::vector<char*> arguments{const_cast<char*>(program), nullptr};

    const long long started = nowNs();
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments.data(), environment.data()) != 0)
        throw std::runtime_error(std::string("cannot start ") + program);
    close(pipeEnds[1]);
    std::string reported;
    char buffer[64];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (reported.empty())
        throw std::runtime_error(std::string(program) + " ended without painting a window");
    return static_cast<double>(std::stoll(reported) - started) / 1e9;
}

void startUntilPainted(benchmark::State& state, const char* program) {
    for (auto _ : state) {
        try {
            state.SetIterationTime(secondsToFirstPaint(program));
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            break;
        }
    }
}

} // namespace

void registerStartupBenchmarks() {
    workDatabase(); // the program starts in the working folder, on the working copy
    add(
        "program start to main window painted", 0,
        [](benchmark::State& state) { startUntilPainted(state, NUTRIDEX_PROGRAM); }, Timing::Manual)
        ->Iterations(5);
    add(
        "floor/program start, the main window's controls in a bare window", 0,
        [](benchmark::State& state) { startUntilPainted(state, NUTRIDEX_BARE_MAIN_WINDOW); }, Timing::Manual)
        ->Iterations(5);
    add(
        "floor/program start, one empty window", 0,
        [](benchmark::State& state) { startUntilPainted(state, NUTRIDEX_BARE_WINDOW); }, Timing::Manual)
        ->Iterations(5);
    floorOf("program start to main window painted",
            "floor/program start, the main window's controls in a bare window", 1.3);
    // Text costs any program the font configuration and its font engines, which the empty
    // window never loads: how far the start is above a window with no text at all.
    derive({"program start over one empty window (no text drawn)",
            [](const auto& median) {
                return median("program start to main window painted") /
                       median("floor/program start, one empty window");
            },
            0, "x"});
}

} // namespace bench
