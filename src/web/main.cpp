// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "webtolvane.h"

#include "chain/dicechain.h"
#include "chain/dieroller.h"

#include <emscripten/emscripten.h>

#include <functional>

// The page's events, called by its script once the module runs.
namespace {

WebTolvane &window()
{
    static DieRoller roller;
    static DiceChain chain(std::ref(roller));
    static WebTolvane window(chain, roller);
    return window;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void FormCreate()
{
    window().FormCreate();
}

EMSCRIPTEN_KEEPALIVE void B_TolvaneClick()
{
    window().B_TolvaneClick();
}

EMSCRIPTEN_KEEPALIVE void RadioGroup1Click(int index, int withMouse)
{
    window().RadioGroup1Click(index, withMouse != 0);
}

EMSCRIPTEN_KEEPALIVE void B_walkClick()
{
    window().B_walkClick();
}

EMSCRIPTEN_KEEPALIVE void BitBtn2Click()
{
    window().BitBtn2Click();
}

} // extern "C"
