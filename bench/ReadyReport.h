#pragma once
// How a measured program tells the start-up harness that something has happened: when the
// harness starts it with SETUP_BENCH_READY_FD=<descriptor>, each event is written there as
// one line, "<what> <CLOCK_MONOTONIC in ns>". Without the variable nothing is written.

#include <QScreen>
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
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char line[64];
    const int length =
        std::snprintf(line, sizeof line, "%s %lld\n", what,
                      static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    if (length > 0) (void)!write(fd, line, size_t(length));
}

// Whether a window asked to show maximised has reached its maximised size. A window manager
// maps such a window at its normal size first and enlarges it afterwards, so a frame only
// counts once the window's frame covers the screen's available area.
inline bool Maximised(const QWidget* window)
{
    const QScreen* screen = window->screen();
    return screen && window->frameGeometry().size() == screen->availableGeometry().size();
}
