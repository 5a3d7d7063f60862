// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "svgplot.h"

#include "oddsoptions.h"
#include "svgchart.h"

namespace {

// ".png" in any case, by ASCII alone, as --plot reads its suffix.
bool isPng(const std::string &path)
{
    if (path.size() < 4)
        return false;
    std::string suffix = path.substr(path.size() - 4);
    for (char &c : suffix) {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return suffix == ".png";
}

} // namespace

std::string SvgPlot::refusal(const std::string &path) const
{
    if (isPng(path))
        return "--plot draws no PNG in the Windows build, only SVG: give a file ending in .svg";
    return {};
}

bool SvgPlot::open(const OddsOptions &o, const RowRule &rule, std::string *error)
{
    if (!m_file.open(o.plotFile, error))
        return false;
    m_data.emplace(rule, o.firstLength, o.lastLength, int(o.deckValues.size()));
    return true;
}

void SvgPlot::add(const Odds &odds)
{
    m_data->add(odds);
}

bool SvgPlot::save(std::string *error)
{
    return m_file.write([this] { return SvgChart(*m_data).text(); }, error);
}
