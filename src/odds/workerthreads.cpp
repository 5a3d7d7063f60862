// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workerthreads.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

// The platform's own calls stay in this file. Emscripten has threads only when built with
// -pthread; without, the work is done in turn on the calling thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TOLVANE_ONE_THREAD 1
#else
#include <thread>
#endif
#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#elif defined(_WIN32)
#if !defined(NOMINMAX)
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace {

#if !defined(TOLVANE_ONE_THREAD)

#if defined(__linux__)
// glibc gives each new thread an arena whose heap reserves twice its largest mmap
// threshold: 64 MiB of address space on a 64-bit system.
constexpr double ArenaBytes = 2.0 * 4 * 1024 * 1024 * sizeof(long);
#else
// One heap for all threads.
constexpr double ArenaBytes = 0;
#endif

std::size_t stackBytes()
{
#if defined(__linux__)
    std::size_t size = std::size_t(8) << 20, guard = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_getguardsize(&attributes, &guard);
        pthread_attr_destroy(&attributes);
    }
    return size + guard;
#elif defined(_WIN32)
    // A thread of no stack size of its own reserves what the program's header asks.
    const auto *program = reinterpret_cast<const char *>(GetModuleHandleW(nullptr));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(program);
    const auto *headers = reinterpret_cast<const IMAGE_NT_HEADERS *>(program + dos->e_lfanew);
    return std::size_t(headers->OptionalHeader.SizeOfStackReserve);
#else
    return std::size_t(8) << 20;
#endif
}

// Starting a thread fails the same way both where the threads have run out and where a
// stack's memory has: taking one's room tells which.
bool stackFits()
{
    const std::size_t bytes = stackBytes();
#if defined(__linux__)
    void *stack = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        return false;
    munmap(stack, bytes);
#elif defined(_WIN32)
    void *stack = VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_READWRITE);
    if (!stack)
        return false;
    VirtualFree(stack, 0, MEM_RELEASE);
#else
    void *stack = std::malloc(bytes);
    if (!stack)
        return false;
    std::free(stack);
#endif
    return true;
}

std::exception_ptr whyNotStarted(const std::system_error &error)
{
    if (!stackFits())
        return std::make_exception_ptr(std::bad_alloc());
    return std::make_exception_ptr(
        WorkerThreads::CannotStart(error.code(), "a thread could not start"));
}

#endif

} // namespace

namespace WorkerThreads {

#if defined(TOLVANE_ONE_THREAD)

bool available()
{
    return false;
}

int count(int asked)
{
    return std::max(asked, 1);
}

double bytesEach()
{
    return 0;
}

// Each share in turn, as the threads would have done them.
void run(int threads, const std::function<void(int)> &work)
{
    for (int i = 0; i < std::max(threads, 1); ++i)
        work(i);
}

#else

bool available()
{
    return true;
}

int count(int asked)
{
    if (asked > 0)
        return asked;
#if defined(__linux__)
    // The cores this process may run on: under taskset or a container's cpuset, fewer than
    // the machine's, and threads beyond them would only take turns. Wine gives the Windows
    // build the same count.
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0)
        return std::max(1, CPU_COUNT(&allowed));
#endif
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

double bytesEach()
{
    return double(stackBytes()) + ArenaBytes;
}

void run(int threads, const std::function<void(int)> &work)
{
    const int shares = std::max(threads, 1);
    std::vector<std::exception_ptr> thrown(static_cast<std::size_t>(shares));
    const auto guarded = [&](int i) {
        try {
            work(i);
        } catch (...) {
            thrown[std::size_t(i)] = std::current_exception();
        }
    };
    // Share i is thread i's; the shares of threads that did not start go to each thread
    // as it comes free. None is handed out before all have been asked to start.
    std::atomic<int> unstarted{shares};
    const auto share = [&](int i) {
        guarded(i);
        for (int rest = unstarted++; rest < shares; rest = unstarted++)
            guarded(rest);
    };
    std::vector<std::thread> started;
    started.reserve(thrown.size());
    std::exception_ptr notStarted;
    for (int i = 1; i < shares && !notStarted; ++i) {
        try {
            started.emplace_back(share, i);
        } catch (const std::system_error &error) {
            notStarted = whyNotStarted(error);
        } catch (...) {
            notStarted = std::current_exception();
        }
    }
    // Those that started and the calling one do the rest. Where none has ever started the
    // work is given up; where some have, a thread just ended may not have left its place
    // under a limit yet, and the calling one does it all.
    static std::atomic<bool> everStarted{false};
    if (!started.empty())
        everStarted = true;
    const bool givenUp = notStarted && !everStarted;
    if (!givenUp) {
        unstarted = int(started.size()) + 1;
        share(0);
    }
    for (std::thread &thread : started)
        thread.join();
    if (givenUp)
        std::rethrow_exception(notStarted);
    for (const std::exception_ptr &error : thrown) {
        if (error)
            std::rethrow_exception(error);
    }
}

#endif

} // namespace WorkerThreads
