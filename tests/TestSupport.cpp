#include "TestSupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTest>

bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return condition();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qWait(5);
    }
    return true;
}

QString SourcePath(const QString& relative)
{
    return QStringLiteral(SETUP_SOURCE_DIR "/") + relative;
}
