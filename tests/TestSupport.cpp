#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    if (condition()) return true;
    // A real event loop, which blocks between events as the program's own does, so
    // idle handling and timers behave as they do for a user.
    QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition() || deadline.hasExpired()) loop.quit();
    });
    poll.start(5);
    loop.exec();
    return condition();
}

QString SourcePath(const QString& relative)
{
    return QStringLiteral(SETUP_SOURCE_DIR "/") + relative;
}
