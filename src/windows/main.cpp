// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wintolvane.h"

#include "chain/dicechain.h"
#include "chain/dieroller.h"

#include <commctrl.h>

#include <functional>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    // The buttons of common controls 6, as the manifest asks for.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    int exitCode = 0;
    {
        DieRoller roller;
        DiceChain chain(std::ref(roller));
        WinTolvane window(instance, chain, roller);
        ShowWindow(window.handle(), show);
        MSG message;
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (window.takeDialogKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        exitCode = int(message.wParam);
    }
    return exitCode;
}
