// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/workerthreads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#endif

// Every share done once, whether on threads of their own or in turn on the calling one.
TEST(WorkerThreads, DoesEveryShareOnce)
{
    for (const int threads : {1, 2, 5}) {
        std::vector<std::atomic<int>> done(std::size_t(threads) + 1);
        WorkerThreads::run(threads, [&](int i) { ++done[std::size_t(i)]; });
        for (int i = 0; i < threads; ++i)
            EXPECT_EQ(done[std::size_t(i)], 1) << "share " << i << " of " << threads;
        EXPECT_EQ(done[std::size_t(threads)], 0);
    }
}

// Share 0 is the calling thread's; the others its own where there are threads.
TEST(WorkerThreads, OthersOnThreadsOfTheirOwnWhereThereAreThreads)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread::id> on(3);
    WorkerThreads::run(3, [&](int i) { on[std::size_t(i)] = std::this_thread::get_id(); });
    EXPECT_EQ(on[0], caller);
    for (const std::size_t i : {1u, 2u}) {
        if (WorkerThreads::available())
            EXPECT_NE(on[i], caller) << "share " << i;
        else
            EXPECT_EQ(on[i], caller) << "share " << i;
    }
    EXPECT_NE(on[1] == on[2], WorkerThreads::available());
}

// A thread's stack costs memory where threads start; one per core is one where none do.
TEST(WorkerThreads, CountsWhatThreadsTake)
{
    EXPECT_EQ(WorkerThreads::count(3), 3);
    EXPECT_GE(WorkerThreads::count(0), 1);
    if (WorkerThreads::available()) {
        EXPECT_GT(WorkerThreads::bytesEach(), 64 * 1024);
    } else {
        EXPECT_EQ(WorkerThreads::count(0), 1);
        EXPECT_EQ(WorkerThreads::bytesEach(), 0);
    }
}

#if defined(__linux__)
// One thread per core the process may run on: pinned to one or two of them, as taskset
// pins it, so many threads, not the machine's cores.
TEST(WorkerThreads, OnePerCoreItMayRunOn)
{
    cpu_set_t allowed;
    ASSERT_EQ(sched_getaffinity(0, sizeof(allowed), &allowed), 0);
    EXPECT_EQ(WorkerThreads::count(0), CPU_COUNT(&allowed));
    for (int cores = 1; cores <= std::min(2, CPU_COUNT(&allowed)); ++cores) {
        cpu_set_t pinned;
        CPU_ZERO(&pinned);
        for (int cpu = 0; CPU_COUNT(&pinned) < cores; ++cpu) {
            if (CPU_ISSET(cpu, &allowed))
                CPU_SET(cpu, &pinned);
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof(pinned), &pinned), 0);
        const int threads = WorkerThreads::count(0);
        ASSERT_EQ(sched_setaffinity(0, sizeof(allowed), &allowed), 0);
        EXPECT_EQ(threads, cores);
    }
}
#endif

#if defined(__linux__)
namespace {

// In a child of its own user under a limit of `tasks` tasks: 0 where every share of
// `threads` was done once on at most `tasks` threads, else what went wrong.
int sharesUnderATaskLimit(uid_t user, int tasks, int threads)
{
    const rlimit limit{rlim_t(tasks), rlim_t(tasks)};
    if (setgid(user) != 0 || setuid(user) != 0 || setrlimit(RLIMIT_NPROC, &limit) != 0)
        return 10;
    std::vector<std::atomic<int>> done(static_cast<std::size_t>(threads));
    std::mutex mutex;
    std::condition_variable asked;
    bool allAsked = false;
    std::set<std::thread::id> on;
    try {
        WorkerThreads::run(threads, [&](int i) {
            ++done[std::size_t(i)];
            std::unique_lock lock(mutex);
            on.insert(std::this_thread::get_id());
            // The calling thread's share comes once every thread has been asked to start:
            // until then the others hold their places under the limit. The wait is bounded
            // so that a run() that never does the calling thread's share fails, not hangs.
            if (i == 0) {
                allAsked = true;
                asked.notify_all();
            }
            asked.wait_for(lock, std::chrono::minutes(1), [&] { return allAsked; });
        });
    } catch (...) {
        return 11;
    }
    for (const std::atomic<int> &times : done) {
        if (times != 1)
            return 12;
    }
    return on.size() <= std::size_t(tasks) ? 0 : 13;
}

} // namespace

// A limit on a user's tasks a little below the threads asked: those that started and the
// calling one do every share, each once. The limit binds no root: a user of its own.
TEST(WorkerThreads, DoesEveryShareOnTheThreadsThatStarted)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "a limit on tasks binds only a user of its own, whom only root can become";
    // By the process id, a user no test run meanwhile takes too.
    const uid_t lonely = 4000000 + uid_t(getpid());
    for (const int tasks : {2, 3}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            _exit(sharesUnderATaskLimit(lonely, tasks, 6));
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "at most " << tasks << " tasks";
        // 10: no user of its own, 11: run() gave up, 12: a share not done once, 13: more
        // threads than the limit.
        EXPECT_EQ(WEXITSTATUS(status), 0) << "at most " << tasks << " tasks";
    }
}
#endif

// What a share throws is thrown again on the calling thread, once all have finished.
TEST(WorkerThreads, ThrowsWhatAShareThrew)
{
    std::atomic<int> finished{0};
    EXPECT_THROW(WorkerThreads::run(3,
                                    [&](int i) {
                                        if (i == 2)
                                            throw std::runtime_error("share 2");
                                        ++finished;
                                    }),
                 std::runtime_error);
    EXPECT_EQ(finished, 2);
}
