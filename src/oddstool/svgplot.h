// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plotdata.h"
#include "plotfile.h"
#include "plotoutput.h"

#include <optional>
#include <string>

// The chart written as SVG text (SvgChart) into its file, where the program draws with no
// Qt: a PNG it refuses.
class SvgPlot final : public PlotOutput
{
public:
    std::string refusal(const std::string &path) const override;
    bool open(const OddsOptions &o, const RowRule &rule, std::string *error) override;
    void add(const Odds &odds) override;
    bool save(std::string *error) override;

private:
    std::optional<PlotData> m_data;
    PlotFile m_file;
};
