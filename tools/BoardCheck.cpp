#include "BoardCheck.h"

#include "Errors.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TForm.h"

#include <QFileInfo>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

// The fault of loading the file, with the line it lies on (0 for none).
struct Fault {
    QString message;
    int line = 0;
};

Fault LoadFault(const BoardCheckTarget& board, const QString& path)
{
    TDescriptionLoader loader;
    loader.RegisterClasses(board.classes);
    const std::unique_ptr<TForm> form(board.makeForm());
    try {
        loader.LoadFromFile(form.get(), path);
    } catch (const EDescriptionError& error) {
        return {error.Message(), error.Line()};
    } catch (const Exception& error) {
        return {error.Message(), 0};
    }
    return {};
}

// "FILE:LINE: message" when the fault has a line, so that editors can jump to it.
QString Located(const QString& path, const Fault& fault)
{
    return fault.line > 0 ? QStringLiteral("%1:%2: %3").arg(path).arg(fault.line).arg(fault.message)
                          : QStringLiteral("%1: %2").arg(path, fault.message);
}

} // namespace

QString CheckBoardDescription(const BoardCheckTarget& board, const QString& path)
{
    return LoadFault(board, path).message;
}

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
        const Fault fault = LoadFault(board, path);
        if (fault.message.isEmpty()) {
            out << path << ": ok\n";
        } else {
            out << Located(path, fault) << '\n';
            status = 1;
        }
    }
    return status;
}
