// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawnplot.h"

#include "oddsoptions.h"

#include <QFileInfo>

#include <clocale>
#include <iostream>

namespace {

// Qt's critical word alone; the runtime folder it looks for starting is none of the chart's.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::cerr << "tolvane-odds: " << message.toStdString() << '\n';
}

// An environment variable as it was, to be put back.
struct Setting
{
    explicit Setting(const char *name)
        : name(name)
        , set(qEnvironmentVariableIsSet(name))
        , value(qgetenv(name))
    { }
    void restore() const { set ? qputenv(name, value) : qunsetenv(name); }

    const char *name;
    bool set;
    QByteArray value;
};

// Drawing text needs a GUI application, though never a window; what the platform says
// about the desktop session is no concern of this tool. Qt takes the user's locale for
// the C library too: the figures keep the C locale's decimal point, plot or no plot.
std::unique_ptr<QGuiApplication> startGui(char *argv0)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    static int guiArgc = 1;
    static char *guiArgv[] = {argv0, nullptr};
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    // Starting, Qt looks in the runtime folder for a sandbox's mark, and makes one in
    // TMPDIR where XDG_RUNTIME_DIR names none. A chart needs no such folder: for that look
    // only, no runtime folder and a TMPDIR in which no folder can be made.
    const bool noRuntime = !QFileInfo(qEnvironmentVariable("XDG_RUNTIME_DIR")).isDir();
    const Setting runtime("XDG_RUNTIME_DIR"), temporary("TMPDIR");
    if (noRuntime) {
        qunsetenv("XDG_RUNTIME_DIR");
        qputenv("TMPDIR", "/dev/null");
    }
    auto gui = std::make_unique<QGuiApplication>(guiArgc, guiArgv);
    if (noRuntime) {
        runtime.restore();
        temporary.restore();
    }
    std::setlocale(LC_ALL, locale.c_str());
    return gui;
}

} // namespace

DrawnPlot::DrawnPlot(char *argv0)
    : m_argv0(argv0)
{ }

bool DrawnPlot::open(const OddsOptions &o, const RowRule &rule, std::string *error)
{
    if (!m_file.open(o.plotFile, error))
        return false;
    m_path = o.plotFile;
    m_plot.emplace(rule, o.firstLength, o.lastLength, int(o.deckValues.size()));
    m_gui = startGui(m_argv0);
    return true;
}

void DrawnPlot::add(const Odds &odds)
{
    m_plot->add(odds);
}

bool DrawnPlot::save(std::string *error)
{
    const bool svg
        = QString::fromStdString(m_path).endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    const auto draw = [&] { return svg ? m_plot->svg() : m_plot->png(); };
    return m_file.write(draw, error);
}
