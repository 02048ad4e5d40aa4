#include "BoardCheck.h"

#include "DescriptionBuilder.h"
#include "DescriptionDocument.h"
#include "DescriptionParser.h"
#include "Errors.h"
#include "LayoutCheck.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TForm.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

using Finding = BoardCheckReport::Finding;

QList<Finding> Findings(const QList<LayoutWarning>& warnings, int beforeLine = 0)
{
    QList<Finding> findings;
    for (const LayoutWarning& w : warnings)
        if (beforeLine <= 0 || (w.line > 0 && w.line < beforeLine))
            findings.append({w.line, w.message});
    return findings;
}

// The warnings at lines before a fault: the description is built again up to the
// fault, as the loader built it, and what was built is checked. Components and
// properties below the fault were never made or set, so only what lies above it is told.
QList<Finding> WarningsBeforeFault(const TDescriptionLoader& loader, const BoardCheckTarget& board,
                                   const QString& path, int faultLine, QSize screen)
{
    if (faultLine <= 0) return {};
    std::shared_ptr<DescriptionDocument> document;
    try {
        const QByteArray text = TDescriptionLoader::ReadDescription(path);
        document = std::make_shared<DescriptionDocument>(path, text, Description::Parse(text));
    } catch (const EDescriptionError&) {
        // A text that does not parse gives no tree to check.
        return {};
    }
    const std::unique_ptr<TForm> form(board.makeForm());
    try {
        Description::Build(
            form.get(), document->Root(),
            [&loader](const QByteArray& className) { return loader.FindClass(className); },
            [&loader](const QString& picture) { return loader.FindPicture(picture); },
            document.get());
    } catch (const Exception&) {
        // The fault the loader met already; what was built before it stays.
    }
    form->SetDocument(document);
    return Findings(CheckLayout(*form, screen), faultLine);
}

// "FILE:LINE: message" when the finding has a line, so that editors can jump to it.
QString Located(const QString& path, const Finding& finding, const QString& kind = QString())
{
    const QString message = kind.isEmpty() ? finding.message : kind + finding.message;
    return finding.line > 0 ? QStringLiteral("%1:%2: %3").arg(path).arg(finding.line).arg(message)
                            : QStringLiteral("%1: %2").arg(path, message);
}

// "WxH" with both sides above nothing, or an invalid size.
QSize ParseScreen(const QString& text)
{
    static const QRegularExpression format(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch match = format.match(text);
    if (!match.hasMatch()) return {};
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

} // namespace

BoardCheckReport CheckBoard(const BoardCheckTarget& board, const QString& path, QSize screen)
{
    TDescriptionLoader loader;
    loader.RegisterClasses(board.classes);
    const std::unique_ptr<TForm> form(board.makeForm());
    BoardCheckReport report;
    try {
        loader.LoadFromFile(form.get(), path);
    } catch (const EDescriptionError& error) {
        report.fault = {error.Line(), error.Message()};
        report.warnings = WarningsBeforeFault(loader, board, path, error.Line(), screen);
        return report;
    } catch (const Exception& error) {
        // A fault of the form's own start (its creation handler): the description was
        // built whole, and all of it is checked.
        report.fault = {0, error.Message()};
        if (form->Document()) report.warnings = Findings(CheckLayout(*form, screen));
        return report;
    }
    report.warnings = Findings(CheckLayout(*form, screen));
    return report;
}

QString CheckBoardDescription(const BoardCheckTarget& board, const QString& path)
{
    return CheckBoard(board, path).fault.message;
}

int RunBoardCheck(int argc, char** argv, const BoardCheckTarget& board)
{
    // The main window is made but never shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool strict = false;
    QSize screen(1280, 1024);
    QStringList files;
    bool wrong = false;
    const QStringList arguments = TApplication::arguments().mid(1);
    for (qsizetype i = 0; i < arguments.size() && !wrong; ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--strict")) {
            strict = true;
        } else if (argument == QLatin1String("--screen")) {
            screen = ParseScreen(arguments.value(++i));
            wrong = !screen.isValid();
        } else if (argument.startsWith(QLatin1Char('-'))) {
            wrong = true;
        } else {
            files << argument;
        }
    }
    if (wrong || files.isEmpty()) {
        err << "usage: " << QFileInfo(TApplication::arguments().value(0)).fileName()
            << " [--strict] [--screen WxH] FILE.desc...\n"
               "Loads each board description as the program does at start-up, prints its "
               "fault with its line,\n"
               "and warns about layout mistakes: circles off the photograph, without a size "
               "or overlapping,\n"
               "empty popups, panels carried twice, popups that do not fit the screen, memo "
               "text that\n"
               "scrolls and titles longer than their caption. After a fault, the warnings "
               "above it.\n"
               "  --strict      exit 1 when a description has a warning\n"
               "  --screen WxH  the screen the popups must fit (default 1280x1024)\n";
        return 2;
    }
    int status = 0;
    for (const QString& path : files) {
        const BoardCheckReport report = CheckBoard(board, path, screen);
        for (const Finding& warning : report.warnings)
            out << Located(path, warning, QStringLiteral("warning: ")) << '\n';
        if (!report.fault.message.isEmpty()) {
            out << Located(path, report.fault) << '\n';
            status = 1;
        } else if (report.warnings.isEmpty()) {
            out << path << ": ok\n";
        } else if (strict) {
            status = 1;
        }
    }
    return status;
}
