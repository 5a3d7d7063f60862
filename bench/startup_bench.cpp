// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up and peak memory of a program against a baseline, in one run, alternating:
// from just before exec to the end of the first painted frame, as the program reports
// it through TOLVANE_FIRST_FRAME_FD, and the peak resident set from wait4.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

struct Run
{
    double milliseconds;
    long peakKiB;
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

    char buffer[64] = {};
    pollfd p{fds[0], POLLIN, 0};
    ssize_t got = 0;
    if (poll(&p, 1, 30'000) == 1)
        got = read(fds[0], buffer, sizeof buffer - 1);
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    run.milliseconds = double(std::atoll(buffer) - start) / 1e6;
    run.peakKiB = usage.ru_maxrss;
    return true;
}

template<class T>
T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BASELINE [ROUNDS]\n", argv[0]);
        return 2;
    }
    const int rounds = argc > 3 ? std::atoi(argv[3]) : 20;
    std::vector<double> time[2];
    std::vector<long> memory[2];
    Run warm{};
    measure(argv[1], warm); // fill the caches for both before counting
    measure(argv[2], warm);
    for (int i = 0; i < rounds; ++i) {
        for (int which = 0; which < 2; ++which) {
            Run run{};
            if (!measure(argv[1 + which], run)) {
                std::fprintf(stderr, "startup_bench: %s did not report its first frame\n", argv[1 + which]);
                return 1;
            }
            time[which].push_back(run.milliseconds);
            memory[which].push_back(run.peakKiB);
        }
    }
    const double t0 = median(time[0]), t1 = median(time[1]);
    const long m0 = median(memory[0]), m1 = median(memory[1]);
    std::printf("start-up to first frame, median of %d: %.1f ms, bare window %.1f ms: %.3f x\n",
                rounds, t0, t1, t0 / t1);
    std::printf("peak memory, median of %d:             %ld KiB, bare window %ld KiB: %.3f x\n",
                rounds, m0, m1, double(m0) / double(m1));
    return 0;
}
