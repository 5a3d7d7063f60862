// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "svgplot.h"

#include "oddsoptions.h"
#include "svgchart.h"

std::string SvgPlot::refusal(const std::string &path) const
{
    const std::string suffix = path.size() >= 4 ? path.substr(path.size() - 4) : path;
    if (suffix.size() == 4 && (suffix[1] | 0x20) == 'p' && (suffix[2] | 0x20) == 'n'
        && (suffix[3] | 0x20) == 'g')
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
