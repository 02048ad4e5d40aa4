// The board program: its command line, and a board description opened from a file that
// the program follows as it is saved: the window is made anew from each good save, in
// its place, with its pinned popups; a faulty save shows a bar with FILE:LINE over the
// board that loaded last; a picture beside the file is used, and followed too.

#include "BoardClasses.h"
#include "BoardFixture.h"
#include "DescriptionWatcher.h"
#include "FailingFolder.h"
#include "TApplication.h"
#include "TBoardImage.h"
#include "TBoardProgram.h"
#include "TDesignOverlay.h"
#include "TFaultBar.h"
#include "TMainForm.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QProcess>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// ---- The command line ----

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int status;
    const char* out; // stands in the standard output
    const char* err; // stands in the standard error
};

TEST(BoardProgramCommandLine, AnswersHelpVersionAndMistakesWithTheirExitStatus)
{
    // Questions the line answers by itself end with 0, mistakes in it with 2.
    const CommandLineCase cases[] = {
        {"help", {"--help"}, 0, "--description <FILE>", ""},
        {"short help", {"-h"}, 0, "--design", ""},
        {"version", {"--version"}, 0, "Setup " SETUP_VERSION "\n", ""},
        {"unknown option", {"--bogus"}, 2, "", "Unknown option 'bogus'"},
        {"description without its file", {"--description"}, 2, "", "Missing value"},
        {"description file missing",
         {"--description", "/nonexistent/MainForm.desc"},
         2,
         "",
         "'/nonexistent/MainForm.desc' does not exist"},
        {"description that is a folder", {"--description", "/"}, 2, "", "is not a file"},
        {"stray argument", {"MainForm.desc"}, 2, "", "unexpected argument 'MainForm.desc'"},
        // Read only after Qt has taken its own option out of the line.
        {"unknown option beside one of Qt's",
         {"-platform", "offscreen", "--bogus"},
         2,
         "",
         "Unknown option 'bogus'"},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        // No display at all: what the line alone answers must not need one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too, since a platform chosen for the test run would be inherited by
        // the program and hide its need for a display.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(SETUP_PROGRAM), c.arguments);
        // The limit turns a program that opens a window and stays up into a failure instead of a
        // test that hangs.
        ASSERT_TRUE(program.waitForFinished(30000));
        // The exit code means something only after a normal exit, so a crash is told apart first.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(program.readAllStandardError());
        EXPECT_TRUE(out.contains(QLatin1String(c.out))) << out.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.err))) << err.toStdString();
        // Each mistake must also point the user to --help, besides naming what was wrong.
        if (c.status == 2) {
            EXPECT_TRUE(err.contains(QLatin1String("--help"))) << err.toStdString();
        }
    }
}

// ---- The watcher ----

// How an editor or a tool saves FILE: each step is done, then the events it caused are
// handled, then the step's pause is kept, handling events, before the next step.
struct SaveStep {
    enum Action {
        Truncate,     // cut to nothing, in place
        Append,       // the next chunk of the text, in place
        WriteNew,     // the whole text into FILE.new
        RenameNew,    // FILE.new renamed over FILE
        RenameAway,   // FILE renamed to FILE~
        WriteAll,     // the whole text into FILE, made anew
        SetMode,      // FILE's permissions set again
        RemoveBackup, // FILE~ removed
    } action;
    int pauseMs = 0;
};

struct SaveCase {
    const char* name;
    std::vector<SaveStep> steps;
};

class Watcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("MainForm.desc"));
        ASSERT_TRUE(Write(path, QByteArray("object F: TForm\nend\n")));
        watcher.SetFiles({path, folder.filePath(QStringLiteral("assets/board.jpg"))});
        QObject::connect(&watcher, &DescriptionWatcher::Changed, [this] {
            QFile file(path);
            seen << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)"));
        });
    }

    static bool Write(const QString& file, const QByteArray& text,
                      QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Truncate)
    {
        QFile out(file);
        return out.open(mode) && out.write(text) == text.size();
    }

    // Handles events for the time, or only those waiting now for 0.
    static void Pause(int ms)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        } while (clock.elapsed() < ms);
    }

    // Saves the text as the case does; false with a message where a step failed. Sets
    // `stalled` when the machine kept a pause between two steps from being as short as
    // the case means it, for whatever reason.
    bool Save(const SaveCase& c, const QByteArray& text, bool& stalled)
    {
        const QString fresh = path + QStringLiteral(".new"), backup = path + QLatin1Char('~');
        const qsizetype chunk = text.size() / 4 + 1;
        qsizetype written = 0;
        stalled = false;
        QElapsedTimer clock;
        clock.start();
        for (const SaveStep& step : c.steps) {
            bool ok = true;
            switch (step.action) {
            case SaveStep::Truncate:
                ok = Write(path, QByteArray());
                break;
            case SaveStep::Append:
                ok = Write(path, text.mid(written, chunk), QIODevice::Append);
                written += chunk;
                break;
            case SaveStep::WriteNew:
                ok = Write(fresh, text);
                break;
            case SaveStep::RenameNew:
                ok = std::rename(QFile::encodeName(fresh).constData(),
                                 QFile::encodeName(path).constData()) == 0;
                break;
            case SaveStep::RenameAway:
                ok = QFile::rename(path, backup);
                break;
            case SaveStep::WriteAll:
                ok = Write(path, text);
                break;
            case SaveStep::SetMode:
                ok = QFile::setPermissions(path, QFile::permissions(path));
                break;
            case SaveStep::RemoveBackup:
                ok = QFile::remove(backup);
                break;
            }
            if (!ok) return false;
            // A pause that came out as long as the settling time is no longer a pause
            // inside one save.
            if (clock.restart() >= DescriptionWatcher::SettleMs * 3 / 4) stalled = true;
            Pause(step.pauseMs);
            const int within = step.pauseMs > DescriptionWatcher::SettleMs
                                   ? step.pauseMs + DescriptionWatcher::SettleMs / 2
                                   : DescriptionWatcher::SettleMs * 3 / 4;
            if (clock.restart() >= within) stalled = true;
        }
        return true;
    }

    QTemporaryDir folder;
    QString path;
    DescriptionWatcher watcher;
    QList<QByteArray> seen; // the file as it was at each Changed
};

TEST_F(Watcher, EachWayOfSavingIsToldOnceWithTheWholeFile)
{
    using S = SaveStep;
    const int pause = DescriptionWatcher::SettleMs / 4;
    const SaveCase cases[] = {
        // Longer in all than the settling time, each pause well within it.
        {"cut to nothing and written in chunks",
         {{S::Truncate, pause},
          {S::Append, pause},
          {S::Append, pause},
          {S::Append, pause},
          {S::Append, pause}}},
        {"a new file renamed over the old one", {{S::WriteNew, pause}, {S::RenameNew}}},
        {"renamed away, written anew, flushed, its mode set, the old one removed",
         {{S::RenameAway}, {S::WriteAll, pause}, {S::SetMode}, {S::RemoveBackup}}},
        // As an image converter does, which opens its output before it works it out.
        {"cut to nothing, then written at once a long while later",
         {{S::Truncate, 4 * DescriptionWatcher::SettleMs}, {S::WriteAll}}},
    };
    int save = 0;
    for (const SaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool stalled = true;
        for (int attempt = 0; attempt < 5 && stalled; ++attempt) {
            const QByteArray text = "object F: TForm\n  Caption = 'Save " +
                                    QByteArray::number(++save) + "'\n" + QByteArray(300, ' ') +
                                    "\nend\n";
            seen.clear();
            ASSERT_TRUE(Save(c, text, stalled));
            Pause(DescriptionWatcher::SettleMs * 5);
            if (stalled) continue;
            ASSERT_EQ(seen.size(), 1) << seen.join("\n--\n").toStdString();
            EXPECT_EQ(seen[0].toStdString(), text.toStdString());
        }
        EXPECT_FALSE(stalled) << "the machine never let the pauses be short enough";
    }
}

TEST_F(Watcher, AFileLeftEmptyIsToldOnceItsWaitIsOver)
{
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(Write(path, QByteArray()));
    ASSERT_TRUE(
        WaitUntil([this] { return !seen.isEmpty(); }, 10 * DescriptionWatcher::EmptyWaitMs));
    // Not told at once (a timer may fire a twentieth of its time early).
    EXPECT_GE(clock.elapsed(), DescriptionWatcher::EmptyWaitMs * 9 / 10);
    Pause(DescriptionWatcher::SettleMs * 3);
    EXPECT_EQ(seen, QList<QByteArray>({QByteArray()}));
}

TEST_F(Watcher, ASaveWhileTheOwnerLoadsTheFilesIsToldAfterwards)
{
    // The owner follows the files it has just loaded, as the program does after each
    // rebuild; the next save came in the meantime, before it named them again.
    const QByteArray second = "object F: TForm\n  Caption = 'Second'\nend\n";
    QObject::connect(&watcher, &DescriptionWatcher::Changed, [&] {
        if (seen.size() != 1) return;
        EXPECT_TRUE(Write(path, second));
        watcher.SetFiles({path, folder.filePath(QStringLiteral("assets/board.jpg"))});
    });
    ASSERT_TRUE(Write(path, QByteArray("object F: TForm\n  Caption = 'First'\nend\n")));
    ASSERT_TRUE(WaitUntil([this] { return seen.size() == 2; }));
    EXPECT_EQ(seen[1], second);
}

// ---- A description followed on disk ----

const BoardProgramTarget ShippedBoard{QStringLiteral("Setup"),
                                      QStringLiteral(SETUP_VERSION),
                                      QStringLiteral("org.example.setup_test"),
                                      QStringLiteral("Setup"),
                                      [] { return new TMainForm; },
                                      BoardClasses()};

// `from`, which must stand once in the text, written as `to`.
QByteArray Replaced(QByteArray text, const char* from, const char* to)
{
    // A wording that has left the template, or stands there twice, fails here by name, rather than
    // later as a rebuild that never comes or changes too much. The text is taken by value, so the
    // caller's copy stays as it was.
    EXPECT_EQ(text.count(from), 1) << from;
    return text.replace(from, to);
}

// The line of the text that holds `what`.
int LineOf(const QByteArray& text, const char* what)
{
    return int(text.left(text.indexOf(what)).count('\n')) + 1;
}

// A JPEG of the shipped photograph's size, or twice that for a sharper copy, in one colour.
bool WritePhotograph(const QString& path, QColor colour, int scale = 1)
{
    QImage image(600 * scale, 510 * scale, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "JPEG", 95) && file.commit();
}

class FollowedDescription : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A pointer resting over a circle would open its popup, so it is moved off before any
        // window appears.
        MovePointerAway();
        ASSERT_TRUE(folder.isValid());
        QFile shipped(SourcePath(QStringLiteral("template/MainForm.desc")));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        shippedText = shipped.readAll();
        path = folder.filePath(QStringLiteral("MainForm.desc"));
        SaveInPlace(shippedText);
    }

    void TearDown() override
    {
        // The program goes while the folder it follows still exists; the folder is removed only
        // when the fixture itself is destroyed.
        program.reset();
        // The application object is shared between tests, so an idle handler left on it would run
        // on into the next one.
        TApplication::Instance()->SetOnIdle(nullptr);
    }

    // Written into the file as it is, as most editors save.
    void SaveInPlace(const QByteArray& text)
    {
        // The file closes when this function returns, so the whole text is written out before the
        // test goes on to wait.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    }

    // Written to a new file that is renamed over the old one, as careful editors save.
    void SaveByRename(const QByteArray& text)
    {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
        ASSERT_TRUE(file.commit());
    }

    // Opens the file; the program's first window is up with its circles painted.
    void Open()
    {
        program = std::make_unique<TBoardProgram>(ShippedBoard);
        // The spy must listen before OpenFile, so that the first build is counted: after Open()
        // the count stands at 1, and the tests reckon from there.
        rebuilt = std::make_unique<QSignalSpy>(program.get(), &TBoardProgram::Rebuilt);
        program->OpenFile(path);
        ASSERT_TRUE(program->MainForm());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program->MainForm()));
        ASSERT_TRUE(WaitForCircles(program->MainForm()));
    }

    // Waits for the next rebuild and for its circles to be painted.
    TMainForm* WaitForRebuild()
    {
        // Call this straight after the save, with no events handled in between. A rebuild that has
        // already been counted is part of `before`, and the wait would then run out.
        const qsizetype before = rebuilt->count();
        if (!WaitUntil([&] { return rebuilt->count() > before; })) return nullptr;
        // A window that is not a TMainForm gives null, just as a wait that runs out does.
        auto* form = qobject_cast<TMainForm*>(program->MainForm());
        if (!form || !QTest::qWaitForWindowExposed(form) || !WaitForCircles(form)) return nullptr;
        return form;
    }

    // Asks the program each time, because a rebuild puts another window in place of the last.
    TMainForm* Form() const { return qobject_cast<TMainForm*>(program->MainForm()); }

    QByteArray Saved() const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    // Drags the USB circle by the distance in the design overlay of the window now.
    void DragTheUsbCircle(const QPoint& by) const
    {
        auto* overlay = program->MainForm()->findChild<TDesignOverlay*>();
        ASSERT_TRUE(overlay && overlay->isVisible());
        const QWidget* circle = Form()->USBHighlight;
        const QPoint from = overlay->mapFromGlobal(circle->mapToGlobal(circle->rect().center()));
        QTest::mousePress(overlay, Qt::LeftButton, {}, from);
        QTest::mouseMove(overlay, from + by / 2);
        QTest::mouseMove(overlay, from + by);
        QTest::mouseRelease(overlay, Qt::LeftButton, {}, from + by);
    }

    TFaultBar* ShownBar() const
    {
        auto* bar = program->MainForm()->findChild<TFaultBar*>();
        // A bar that exists but is hidden counts as none, so null means that no fault is on show.
        return bar && bar->isVisible() ? bar : nullptr;
    }

    QTemporaryDir folder;
    QString path;
    QByteArray shippedText;
    std::unique_ptr<TBoardProgram> program;
    std::unique_ptr<QSignalSpy> rebuilt;
};

TEST_F(FollowedDescription, ACircleFollowsItsTitleAndPlaceWithoutARestart)
{
    Open();
    // The pointer turns null when the window is deleted, which is how the end of the test sees the
    // old window go.
    const QPointer<TMainForm> first = Form();
    // A place picked by hand, so that a new window opening at its usual place would be noticed.
    first->setGeometry(40, 30, 1000, 750);
    ASSERT_TRUE(WaitForPostedEvents());
    // Read back after the events have been handled, since the window system may not grant exactly
    // what was asked.
    const QRect place = first->geometry();
    const QPoint circle = first->USBHighlight->pos();
    ASSERT_TRUE(MenuItem(first, "&Options", "&USB Connector"));

    QByteArray text = Replaced(shippedText, "Title = '&USB Connector'", "Title = '&USB Port'");
    // The Top line is part of the search because Replaced needs a text that stands only once. Left
    // goes from 16 to 40, the 24 pixels expected below.
    text = Replaced(text, "      Left = 16\n      Top = 191", "      Left = 40\n      Top = 191");
    SaveInPlace(text);
    TMainForm* form = WaitForRebuild();
    ASSERT_TRUE(form);

    EXPECT_NE(form, first.data());
    EXPECT_EQ(form->USBHighlight->Title(), QStringLiteral("&USB Port"));
    EXPECT_EQ(form->USBHighlight->pos(), circle + QPoint(24, 0));
    EXPECT_TRUE(MenuItem(form, "&Options", "&USB Port"));
    EXPECT_FALSE(MenuItem(form, "&Options", "&USB Connector"));
    EXPECT_EQ(form->geometry(), place);
    EXPECT_EQ(TApplication::Instance()->MainForm(), form);
    // The old window may outlive the Rebuilt signal for a moment, so its end is waited for.
    EXPECT_TRUE(WaitUntil([&] { return first.isNull(); })) << "the old window stays";
}

TEST_F(FollowedDescription, SavesThatRenameANewFileOverTheOldAreSeenEachTime)
{
    Open();
    // Two rounds are needed: the first rename puts another file at the path, and only a second
    // save shows that this new file is followed as well.
    for (const char* title : {"&USB Port", "&USB Socket"}) {
        SCOPED_TRACE(title);
        // Each round starts from the shipped text, where the title to be replaced still stands.
        SaveByRename(Replaced(shippedText, "Title = '&USB Connector'",
                              QByteArray("Title = '") + title + "'"));
        TMainForm* form = WaitForRebuild();
        ASSERT_TRUE(form);
        EXPECT_EQ(form->USBHighlight->Title(), QString::fromUtf8(title));
    }
}

TEST_F(FollowedDescription, ASaveInChunksRebuildsOnceFromTheWholeFile)
{
    Open();
    const qsizetype before = rebuilt->count();
    // Each load the watcher asks for, a faulty one of half the file too.
    QSignalSpy loads(program->findChild<DescriptionWatcher*>(), &DescriptionWatcher::Changed);
    ASSERT_TRUE(loads.isValid());
    const QByteArray text =
        Replaced(shippedText, "Title = '&USB Connector'", "Title = '&USB Port'");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each chunk is seen apart, as the watcher handles its events between them.
    for (qsizetype at = 0; at < text.size(); at += 1024) {
        ASSERT_TRUE(file.write(text.mid(at, 1024)) > 0);
        ASSERT_TRUE(file.flush());
        QCoreApplication::processEvents();
    }
    file.close();
    TMainForm* form = WaitForRebuild();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->USBHighlight->Title(), QStringLiteral("&USB Port"));
    QTest::qWait(5 * DescriptionWatcher::SettleMs);
    EXPECT_EQ(loads.count(), 1);
    EXPECT_EQ(rebuilt->count(), before + 1);
    EXPECT_TRUE(program->Fault().isEmpty());
}

TEST_F(FollowedDescription, AFileThatWasGoneForAWhileIsFollowedWhenItComesBack)
{
    Open();
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(WaitUntil([&] { return ShownBar() != nullptr; }));
    // A file that cannot be read has no line to name, so the message follows the path directly.
    EXPECT_TRUE(ShownBar()->text().startsWith(path + QStringLiteral(": Cannot read")))
        << ShownBar()->text().toStdString();

    // The file is gone, so this save creates it anew instead of writing into an old one.
    SaveInPlace(Replaced(shippedText, "Title = '&USB Connector'", "Title = '&USB Port'"));
    TMainForm* form = WaitForRebuild();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->USBHighlight->Title(), QStringLiteral("&USB Port"));
    EXPECT_EQ(ShownBar(), nullptr);
}

TEST_F(FollowedDescription, AFaultySaveShowsTheBarOverTheLastGoodBoardUntilAGoodSave)
{
    Open();
    TMainForm* good = Form();
    const QRect board = good->BoardImage1->geometry();

    const QByteArray broken = Replaced(shippedText, "Caption = 'VEXT'", "Caption = 'VEXT");
    SaveInPlace(broken);
    ASSERT_TRUE(WaitUntil([&] { return ShownBar() != nullptr; }));
    const QString expected = QStringLiteral("%1:%2: unterminated string")
                                 .arg(path)
                                 .arg(LineOf(broken, "Caption = 'VEXT"));
    EXPECT_EQ(ShownBar()->text(), expected);
    EXPECT_EQ(program->Fault(), expected);
    EXPECT_TRUE(ShownBar()->textInteractionFlags() & Qt::TextSelectableByMouse);
    EXPECT_EQ(rebuilt->count(), 1);

    // The board that loaded stays, where it was, and its circles still open their popups.
    ASSERT_EQ(Form(), good);
    EXPECT_EQ(good->BoardImage1->geometry(), board);
    EXPECT_LE(ShownBar()->geometry().bottom(), board.top() + good->Client()->y())
        << "the bar covers the photograph";
    MovePointerTo(good->USBHighlight);
    EXPECT_TRUE(WaitUntil([&] {
        return good->USBHighlight->PopupWindow() && good->USBHighlight->PopupWindow()->isVisible();
    }));
    MovePointerAway();

    SaveInPlace(Replaced(shippedText, "Title = '&USB Connector'", "Title = '&USB Port'"));
    TMainForm* mended = WaitForRebuild();
    ASSERT_TRUE(mended);
    EXPECT_EQ(ShownBar(), nullptr);
    EXPECT_TRUE(program->Fault().isEmpty());
    EXPECT_EQ(mended->USBHighlight->Title(), QStringLiteral("&USB Port"));
}

// A placement the disk refuses (a file size limit fails the write as a full disk does)
// says why in the bar and leaves the file as it was; Ctrl+Z then undoes the placement
// before it, and the rebuild from that clears the bar.
TEST_F(FollowedDescription, APlacementTheDiskRefusesShowsTheBarAndKeepsTheFileAndItsUndo)
{
    Open();
    program->SetDesignMode(true);
    DragTheUsbCircle({10, 5});
    ASSERT_TRUE(WaitForRebuild());
    const QByteArray placed = Saved();
    ASSERT_EQ(placed, Replaced(shippedText, "      Left = 16\n      Top = 191",
                               "      Left = 26\n      Top = 196"));

    FailingFolder disk(FailingFolder::FileSizeLimit);
    ASSERT_TRUE(disk.FailWrites());
    DragTheUsbCircle({10, 5});
    disk.AllowWrites();
    ASSERT_TRUE(ShownBar());
    EXPECT_EQ(ShownBar()->text(),
              path + QStringLiteral(": cannot be written (File too large); the file was left as "
                                    "it was."));
    EXPECT_EQ(Saved(), placed);

    QTest::keyClick(program->MainForm(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(WaitForRebuild());
    EXPECT_EQ(Saved(), shippedText);
    EXPECT_EQ(ShownBar(), nullptr);
}

TEST_F(FollowedDescription, AFaultyFileAtStartOpensAnEmptyWindowWithTheBar)
{
    const QByteArray broken =
        Replaced(shippedText, "RadioPanel = DCINPanel", "RadioPanel = DCInPanel");
    SaveInPlace(broken);
    program = std::make_unique<TBoardProgram>(ShippedBoard);
    rebuilt = std::make_unique<QSignalSpy>(program.get(), &TBoardProgram::Rebuilt);
    program->OpenFile(path);

    ASSERT_TRUE(program->MainForm());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->MainForm()));
    EXPECT_TRUE(program->MainForm()->findChildren<TBoardHighlight*>().isEmpty());
    ASSERT_TRUE(ShownBar());
    EXPECT_EQ(ShownBar()->text(),
              QStringLiteral("%1:%2: Component 'DCINHighlight' (TBoardHighlight), property "
                             "'RadioPanel': no component named 'DCInPanel'")
                  .arg(path)
                  .arg(LineOf(broken, "RadioPanel = DCInPanel")));

    SaveByRename(shippedText);
    TMainForm* form = WaitForRebuild();
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->BoardImage1);
    EXPECT_EQ(ShownBar(), nullptr);
}

TEST_F(FollowedDescription, APinnedPopupOpensAgainPinnedAndTheHelpWindowStaysClosed)
{
    Open();
    TMainForm* first = Form();
    // The help window opens by itself once at start-up; the user closes it.
    ASSERT_TRUE(WaitUntil(
        [&] { return first->SetSup->HelpForm() && first->SetSup->HelpForm()->isVisible(); }));
    // The new window must not undo this, so the help window is closed before the save.
    first->SetSup->HelpForm()->hide();
    ClickAt(first->USBHighlight);
    MovePointerAway();
    ASSERT_TRUE(first->USBHighlight->IsPinned());
    // A popup pinned and then closed by the user is not open, and stays closed.
    ClickAt(first->LedHighlight);
    MovePointerAway();
    ASSERT_TRUE(first->LedHighlight->PopupWindow());
    first->LedHighlight->PopupWindow()->close();
    ASSERT_FALSE(first->LedHighlight->IsOpen());

    // Another title is changed, so that the USB circle's menu item can still be found under its
    // old name.
    SaveInPlace(Replaced(shippedText, "Title = '&DC Power'", "Title = '&DC Input'"));
    TMainForm* form = WaitForRebuild();
    ASSERT_TRUE(form);
    TBoardHighlight* circle = form->USBHighlight;
    // The pin may come back only after the window is shown, so it is waited for.
    ASSERT_TRUE(WaitUntil([&] { return circle->IsPinned(); }));
    ASSERT_TRUE(circle->PopupWindow());
    EXPECT_TRUE(circle->PopupWindow()->isVisible());
    TMenuItem* item = MenuItem(form, "&Options", "&USB Connector");
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->isChecked());
    // Only what was pinned comes back: this circle was never clicked.
    EXPECT_FALSE(form->DCINHighlight->IsPinned());
    EXPECT_FALSE(form->LedHighlight->IsOpen());
    // A popup that was never made is as good as a hidden one here, so a null PopupWindow passes.
    EXPECT_FALSE(form->LedHighlight->PopupWindow() &&
                 form->LedHighlight->PopupWindow()->isVisible());

    // Built, and nothing left pending that would open the help window later.
    TSetupSupporter* supporter = form->SetSup;
    ASSERT_TRUE(WaitUntil([&] { return supporter->HelpForm() != nullptr; }));
    EXPECT_FALSE(supporter->HelpPending());
    EXPECT_FALSE(supporter->HelpForm()->isVisible());
}

TEST_F(FollowedDescription, PinnedPopupsOfLinkedCirclesOpenOnceAndAGoneCircleIsPassedOver)
{
    // The test board: two linked circles sharing one popup, and a calibration circle.
    QFile testBoard(SourcePath(QStringLiteral("tests/data/TestBoard.desc")));
    ASSERT_TRUE(testBoard.open(QIODevice::ReadOnly));
    const QByteArray text = Replaced(testBoard.readAll(), "  Caption = 'Test Board'\n",
                                     "  Caption = 'Test Board'\n  ClientWidth = 700\n"
                                     "  ClientHeight = 500\n");
    SaveInPlace(text);
    // The same program in all but the window it makes: a plain TForm, as the test board is not the
    // shipped one. Open() and WaitForRebuild() expect a TMainForm or the shipped target, so their
    // steps are written out here.
    const BoardProgramTarget testTarget{
        ShippedBoard.name,         ShippedBoard.version,     ShippedBoard.desktopFileName,
        ShippedBoard.errorCaption, [] { return new TForm; }, BoardClasses()};
    program = std::make_unique<TBoardProgram>(testTarget);
    rebuilt = std::make_unique<QSignalSpy>(program.get(), &TBoardProgram::Rebuilt);
    program->OpenFile(path);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(program->MainForm()));
    ASSERT_TRUE(WaitForCircles(program->MainForm()));
    for (const char* name : {"JumperA2", "CalPot"}) {
        auto* circle = program->MainForm()->findChild<TBoardHighlight*>(QLatin1String(name));
        ASSERT_TRUE(circle) << name;
        ClickAt(circle);
        ASSERT_TRUE(circle->IsPinned()) << name;
    }
    MovePointerAway();
    // Of two linked circles, the one whose popup it is holds the pin.
    QStringList pinned;
    // Names are kept rather than pointers, since the circles themselves are replaced by the
    // rebuild. CalPot is left out because it will be gone.
    for (const TBoardHighlight* circle : program->MainForm()->findChildren<TBoardHighlight*>())
        if (circle->IsPinned() && circle->objectName() != QLatin1String("CalPot"))
            pinned << circle->objectName();
    ASSERT_FALSE(pinned.isEmpty());

    // CalPot's object, up to its end, is taken out of the description.
    const qsizetype from = text.indexOf("    object CalPot: TBoardHighlight\n");
    // sizeof counts the closing zero as well, so one is taken off; `to` is then the first
    // character after the object's end line.
    const qsizetype to = text.indexOf("    end\n", from) + qsizetype(sizeof "    end\n") - 1;
    ASSERT_GT(from, 0);
    // remove changes the array it is called on, so it works on a copy.
    SaveInPlace(QByteArray(text).remove(from, to - from));
    // The first build counts as 1, so 2 means the shortened description has been loaded.
    ASSERT_TRUE(WaitUntil([&] { return rebuilt->count() == 2; }));
    TForm* form = program->MainForm();
    ASSERT_TRUE(WaitForCircles(form));
    EXPECT_FALSE(form->findChild<TBoardHighlight*>(QStringLiteral("CalPot")));
    const auto pinnedNow = [form] {
        QStringList names;
        for (const TBoardHighlight* circle : form->findChildren<TBoardHighlight*>())
            if (circle->IsPinned()) names << circle->objectName();
        return names;
    };
    // The lists must match in order too, and nothing besides the linked circles' pin may appear.
    ASSERT_TRUE(WaitUntil([&] { return pinnedNow() == pinned; }))
        << pinnedNow().join(' ').toStdString();
    EXPECT_EQ(form->findChildren<TPopupForm*>().size(), 1) << "the linked circles share one popup";
    EXPECT_TRUE(form->findChildren<TPopupForm*>().value(0)->isVisible());
}

TEST_F(FollowedDescription, APictureBesideTheFileIsUsedAndFollowed)
{
    const QString photograph = folder.filePath(QStringLiteral("assets/board.jpg"));
    // Written before the program opens the description, so the first window must already show it.
    ASSERT_TRUE(WritePhotograph(photograph, QColor(0, 0, 255)));
    Open();
    // Fetches the form on each call, so the same lambda reads the new window's picture after the
    // rebuild.
    const auto centre = [this] {
        const QImage& image = Form()->BoardImage1->Picture()->Image();
        return QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    // JPEG does not keep colours exactly, so the test asks for a strong and a weak channel rather
    // than for pure blue.
    EXPECT_GT(centre().blue(), 200);
    EXPECT_LT(centre().red(), 50);

    // Only the picture is saved this time; the description stays untouched and a rebuild must
    // still follow.
    ASSERT_TRUE(WritePhotograph(photograph, QColor(255, 0, 0)));
    ASSERT_TRUE(WaitForRebuild());
    EXPECT_GT(centre().red(), 200);
    EXPECT_LT(centre().blue(), 50);
}

// One step of a picture's life beside the followed file, and the board it rebuilds to.
struct PictureStep {
    enum Action { Write, Remove } action;
    const char* file; // in the description's folder
    QColor colour;    // of the picture written
    // The board after the rebuild: the photograph's colour (invalid: the built-in
    // photograph's) and its sharper copy's (invalid: none).
    QColor photograph;
    QColor sharper;
};

struct FollowedPictureCase {
    const char* name;
    std::vector<PictureStep> before; // done before the program starts
    std::vector<PictureStep> steps;  // each rebuilds the board once it is saved
};

TEST_F(FollowedDescription, APictureOrItsSharperCopyThatComesOrGoesRebuildsTheBoard)
{
    const QColor blue(0, 0, 255), red(255, 0, 0), green(0, 255, 0), none;
    const char* photo = "assets/board.jpg";
    const char* sharp = "assets/board@2x.jpg";
    const FollowedPictureCase cases[] = {
        {"the photograph removed, then put back",
         {{PictureStep::Write, photo, blue, blue, none}},
         {{PictureStep::Remove, photo, none, none, none},
          {PictureStep::Write, photo, red, red, none}}},
        {"a sharper copy added, then written again",
         {{PictureStep::Write, photo, blue, blue, none}},
         {{PictureStep::Write, sharp, green, blue, green},
          {PictureStep::Write, sharp, red, blue, red}}},
        {"the sharper copy removed, then added again",
         {{PictureStep::Write, photo, blue, blue, none},
          {PictureStep::Write, sharp, green, blue, green}},
         {{PictureStep::Remove, sharp, none, blue, none},
          {PictureStep::Write, sharp, red, blue, red}}},
        {"a photograph first missing beside the file, with its folder, then made",
         {},
         {{PictureStep::Write, photo, red, red, none},
          {PictureStep::Write, sharp, green, red, green}}},
    };
    // The built-in photograph's centre, to tell it from those written beside the file.
    const auto centreOf = [](const QImage& image) {
        return image.isNull() ? QColor()
                              : QColor(image.pixel(image.width() / 2, image.height() / 2));
    };
    TPicture builtIn;
    builtIn.LoadFromFile(QStringLiteral("TJPEGImage"), QStringLiteral(":/assets/board.jpg"),
                         QStringLiteral(":/assets/board.jpg"));
    const QColor builtInCentre = centreOf(builtIn.Image());
    // Colours of a JPEG in one colour are near the colour written, not equal to it.
    const auto near = [](QColor a, QColor b) {
        if (!a.isValid() || !b.isValid()) return a.isValid() == b.isValid();
        return std::abs(a.red() - b.red()) < 24 && std::abs(a.green() - b.green()) < 24 &&
               std::abs(a.blue() - b.blue()) < 24;
    };
    const auto apply = [this](const PictureStep& step) {
        const QString file = folder.filePath(QLatin1String(step.file));
        if (step.action == PictureStep::Remove) return QFile::remove(file);
        return WritePhotograph(file, step.colour, QByteArray(step.file).contains('@') ? 2 : 1);
    };
    const auto run = [&](const FollowedPictureCase& c) {
        QDir(folder.filePath(QStringLiteral("assets"))).removeRecursively();
        for (const PictureStep& step : c.before)
            ASSERT_TRUE(apply(step)) << step.file;
        Open();
        for (const PictureStep& step : c.steps) {
            SCOPED_TRACE(std::string(step.action == PictureStep::Remove ? "removed " : "written ") +
                         step.file);
            ASSERT_TRUE(apply(step));
            ASSERT_TRUE(WaitForRebuild());
            const TPicture* picture = Form()->BoardImage1->Picture();
            const QColor photograph = centreOf(picture->Image());
            EXPECT_TRUE(
                near(photograph, step.photograph.isValid() ? step.photograph : builtInCentre))
                << photograph.name().toStdString();
            const QColor sharper = centreOf(picture->SharperImage());
            EXPECT_TRUE(near(sharper, step.sharper)) << sharper.name().toStdString();
        }
    };
    for (const FollowedPictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        run(c);
        program.reset();
    }
}

TEST_F(FollowedDescription, APictureWhoseFoldersAreMadeOneAfterTheOtherIsFollowed)
{
    // Named where nothing is yet, and not built in: the window opens with the fault.
    SaveInPlace(Replaced(shippedText, "':/assets/board.jpg'", "':/assets/photos/new.jpg'"));
    program = std::make_unique<TBoardProgram>(ShippedBoard);
    rebuilt = std::make_unique<QSignalSpy>(program.get(), &TBoardProgram::Rebuilt);
    program->OpenFile(path);
    ASSERT_TRUE(ShownBar());

    // Each folder is seen before the next is made inside it.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("assets")));
    QTest::qWait(100);
    ASSERT_TRUE(QDir(folder.filePath(QStringLiteral("assets"))).mkdir(QStringLiteral("photos")));
    QTest::qWait(100);
    ASSERT_TRUE(WritePhotograph(folder.filePath(QStringLiteral("assets/photos/new.jpg")),
                                QColor(255, 0, 0)));
    TMainForm* form = WaitForRebuild();
    ASSERT_TRUE(form);
    EXPECT_EQ(ShownBar(), nullptr);
    const QImage& image = form->BoardImage1->Picture()->Image();
    EXPECT_GT(QColor(image.pixel(image.width() / 2, image.height() / 2)).red(), 200);
}

TEST_F(FollowedDescription, DesignModeFollowsF12AndTheSetter)
{
    Open();
    QSignalSpy changed(program.get(), &TBoardProgram::DesignModeChanged);
    EXPECT_FALSE(program->DesignMode());
    QTest::keyClick(program->MainForm(), Qt::Key_F12);
    EXPECT_TRUE(program->DesignMode());
    // The mode is already on, so this call must send no signal. The two counted below come from
    // the F12 presses before and after it.
    program->SetDesignMode(true);
    QTest::keyClick(program->MainForm(), Qt::Key_F12);
    EXPECT_FALSE(program->DesignMode());
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(0).toBool(), true);
    EXPECT_EQ(changed.at(1).at(0).toBool(), false);

    // The mode belongs to the program, and the key to every window it makes.
    SaveInPlace(Replaced(shippedText, "Title = '&USB Connector'", "Title = '&USB Port'"));
    ASSERT_TRUE(WaitForRebuild());
    EXPECT_FALSE(program->DesignMode());
    // The window is asked for again, as the key has to reach the new one. This press makes the
    // third change; the rebuild itself added none.
    QTest::keyClick(program->MainForm(), Qt::Key_F12);
    EXPECT_TRUE(program->DesignMode());
    EXPECT_EQ(changed.count(), 3);
}

} // namespace
