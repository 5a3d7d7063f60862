// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "workerthreads.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <exception>
#include <new>
#include <thread>
#include <vector>

namespace {

// glibc gives each new thread an arena whose heap reserves twice its largest mmap
// threshold: 64 MiB of address space on a 64-bit system.
constexpr double ArenaBytes = 2.0 * 4 * 1024 * 1024 * sizeof(long);

std::size_t stackBytes()
{
    std::size_t size = std::size_t(8) << 20, guard = 0;
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_getguardsize(&attributes, &guard);
        pthread_attr_destroy(&attributes);
    }
    return size + guard;
}

// pthread_create says EAGAIN both where the threads have run out and where a stack's
// memory has: mapping one tells which.
std::exception_ptr whyNotStarted(const std::system_error &error)
{
    const std::size_t bytes = stackBytes();
    void *stack = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (stack == MAP_FAILED)
        return std::make_exception_ptr(std::bad_alloc());
    munmap(stack, bytes);
    return std::make_exception_ptr(
        WorkerThreads::CannotStart(error.code(), "a thread could not start"));
}

} // namespace

namespace WorkerThreads {

int count(int asked)
{
    return asked > 0 ? asked : int(std::max(1u, std::thread::hardware_concurrency()));
}

double bytesEach()
{
    return double(stackBytes()) + ArenaBytes;
}

void run(int threads, const std::function<void(int)> &work)
{
    std::vector<std::exception_ptr> thrown(std::size_t(std::max(threads, 1)));
    const auto guarded = [&](int i) {
        try {
            work(i);
        } catch (...) {
            thrown[std::size_t(i)] = std::current_exception();
        }
    };
    std::vector<std::thread> started;
    started.reserve(thrown.size());
    std::exception_ptr notStarted;
    for (int i = 1; i < threads && !notStarted; ++i) {
        try {
            started.emplace_back(guarded, i);
        } catch (const std::system_error &error) {
            notStarted = whyNotStarted(error);
        } catch (...) {
            notStarted = std::current_exception();
        }
    }
    // Those that started finish their share; the rest of the work is given up.
    if (!notStarted)
        guarded(0);
    for (std::thread &thread : started)
        thread.join();
    if (notStarted)
        std::rethrow_exception(notStarted);
    for (const std::exception_ptr &error : thrown) {
        if (error)
            std::rethrow_exception(error);
    }
}

} // namespace WorkerThreads
