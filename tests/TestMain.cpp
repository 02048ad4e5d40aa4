// Runs every test of one executable inside the program's own application object, so
// the idle slot and the exception report are the real ones.

#include "TApplication.h"

#include <gtest/gtest.h>

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform reports every raise() and size-hint call it cannot carry
// out; those lines say nothing about the program.
void FilterPlatformNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler) previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    previousHandler = qInstallMessageHandler(FilterPlatformNoise);
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Setup"));
    return RUN_ALL_TESTS();
}
