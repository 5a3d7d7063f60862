// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// winstartup RUNS PROGRAM...: starts each program RUNS times in turn and prints, per program,
// the fastest and the median time from its start until its window has painted its first
// frame and waits for input (WaitForInputIdle), in milliseconds. Each run is closed again
// before the next starts.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Found
{
    DWORD process;
    HWND window = nullptr;
};

BOOL CALLBACK findTopWindow(HWND window, LPARAM data)
{
    auto *found = reinterpret_cast<Found *>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == found->process && IsWindowVisible(window)) {
        found->window = window;
        return FALSE;
    }
    return TRUE;
}

// Milliseconds to the first idle wait for input, or a negative number when it failed.
double startOnce(const std::string &program)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    std::string line = "\"" + program + "\"";
    LARGE_INTEGER frequency, start, ready;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return -1;
    const DWORD idle = WaitForInputIdle(info.hProcess, 20000);
    QueryPerformanceCounter(&ready);
    Found found{info.dwProcessId};
    for (int tries = 0; tries < 200 && !found.window; ++tries) {
        EnumWindows(findTopWindow, LPARAM(&found));
        if (!found.window)
            Sleep(10);
    }
    if (found.window)
        PostMessageW(found.window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(info.hProcess, 10000) != WAIT_OBJECT_0)
        TerminateProcess(info.hProcess, 1);
    CloseHandle(info.hThread);
    CloseHandle(info.hProcess);
    if (idle != 0 || !found.window)
        return -1;
    return double(ready.QuadPart - start.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: winstartup RUNS PROGRAM...\n");
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    std::vector<std::vector<double>> times(std::size_t(argc - 2));
    // Taking turns, so that a busy moment of the machine falls on both alike.
    for (int run = 0; run < runs; ++run) {
        for (int p = 2; p < argc; ++p) {
            const double ms = startOnce(argv[p]);
            if (ms < 0) {
                std::fprintf(stderr, "winstartup: %s did not start\n", argv[p]);
                return 1;
            }
            times[std::size_t(p - 2)].push_back(ms);
        }
    }
    for (int p = 2; p < argc; ++p) {
        std::vector<double> &t = times[std::size_t(p - 2)];
        std::sort(t.begin(), t.end());
        std::printf("%-40s fastest %7.1f ms  median %7.1f ms  (%d runs)\n", argv[p], t.front(),
                    t[t.size() / 2], runs);
    }
    return 0;
}
