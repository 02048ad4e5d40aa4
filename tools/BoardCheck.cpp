#include "BoardCheck.h"

#include "Errors.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TForm.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <memory>

QString CheckBoardDescription(const BoardCheckTarget& board, const QString& path)
{
    TDescriptionLoader loader;
    loader.RegisterClasses(board.classes);
    const std::unique_ptr<TForm> form(board.makeForm());
    try {
        loader.LoadFromFile(form.get(), path);
    } catch (const Exception& error) {
        return error.Message();
    }
    return QString();
}

namespace {

// "FILE:LINE: message" when the loader named a line, so that editors can jump to it.
QString Located(const QString& path, const QString& fault)
{
    static const QRegularExpression line(QStringLiteral("\\bline (\\d+)\\b"));
    const QRegularExpressionMatch match = line.match(fault);
    return match.hasMatch() ? QStringLiteral("%1:%2: %3").arg(path, match.captured(1), fault)
                            : QStringLiteral("%1: %2").arg(path, fault);
}

} // namespace

int RunBoardCheck(int argc, char** argv, const BoardCheckTarget& board)
{
    // The main window is made but never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList files = TApplication::arguments().mid(1);
    if (files.isEmpty() || files.first().startsWith(QLatin1Char('-'))) {
        err << "usage: " << QFileInfo(TApplication::arguments().value(0)).fileName()
            << " FILE.desc...\n"
               "Loads each board description as the program does at start-up and prints "
               "its fault, with its line.\n";
        return 2;
    }
    int status = 0;
    for (const QString& path : files) {
        const QString fault = CheckBoardDescription(board, path);
        if (fault.isEmpty()) {
            out << path << ": ok\n";
        } else {
            out << Located(path, fault) << '\n';
            status = 1;
        }
    }
    return status;
}
