// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The odds page's calls into the engine, the one place that knows it runs in a browser:
// the page's worker calls these, and hears the progress through oddsProgress.
#include "oddspage/oddsanswer.h"

#include <emscripten.h>
#include <emscripten/heap.h>

#include <string>
#include <unistd.h>

EM_JS(void, tellProgress, (double done), { oddsProgress(done); });

namespace {

// What a deal may still take: the most the module's memory may grow to, less what it
// already holds.
double roomLeft()
{
    const auto held = reinterpret_cast<std::uintptr_t>(sbrk(0));
    return double(emscripten_get_heap_max()) - double(held);
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char *oddsLimits()
{
    static const std::string limits = OddsForm::limitsJson();
    return limits.c_str();
}

// The form as "name=value" lines; the answer stays until the next call.
EMSCRIPTEN_KEEPALIVE const char *oddsAnswer(const char *fields)
{
    static std::string answer;
    answer = OddsAnswer(roomLeft(), tellProgress).answer(fields);
    return answer.c_str();
}
}
