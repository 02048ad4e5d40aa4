#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <memory>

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

bool WaitForPostedEvents(int timeoutMs)
{
    // Shared, so that a marker that runs after a timeout writes to live memory.
    const auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    return WaitUntil([ran] { return *ran; }, timeoutMs);
}

QString SourcePath(const QString& relative)
{
    return QStringLiteral(SETUP_SOURCE_DIR "/") + relative;
}
