// SPDX-FileCopyrightText: The Tolvane developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

// Read once, before QApplication exists: main's own first step is timed too.
int frameFd()
{
    static const int fd = [] {
        const char *value = std::getenv("TOLVANE_FIRST_FRAME_FD");
        if (!value || !*value)
            return -1;
        char *end = nullptr;
        const long number = std::strtol(value, &end, 10);
        return *end == '\0' && number > 2 && number < 1024 ? int(number) : -1;
    }();
    return fd;
}

void writeStep(int fd, const char *step)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string line = std::string(step) + ' '
        + std::to_string(now.tv_sec * 1'000'000'000LL + now.tv_nsec) + '\n';
    if (write(fd, line.data(), line.size()) < 0) {
        // The measuring side has gone; there is no one left to tell.
    }
}

class FirstFrameReporter : public QObject
{
public:
    FirstFrameReporter(QWidget *window, int fd)
        : QObject(window)
        , m_window(window)
        , m_fd(fd)
    {
        // Whichever widget paints first: a window covered by its children gets no paint.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Paint && !m_seen && widget && widget->window() == m_window) {
            m_seen = true;
            // The children are painted and the frame flushed before this runs.
            QTimer::singleShot(0, this, &FirstFrameReporter::report);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void report()
    {
        writeStep(m_fd, "frame");
        close(m_fd);
        QCoreApplication::quit();
    }

    QWidget *m_window;
    int m_fd;
    bool m_seen = false;
};

} // namespace

void markStartupStep(const char *step)
{
    if (const int fd = frameFd(); fd >= 0)
        writeStep(fd, step);
}

void reportFirstFrame(QWidget *window)
{
    if (const int fd = frameFd(); fd >= 0)
        new FirstFrameReporter(window, fd);
}
