#include "TBoardProgram.h"

#include "DescriptionError.h"
#include "DescriptionWatcher.h"
#include "DisplayPlatform.h"
#include "MessageBox.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDescriptionLoader.h"
#include "TDesignOverlay.h"
#include "TFaultBar.h"
#include "TForm.h"
#include "TSetupSupporter.h"
#include "Translations.h"

#include <QCommandLineParser>
#include <QEvent>
#include <QFileInfo>
#include <QKeySequence>
#include <QScopeGuard>
#include <QShortcut>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// What the command line asks for: an answer printed at once (help, version, a mistake)
// with its exit status, or a run.
struct CommandLine {
    int status = -1;
    QString out;
    QString err;
    QString file;
    bool design = false;
};

// The options the application object takes out of the command line for itself.
bool IsQtOption(const QString& name)
{
    static const QStringList names{QStringLiteral("platform"),
                                   QStringLiteral("platformpluginpath"),
                                   QStringLiteral("platformtheme"),
                                   QStringLiteral("plugin"),
                                   QStringLiteral("qwindowgeometry"),
                                   QStringLiteral("qwindowicon"),
                                   QStringLiteral("qwindowtitle"),
                                   QStringLiteral("geometry"),
                                   QStringLiteral("title"),
                                   QStringLiteral("name"),
                                   QStringLiteral("icon"),
                                   QStringLiteral("display"),
                                   QStringLiteral("reverse"),
                                   QStringLiteral("session"),
                                   QStringLiteral("style"),
                                   QStringLiteral("stylesheet"),
                                   QStringLiteral("widgetcount"),
                                   QStringLiteral("qmljsdebugger"),
                                   QStringLiteral("nograb"),
                                   QStringLiteral("dograb"),
                                   QStringLiteral("visual"),
                                   QStringLiteral("sync")};
    return names.contains(name);
}

// Reads the arguments. Before the application object has taken Qt's options out of them,
// `forQt` (when given) tells that the line holds one, and so can be read only afterwards.
CommandLine ReadCommandLine(const BoardProgramTarget& board, const QStringList& arguments,
                            bool* forQt = nullptr)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A setup guide: a photograph of the board with highlight circles over its "
                       "jumpers and connectors, made from a board description."));
    const QCommandLineOption description(
        QStringLiteral("description"),
        QStringLiteral("Show the board description FILE in place of the built-in one, and show "
                       "it anew each time FILE or a picture it uses is saved. A picture named "
                       "':/assets/x.jpg' is read from assets/x.jpg beside FILE where there is "
                       "one."),
        QStringLiteral("FILE"));
    const QCommandLineOption design(
        QStringLiteral("design"),
        QStringLiteral("Start with the design overlay over the photograph (F12 switches "
                       "it): circles, popups, warnings and the pointer's place; drag "
                       "to place, Ctrl+Z to undo."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(
        {QStringLiteral("v"), QStringLiteral("version")},
        QStringLiteral("Show the program's name and version and exit."));
    parser.addOptions({description, design, help, version});
    // Qt's own options are single words after one dash ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    const QString program = QFileInfo(arguments.value(0)).fileName();
    const bool ok = parser.parse(arguments);
    if (forQt)
        *forQt = std::any_of(parser.unknownOptionNames().cbegin(),
                             parser.unknownOptionNames().cend(), IsQtOption);
    CommandLine line;
    const auto mistake = [&](const QString& what) {
        line.status = 2;
        line.err =
            QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, what);
        return line;
    };
    if (!ok) return mistake(parser.errorText());
    if (parser.isSet(help)) {
        line.status = 0;
        // Qt names the program in the usage line only once an application object exists.
        line.out =
            parser.helpText().replace(QLatin1String("<executable_name>"), arguments.value(0));
        return line;
    }
    if (parser.isSet(version)) {
        line.status = 0;
        line.out = QStringLiteral("%1 %2\n").arg(board.name, board.version);
        return line;
    }
    if (!parser.positionalArguments().isEmpty())
        return mistake(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));
    line.design = parser.isSet(design);
    if (parser.isSet(description)) {
        line.file = parser.value(description);
        const QFileInfo file(line.file);
        if (!file.exists())
            return mistake(
                QStringLiteral("the board description '%1' does not exist").arg(line.file));
        if (!file.isFile())
            return mistake(
                QStringLiteral("the board description '%1' is not a file").arg(line.file));
    }
    return line;
}

int Answer(const CommandLine& line)
{
    std::fputs(line.out.toLocal8Bit().constData(), stdout);
    std::fputs(line.err.toLocal8Bit().constData(), stderr);
    return line.status;
}

} // namespace

TBoardProgram::TBoardProgram(BoardProgramTarget board, QObject* parent)
    : QObject(parent)
    , m_board(std::move(board))
{
}

TBoardProgram::~TBoardProgram()
{
    if (TApplication* app = TApplication::Instance(); app && app->MainForm() == m_form)
        app->SetMainForm(nullptr);
    delete m_retired;
    delete m_form;
}

int TBoardProgram::Run(int argc, char** argv, const BoardProgramTarget& board)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Answered before the application object where the line holds none of Qt's options,
    // so that help, the version and a mistake need no display.
    bool forQt = false;
    if (const CommandLine early = ReadCommandLine(board, arguments, &forQt);
        !forQt && early.status >= 0)
        return Answer(early);

    // Qt reads the platform when the application object is made.
    if (const std::optional<QByteArray> platform = ChooseDisplayPlatform(
            qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", *platform);
    TApplication app(argc, argv);
    TApplication::setApplicationName(board.name);
    TApplication::setApplicationVersion(board.version);
    // Lets a desktop match the window to the installed desktop entry and its icon.
    TApplication::setDesktopFileName(board.desktopFileName);
    const CommandLine line = ReadCommandLine(board, TApplication::arguments());
    if (line.status >= 0) return Answer(line);
    // Before any window: every text is translated as it is set.
    InstallTranslations(app);

    TBoardProgram program(board);
    program.SetDesignMode(line.design);
    if (line.file.isEmpty()) {
        try {
            program.OpenBuiltIn();
        } catch (const EDescriptionError& error) {
            // The box is all the user sees of the fault: it tells the line in the built-in
            // description too.
            ApplicationMessageBox(error.Located(), board.errorCaption, MB_OK | MB_ICONERROR);
            return 1;
        } catch (const Exception& error) {
            ApplicationMessageBox(error.Message(), board.errorCaption, MB_OK | MB_ICONERROR);
            return 1;
        }
    } else {
        program.OpenFile(line.file);
    }
    return app.exec();
}

TForm* TBoardProgram::Load(DescriptionLoad& load) const
{
    TDescriptionLoader loader;
    loader.RegisterClasses(m_board.classes);
    std::unique_ptr<TForm> form(m_board.makeForm());
    // The new window is loaded as at a cold start, when there is no main window yet: a
    // window not yet shown borrows the main window's frame for its outer size, and the
    // anchors would then lay the board out for another size than at start-up.
    TApplication* app = TApplication::Instance();
    const QPointer<QWidget> main = app ? app->MainForm() : nullptr;
    if (app) app->SetMainForm(nullptr);
    const auto restore = qScopeGuard([app, main] {
        if (app) app->SetMainForm(main);
    });
    load = loader.TryLoadFromFile(form.get(),
                                  m_file.isEmpty() ? QLatin1String(BuiltInDescription) : m_file);
    return load.Loaded() ? form.release() : nullptr;
}

void TBoardProgram::OpenBuiltIn()
{
    m_file.clear();
    delete m_watcher;
    DescriptionLoad load;
    TForm* form = Load(load);
    load.ThrowFault();
    TakeOver(form, load.document);
}

void TBoardProgram::OpenFile(const QString& path)
{
    m_file = path;
    delete m_watcher;
    m_watcher = new DescriptionWatcher(this);
    connect(m_watcher, &DescriptionWatcher::Changed, this, &TBoardProgram::ReloadNow);
    m_watcher->SetFiles({path});
    ReloadNow();
    if (m_form) return;
    // The first load failed: the window opens empty, with the fault across its top.
    TForm* empty = m_board.makeForm();
    empty->SetCaption(m_board.name);
    empty->resize(800, 600);
    TakeOver(empty, nullptr);
}

void TBoardProgram::ReloadNow()
{
    DescriptionLoad load;
    TForm* form = Load(load);
    if (!form) {
        // A picture that spoilt the load is followed too: saving it mended retries.
        if (m_watcher) m_watcher->AddFiles(load.pictureFiles);
        ShowFault(load.fault->Located());
        return;
    }
    if (m_watcher) m_watcher->SetFiles(QStringList{m_file} + load.pictureFiles);
    // The user is at work on a board that was open already: the help window that opens
    // by itself at start-up would only be in the way.
    if (m_form && m_loaded)
        for (TSetupSupporter* supporter : form->findChildren<TSetupSupporter*>())
            supporter->SetOpensHelp(false);
    TakeOver(form, load.document);
    ClearFault();
}

void TBoardProgram::TakeOver(TForm* form, std::shared_ptr<const DescriptionDocument> document)
{
    const bool loaded = document != nullptr;
    const QPointer<TForm> old = m_form;
    const bool keepPlace = old && m_loaded;
    // Popups still waiting to open again after the rebuild before stay pinned too. A
    // popup the user closed is no longer pinned and stays closed.
    if (old)
        for (const TBoardHighlight* circle : old->findChildren<TBoardHighlight*>())
            if (circle->IsPinned() && !m_pinned.contains(circle->objectName()))
                m_pinned << circle->objectName();

    m_form = form;
    m_document = std::move(document);
    m_loaded = loaded;
    if (TApplication* app = TApplication::Instance()) app->SetMainForm(form);
    m_bar = nullptr;
    if (!m_fault.isEmpty()) ShowFault(m_fault);
    auto* designKey = new QShortcut(QKeySequence(Qt::Key_F12), form);
    connect(designKey, &QShortcut::activated, this, [this] { SetDesignMode(!m_designMode); });
    if (keepPlace) {
        // Shown where the old window is, in its state, not where the description says.
        form->restoreGeometry(old->saveGeometry());
        form->show();
        form->activateWindow();
    } else {
        form->ShowForm();
    }
    if (old) {
        // Its popups hide with it, and it goes once the current event is done: a rebuild
        // may be asked for from inside one of its own handlers.
        for (TForm* window : old->findChildren<TForm*>())
            window->hide();
        old->hide();
        old->deleteLater();
        delete m_retired;
        m_retired = old;
        connect(old, &QObject::destroyed, this, &TBoardProgram::ReopenPinned, Qt::QueuedConnection);
    }
    for (const QString& name : std::as_const(m_pinned))
        if (auto* circle = form->findChild<TBoardHighlight*>(name))
            circle->installEventFilter(this);
    ShowOverlays();
    emit Rebuilt(form);
}

void TBoardProgram::ReopenPinned()
{
    // A circle's popup looks for a window of its caption among all windows, the old
    // board's included, and the check mark of its menu item needs the item, which the
    // circle makes at its first paint: wait for both.
    if (m_retired || !m_form) return;
    QStringList waiting;
    for (const QString& name : std::as_const(m_pinned)) {
        auto* circle = m_form->findChild<TBoardHighlight*>(name);
        if (!circle) continue;
        if (!circle->FirstPaintDone()) {
            waiting << name;
            continue;
        }
        circle->removeEventFilter(this);
        if (!circle->IsPinned()) circle->MenuItemClick(circle);
    }
    m_pinned = waiting;
}

bool TBoardProgram::eventFilter(QObject* watched, QEvent* event)
{
    // Seen before the paint is done: the circle makes its menu item during it.
    if (event->type() == QEvent::Paint && qobject_cast<TBoardHighlight*>(watched))
        QMetaObject::invokeMethod(this, &TBoardProgram::ReopenPinned, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void TBoardProgram::SetDesignMode(bool on)
{
    if (on == m_designMode) return;
    m_designMode = on;
    ShowOverlays();
    emit DesignModeChanged(on);
}

void TBoardProgram::ShowFault(const QString& text)
{
    // Said on the terminal too, once a fault: a maker's editor or terminal jumps to
    // FILE:LINE from there.
    if (text != m_fault) std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    m_fault = text;
    if (!m_form) return;
    if (!m_bar) m_bar = new TFaultBar(m_form);
    m_bar->ShowFault(text);
}

void TBoardProgram::ClearFault()
{
    m_fault.clear();
    if (m_bar) m_bar->hide();
}

void TBoardProgram::ShowOverlays()
{
    if (!m_form) return;
    for (TBoardImage* board : m_form->findChildren<TBoardImage*>()) {
        TDesignOverlay* overlay = nullptr;
        for (TDesignOverlay* o : m_form->findChildren<TDesignOverlay*>())
            if (o->Board() == board) overlay = o;
        if (!m_designMode) {
            if (overlay) overlay->hide();
            continue;
        }
        if (!overlay) {
            overlay = new TDesignOverlay(board, m_document);
            // A placement rewrites the file, and the watcher rebuilds the board from it as
            // from any other save; a refusal says why in the fault bar.
            connect(overlay, &TDesignOverlay::Refused, this, &TBoardProgram::ShowFault);
        }
        overlay->show();
        overlay->raise();
    }
}
