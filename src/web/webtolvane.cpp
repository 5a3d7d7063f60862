// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "webtolvane.h"

#include "chain/dicechain.h"
#include "chain/dieposition.h"

#include <emscripten/emscripten.h>

#include <string>

// clang-format off
EM_JS(void, pageShowControl, (const char *name, bool visible), {
    tolvanePage.showControl(UTF8ToString(name), visible);
});
EM_JS(void, pageCheckItem, (int index), { tolvanePage.checkItem(index); });
EM_JS(void, pageDescribe, (const char *name, const char *words), {
    tolvanePage.describe(UTF8ToString(name), UTF8ToString(words));
});
EM_JS(void, pageAnnounce, (const char *name, const char *words), {
    tolvanePage.announce(UTF8ToString(name), UTF8ToString(words));
});
EM_JS(void, pageShowBoard, (const char *summary, const char *dice), {
    tolvanePage.showBoard(UTF8ToString(summary), UTF8ToString(dice));
});
// clang-format on

WebTolvane::WebTolvane(DiceChain &chain, DieRoller &roller)
    : m_record(chain, m_canvas)
    , m_glue(chain, roller, m_record, *this)
{ }

void WebTolvane::FormCreate()
{
    m_glue.FormCreate();
    showRecord();
}

void WebTolvane::B_TolvaneClick()
{
    m_glue.B_TolvaneClick();
    showRecord();
}

void WebTolvane::RadioGroup1Click(int index, bool withMouse)
{
    if (index < 0 || index > 5 || index == m_itemIndex)
        return;
    m_itemIndex = index;
    m_glue.RadioGroup1Click(index + 1, withMouse);
    showRecord();
}

void WebTolvane::B_walkClick()
{
    m_glue.B_walkClick(m_itemIndex + 1);
    showRecord();
}

void WebTolvane::BitBtn2Click()
{
    m_glue.BitBtn2Click();
    showRecord();
}

void WebTolvane::showControl(std::string_view name, bool visible)
{
    pageShowControl(std::string(name).c_str(), visible);
}

void WebTolvane::setItemIndex(int index)
{
    pageCheckItem(index);
    if (index == m_itemIndex)
        return;
    m_itemIndex = index;
    m_glue.RadioGroup1Click(index + 1, false);
}

void WebTolvane::keepOutcome(std::string_view control, const std::string &words)
{
    pageDescribe(std::string(control).c_str(), words.c_str());
}

void WebTolvane::forgetOutcome(std::string_view control)
{
    pageDescribe(std::string(control).c_str(), "");
}

void WebTolvane::announce(std::string_view control, const std::string &words)
{
    pageAnnounce(std::string(control).c_str(), words.c_str());
}

void WebTolvane::showRecord()
{
    // A line a die: its number, column, row, name and colour, split by tabs.
    std::string dice;
    for (int n : m_record.diceShown()) {
        const BoardCell cell = DiePosition(n);
        for (const std::string &field : {std::to_string(n), std::to_string(cell.column),
                                         std::to_string(cell.row), m_record.dieName(n)})
            dice += field + '\t';
        dice += m_record.colourName(n) + '\n';
    }
    pageShowBoard(m_record.summary().c_str(), dice.c_str());
}
