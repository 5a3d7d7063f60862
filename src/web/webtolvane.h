// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "webboard.h"

#include "board/boardrecord.h"
#include "glue/formglue.h"
#include "glue/windowface.h"

class DiceChain;
class DieRoller;

// The window as a page: the controls are the page's, placed by the stored layout; what
// each event does is the shared glue's. This wires the page's events to it, and after
// each one hands the page the board as screen readers read it.
class WebTolvane : private WindowFace
{
public:
    WebTolvane(DiceChain &chain, DieRoller &roller);

    void FormCreate();
    void B_TolvaneClick();
    // Face `index` (0 to 5) checked in the page; only a change counts.
    void RadioGroup1Click(int index, bool withMouse);
    void B_walkClick();
    void BitBtn2Click();

private:
    void showControl(std::string_view name, bool visible) override;
    void setItemIndex(int index) override;
    void keepOutcome(std::string_view control, const std::string &words) override;
    void forgetOutcome(std::string_view control) override;
    void announce(std::string_view control, const std::string &words) override;
    // The dice shown, their names and colours, and the board's summary, to the page.
    void showRecord();

    WebBoard m_canvas;
    BoardRecord m_record;
    FormGlue m_glue;
    int m_itemIndex = -1; // no face is checked before the first chain
};
