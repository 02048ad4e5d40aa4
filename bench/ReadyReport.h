#pragma once
// How a measured program tells the start-up harness that something has happened: when the
// harness starts it with SETUP_BENCH_READY_FD=<descriptor>, each event is written there as
// one line, "<what> <CLOCK_MONOTONIC in ns> <the process's CPU time in ns>". Without the
// variable nothing is written.
// With SETUP_BENCH_EXIT_AFTER=<what> as well, the process ends right after that line, so that
// a profiler sees the start-up up to that event and nothing after it.

#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

inline void ReportReady(const char* what)
{
    static const int fd = [] {
        const char* value = std::getenv("SETUP_BENCH_READY_FD");
        return value ? std::atoi(value) : -1;
    }();
    if (fd < 0) return;
    auto ns = [](clockid_t clock) {
        timespec now{};
        clock_gettime(clock, &now);
        return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    };
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%s %lld %lld\n", what, ns(CLOCK_MONOTONIC),
                                     ns(CLOCK_PROCESS_CPUTIME_ID));
    if (length > 0) (void)!write(fd, line, size_t(length));
    // For profiling a start-up up to one event: SETUP_BENCH_EXIT_AFTER=frame ends the
    // process there, at once.
    static const QByteArray exitAfter = qgetenv("SETUP_BENCH_EXIT_AFTER");
    if (exitAfter == what) _exit(0);
}

// Whether a window asked to show maximised has reached its maximised size. A window manager
// maps such a window at its normal size first and enlarges it afterwards, so a frame only
// counts once the window's frame covers the screen's available area.
inline bool Maximised(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen && window->frameGeometry().size() == screen->availableGeometry().size();
}

// Asks Maximised for a frame whose content is complete. The window's frame sizes can become
// known only after it has painted at its maximised size, and no event says so; while a
// complete frame waits only for that, the check is repeated every few milliseconds.
class MaximisedCheck {
public:
    MaximisedCheck() { m_poll.setInterval(2); }

    // The caller checks again after every event, and the poll timer's ticks are events.
    bool Confirm(const QWidget* window)
    {
        const bool maximised = window && Maximised(window);
        if (maximised)
            m_poll.stop();
        else if (!m_poll.isActive())
            m_poll.start();
        return maximised;
    }

private:
    QTimer m_poll;
};
