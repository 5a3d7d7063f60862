// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

// A window as the glue drives it: its controls by their stored names (DrawGrid1,
// B_Tolvane, BitBtn2, Label1, B_walk, RadioGroup1). Each face implements it with its
// toolkit's calls.
class WindowFace
{
public:
    virtual ~WindowFace() = default;

    virtual void showControl(std::string_view name, bool visible) = 0;
    // The radio group's checked face, 0 to 5; a change runs RadioGroup1Click at once.
    virtual void setItemIndex(int index) = 0;
    // What a command did, kept as the control's description while it is true.
    virtual void keepOutcome(std::string_view control, const std::string &words) = 0;
    virtual void forgetOutcome(std::string_view control) = 0;
    // What a command did, told to a screen reader now; `control` empty when it has none.
    virtual void announce(std::string_view control, const std::string &words) = 0;
};
