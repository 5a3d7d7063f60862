// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "oddsplot.h"
#include "plotfile.h"
#include "plotoutput.h"

#include <QGuiApplication>

#include <memory>
#include <optional>
#include <string>

// The chart drawn with Qt into its file, PNG or SVG by the file's name; the GUI
// application that draws its text starts only once the file is open.
class DrawnPlot final : public PlotOutput
{
public:
    // `argv0`: the program's name, for the GUI application.
    explicit DrawnPlot(char *argv0);

    bool open(const OddsOptions &o, const RowRule &rule, std::string *error) override;
    void add(const Odds &odds) override;
    bool save(std::string *error) override;

private:
    char *m_argv0;
    std::string m_path;
    // In this order, so that the file and the chart go before the application.
    std::unique_ptr<QGuiApplication> m_gui;
    std::optional<OddsPlot> m_plot;
    PlotFile m_file;
};
