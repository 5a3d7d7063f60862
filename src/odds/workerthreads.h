// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <system_error>

// Work shared out among threads, the calling one among them. Every thread that started is
// joined before run() returns or throws, and what one of them threw is thrown again on the
// calling thread.
namespace WorkerThreads {

// No more threads would start, though the memory for one was there.
struct CannotStart : std::system_error
{
    using std::system_error::system_error;
};

// Whether other threads start here: not where emscripten builds without -pthread.
bool available();
// `asked`, or where it is 0 one per core the process may run on (one where the system has
// no threads).
int count(int asked);
// What each thread beside the calling one maps: its stack, and the heap of the allocation
// arena it is given.
double bytesEach();
// work(i) for i in 0..threads-1, each once, work(0) on the calling thread and each other
// on a thread of its own; where the system has no threads, each in turn on the calling
// one. Where a thread cannot start (under a limit on a user's tasks, say), the shares of
// those that did not are done in turn by those that did and the calling one; where none
// did, nor ever had in this process, it throws std::bad_alloc if the memory for a stack
// has run out, else CannotStart.
void run(int threads, const std::function<void(int)> &work);

} // namespace WorkerThreads
