// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and peak memory of a program against baselines, in one run, taking turns:
// each step from just before exec, as the programs report them through
// TOLVANE_FIRST_FRAME_FD, up to the end of the first painted frame, and the peak
// resident set from wait4. Ratios are the median of each round's own ratio, so a slow
// moment of the machine falls on both sides of it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The steps in the order a program passes them; a baseline skips some.
const char *const Steps[] = {"main", "QApplication", "icon", "widgets", "show", "frame"};

struct Run
{
    std::map<std::string, double> milliseconds; // step -> time since exec
    long peakKiB = 0;
};

long long nowNanoseconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

bool measure(const char *program, Run &run)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
        env.emplace_back(*e);
    env.push_back("TOLVANE_FIRST_FRAME_FD=" + std::to_string(fds[1]));
    std::vector<char *> envp;
    for (std::string &e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    char *argv[] = {const_cast<char *>(program), nullptr};

    pid_t pid = 0;
    const long long start = nowNanoseconds();
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) != 0)
        return false;
    close(fds[1]);

    // The program closes its end after the frame, or dies: either way the pipe ends.
    std::string report;
    char buffer[256];
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 30'000) == 1) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        report.append(buffer, size_t(got));
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::istringstream lines(report);
    std::string step;
    long long at = 0;
    while (lines >> step >> at)
        run.milliseconds[step] = double(at - start) / 1e6;
    run.peakKiB = usage.ru_maxrss;
    return run.milliseconds.count("frame") == 1;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string shortName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

using Runs = std::vector<std::vector<Run>>; // by program, then by round

// Every program once per round, in a rotating order so no program always follows the
// same one; false if one did not report its first frame.
bool takeTurns(const std::vector<const char *> &programs, int rounds, Runs &runs)
{
    const int count = int(programs.size());
    runs.assign(programs.size(), {});
    Run warm;
    for (const char *program : programs)
        measure(program, warm); // fill the caches for all before counting
    for (int round = 0; round < rounds; ++round) {
        for (int k = 0; k < count; ++k) {
            const int which = (round + k) % count;
            Run run;
            if (!measure(programs[size_t(which)], run)) {
                std::fprintf(stderr, "startup_bench: %s did not report its first frame\n",
                             programs[size_t(which)]);
                return false;
            }
            runs[size_t(which)].push_back(run);
        }
    }
    return true;
}

void printSteps(const std::vector<const char *> &programs, int rounds, const Runs &runs)
{
    std::printf("start-up, median of %d rounds, milliseconds from exec to the end of each step\n",
                rounds);
    std::printf("%-12s", "");
    for (const char *step : Steps)
        std::printf("%13s", step);
    std::printf("%14s\n", "peak memory");
    for (size_t i = 0; i < programs.size(); ++i) {
        std::printf("%-12s", shortName(programs[i]).c_str());
        for (const char *step : Steps) {
            std::vector<double> at;
            for (const Run &run : runs[i])
                if (run.milliseconds.count(step))
                    at.push_back(run.milliseconds.at(step));
            if (at.empty())
                std::printf("%13s", "-");
            else
                std::printf("%13.1f", median(at));
        }
        std::vector<double> peak;
        for (const Run &run : runs[i])
            peak.push_back(double(run.peakKiB));
        std::printf("%10.0f KiB\n", median(peak));
    }
}

// The first program against each baseline: the median of the rounds' own ratios.
void printRatios(const std::vector<const char *> &programs, int rounds, const Runs &runs)
{
    const std::string program = shortName(programs[0]);
    for (size_t b = 1; b < programs.size(); ++b) {
        std::vector<double> frame, memory;
        for (int r = 0; r < rounds; ++r) {
            const Run &mine = runs[0][size_t(r)], &theirs = runs[b][size_t(r)];
            frame.push_back(mine.milliseconds.at("frame") / theirs.milliseconds.at("frame"));
            memory.push_back(double(mine.peakKiB) / double(theirs.peakKiB));
        }
        std::printf("%s against %s: first frame %.3f x, peak memory %.3f x\n", program.c_str(),
                    shortName(programs[b]).c_str(), median(frame), median(memory));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    int rounds = 20;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "-n") == 0) {
        rounds = std::atoi(argv[2]);
        first = 3;
    }
    const std::vector<const char *> programs(argv + first, argv + argc);
    if (programs.size() < 2 || rounds < 1) {
        std::fprintf(stderr, "usage: %s [-n ROUNDS] PROGRAM BASELINE [BASELINE...]\n", argv[0]);
        return 2;
    }
    Runs runs;
    if (!takeTurns(programs, rounds, runs))
        return 1;
    printSteps(programs, rounds, runs);
    printRatios(programs, rounds, runs);
    return 0;
}
