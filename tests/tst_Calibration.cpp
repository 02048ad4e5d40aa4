/*
 * Runs TSetupSupporter's calibration with handlers, displays and answers that the tests supply.
 * The fixture assigns the begin and start-button events, and AssignReadings() or a test's own
 * lambda supplies the channel readings. A tick is either called directly through TimerTick(), to
 * look at exactly one, or left to the running timer while WaitUntil() waits. The results are read
 * from three places: the call log, the widgets of the displays, and the message boxes caught by
 * MessageBoxLog. Displays and readings have to be set up before SetCalibrating(true), since the
 * first tick already uses them.
 */
#include "Errors.h"
#include "SupporterTestKit.h"
#include "TButton.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Compared with the box text as a whole, so a changed space or full stop in the product's message
// fails the test.
const QString FailureText = QStringLiteral("Total A/D failure. The card may not be installed, or "
                                           "it may be installed at a different base address.");

// One channel display of a board program: a line list, a Stop button that the run may
// turn into a Start button, and a hint hidden at every tick.
struct Display {
    // Declared first because the other three take its address as their parent. The window deletes
    // those still alive when it goes, and a test may delete one earlier, as a child takes itself
    // off its parent's list.
    QWidget window;
    QPlainTextEdit* lines = new QPlainTextEdit(&window);
    TButton* button = new TButton(&window);
    QWidget* hint = new QWidget(&window);

    Display()
    {
        button->setText(QStringLiteral("Stop"));
        // A child widget counts as hidden until its window is first shown. Without this,
        // isHidden() would be true of the hint before any tick had touched it, and the checks on
        // it would prove nothing.
        window.show();
    }
};

// A board program of the tests' own that drives a calibration run through the
// supporter's events and keeps a log of what was called.
class CalibrationTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the supporter exists and the handlers
    // may hold on to the fixture.
    CalibrationTest()
    {
        Supporter->SetOnBeginCalib(TNotifyEvent([this](QObject* sender) {
            EXPECT_EQ(sender, Supporter.get());
            Log << QStringLiteral("begin");
        }));
        Supporter->SetOnStartButtonClick(TNotifyEvent([this](QObject*) { ++StartClicks; }));
    }

    // The handlers write to Log and StartClicks, which are declared after Supporter and so are
    // destroyed before it. Stopping the run here keeps a tick from reaching them in between.
    ~CalibrationTest() override { Supporter->SetCalibrating(false); }

    // Channel n reads "v<n>"; the channels in Good clear ItsAllBad.
    void AssignReadings(QList<int> good)
    {
        // The list is captured by value because the handler is called long after AssignReadings()
        // has returned. With an empty list no channel clears the flag, which is how the tests
        // bring up the failure box.
        Supporter->SetOnGetCalibString(
            TCalibEvent([this, good](QObject* sender, uchar channel, bool& itsAllBad) {
                EXPECT_EQ(sender, Supporter.get());
                Log << QStringLiteral("read %1").arg(channel);
                // The flag is only ever cleared, never set, so one good channel decides for the
                // whole tick: with {2} of four channels, the bad channel 3 read afterwards doesn't
                // undo it.
                if (good.contains(channel)) itsAllBad = false;
                return QStringLiteral("v%1").arg(channel);
            }));
    }

    std::unique_ptr<TSetupSupporter> Supporter = std::make_unique<TSetupSupporter>();
    QStringList Log;
    int StartClicks = 0;
};

TEST_F(CalibrationTest, ATickWritesEveryChannelIntoEveryDisplayAndGoesOn)
{
    Display first, second;
    Supporter->AddChannelDisplay(first.lines, first.button, first.hint);
    Supporter->AddChannelDisplay(second.lines, second.button, second.hint);
    Supporter->setProperty("Channels", 4);
    AssignReadings({2});
    MessageBoxLog boxes;
    Supporter->SetCalibrating(true);
    Supporter->TimerTick();

    // Four reads for two displays: a channel is read once per tick and its text goes to both,
    // after a single begin event.
    EXPECT_EQ(Log, QStringList({"begin", "read 0", "read 1", "read 2", "read 3"}));
    EXPECT_TRUE(boxes.Boxes.empty());
    for (Display* display : {&first, &second}) {
        EXPECT_EQ(display->lines->toPlainText(),
                  QStringLiteral("Channel 0\tv0\nChannel 1\tv1\nChannel 2\tv2\nChannel 3\tv3"));
        EXPECT_TRUE(display->hint->isHidden());
        EXPECT_EQ(display->button->text(), QStringLiteral("Stop"));
    }
    EXPECT_TRUE(Supporter->Calibrating());
    EXPECT_TRUE(HasRunningTimer(Supporter.get()));

    // The timer paces the following ticks; each one rewrites the same lines.
    Log.clear();
    // The log was emptied after the direct tick, so both begins counted here come from the timer.
    ASSERT_TRUE(WaitUntil([&] { return Log.count(QStringLiteral("begin")) >= 2; }, 3000));
    Supporter->SetCalibrating(false);
    // At least three ticks have written by now. Appending would have left twelve lines or more
    // instead of four.
    EXPECT_EQ(first.lines->document()->blockCount(), 4);
}

TEST_F(CalibrationTest, AChannelLineReplacesOnlyItsOwnLine)
{
    Display display;
    display.lines->setPlainText(QStringLiteral("a\nb\nc"));
    Supporter->AddChannelDisplay(display.lines, display.button, display.hint);
    Supporter->WriteChannelLine(1, QStringLiteral("ok"));
    Supporter->WriteChannelLine(4, QStringLiteral("far"));
    EXPECT_EQ(display.lines->toPlainText(),
              QStringLiteral("a\nChannel 1\tok\nc\n\nChannel 4\tfar"));
}

TEST_F(CalibrationTest, WhenEveryChannelIsBadTheUserIsOfferedRetryOrCancel)
{
    struct Case {
        const char* name;
        int channels;
        int reads;
    } cases[] = {{"no channel", 0, 0}, {"three bad channels", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Display display;
        // The display of the previous pass is gone with its scope, so the supporter starts each
        // case with the new one alone.
        Supporter->ClearChannelDisplays();
        Supporter->AddChannelDisplay(display.lines, display.button, display.hint);
        Supporter->setProperty("Channels", c.channels);
        AssignReadings({});
        Log.clear();
        MessageBoxLog boxes([](const MessageBoxLog::Box&) { return QMessageBox::Cancel; });
        bool timerStoppedWhileOpen = false;
        // Looked at from within the box, because Cancel ends the run anyway: afterwards a timer
        // that had kept running behind the box could no longer be told from one that was stopped
        // in time.
        boxes.OnBox = [&](const MessageBoxLog::Box&) {
            timerStoppedWhileOpen = !Supporter->Calibrating() && !HasRunningTimer(Supporter.get());
        };
        Supporter->SetCalibrating(true);
        Supporter->TimerTick();

        // One begin and one entry per channel. With no channels there is nothing to clear the
        // flag, so the box appears after the begin alone.
        EXPECT_EQ(Log.size(), 1 + c.reads);
        ASSERT_EQ(boxes.Boxes.size(), 1u);
        const MessageBoxLog::Box& box = boxes.Boxes[0];
        EXPECT_EQ(box.Text, FailureText);
        EXPECT_EQ(box.Caption, QStringLiteral("Total A/D failure"));
        EXPECT_EQ(box.Flags, 0x50135u);
        EXPECT_EQ(box.Icon, QMessageBox::Warning);
        EXPECT_EQ(box.Buttons.size(), 2);
        EXPECT_TRUE(box.Buttons.contains(QMessageBox::Retry));
        EXPECT_TRUE(box.Buttons.contains(QMessageBox::Cancel));
        EXPECT_EQ(box.DefaultButton, QMessageBox::Cancel);
        EXPECT_TRUE(box.StaysOnTop);
        EXPECT_TRUE(timerStoppedWhileOpen);

        // Cancel ends the run and turns the display's button into a Start button.
        EXPECT_FALSE(Supporter->Calibrating());
        EXPECT_FALSE(HasRunningTimer(Supporter.get()));
        EXPECT_EQ(display.button->text(), QStringLiteral("Start"));
        StartClicks = 0;
        // A click on the renamed button has to arrive at the supporter's start event, not just
        // show a new caption.
        QTest::mouseClick(display.button, Qt::LeftButton);
        EXPECT_EQ(StartClicks, 1);
    }
}

TEST_F(CalibrationTest, RetryStartsTheNextTickAbout100msAfterTheBoxCloses)
{
    AssignReadings({});
    Supporter->setProperty("Channels", 1);
    int answered = 0;
    QElapsedTimer sinceRetry;
    MessageBoxLog boxes([&](const MessageBoxLog::Box&) {
        // The first box is answered with Retry and starts the clock; the second gets Cancel, so
        // the run ends and the log stays at two ticks.
        if (++answered == 1) {
            sinceRetry.start();
            return QMessageBox::Retry;
        }
        return QMessageBox::Cancel;
    });
    Supporter->SetCalibrating(true);
    Supporter->TimerTick();
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_TRUE(Supporter->Calibrating());
    EXPECT_TRUE(HasRunningTimer(Supporter.get()));

    ASSERT_TRUE(WaitUntil([&] { return boxes.Boxes.size() == 2; }, 3000));
    // Only a lower limit, with 10 ms of slack on the 100 ms. The time also includes the second
    // tick and its box, so an upper limit would depend on the machine.
    EXPECT_GE(sinceRetry.elapsed(), 90);
    EXPECT_EQ(Log, QStringList({"begin", "read 0", "begin", "read 0"}));
    EXPECT_FALSE(Supporter->Calibrating());
    EXPECT_FALSE(HasRunningTimer(Supporter.get()));
}

TEST_F(CalibrationTest, WithoutOnGetCalibStringTheRunStopsWithAnErrorBox)
{
    Display display;
    Supporter->AddChannelDisplay(display.lines, display.button, display.hint);
    bool stoppedWhileOpen = false;
    MessageBoxLog boxes;
    boxes.OnBox = [&](const MessageBoxLog::Box&) {
        stoppedWhileOpen = !Supporter->Calibrating() && !HasRunningTimer(Supporter.get());
    };
    Supporter->SetCalibrating(true);
    Supporter->TimerTick();

    // The begin event still comes before the missing handler is noticed, and no channel is read.
    EXPECT_EQ(Log, QStringList({"begin"}));
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    const MessageBoxLog::Box& box = boxes.Boxes[0];
    EXPECT_EQ(box.Text,
              QStringLiteral("Error: calibration begun, but OnGetCalibString isn't assigned."));
    EXPECT_EQ(box.Caption, QStringLiteral("OnGetCalibString Not Assigned"));
    EXPECT_EQ(box.Flags, 0x50030u);
    EXPECT_EQ(box.Buttons, QList<QMessageBox::StandardButton>({QMessageBox::Ok}));
    EXPECT_EQ(box.Icon, QMessageBox::Warning);
    EXPECT_TRUE(box.StaysOnTop);
    EXPECT_TRUE(stoppedWhileOpen);
    // The run stops before the step that hides the hint, unlike a tick that has its readings.
    EXPECT_FALSE(display.hint->isHidden());
    EXPECT_EQ(display.button->text(), QStringLiteral("Start"));
    EXPECT_FALSE(Supporter->Calibrating());
}

TEST_F(CalibrationTest, WithoutChangeButtonsStoppingLeavesTheButtonsAlone)
{
    Display display;
    int stopClicks = 0;
    // Set before the display is handed over, so that a handler replaced on stopping would show as
    // a click counted in StartClicks instead.
    display.button->SetOnClick(TNotifyEvent([&](QObject*) { ++stopClicks; }));
    Supporter->AddChannelDisplay(display.lines, display.button, display.hint);
    Supporter->setProperty("ChangeButtons", false);
    Supporter->setProperty("Channels", 2);
    AssignReadings({});
    MessageBoxLog boxes([](const MessageBoxLog::Box&) { return QMessageBox::Cancel; });
    Supporter->SetCalibrating(true);
    Supporter->TimerTick();

    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_FALSE(Supporter->Calibrating());
    EXPECT_EQ(display.button->text(), QStringLiteral("Stop"));
    QTest::mouseClick(display.button, Qt::LeftButton);
    EXPECT_EQ(stopClicks, 1);
    EXPECT_EQ(StartClicks, 0);
}

TEST_F(CalibrationTest, WithoutChannelDisplaysTheRunStillCallsTheEvents)
{
    Supporter->setProperty("Channels", 2);
    AssignReadings({});
    MessageBoxLog boxes([](const MessageBoxLog::Box&) { return QMessageBox::Cancel; });
    Supporter->SetCalibrating(true);
    Supporter->TimerTick();
    EXPECT_EQ(Log, QStringList({"begin", "read 0", "read 1"}));
    EXPECT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_FALSE(Supporter->Calibrating());
}

TEST_F(CalibrationTest, DestroyedPartsOfADisplayArePassedOver)
{
    Display first, second;
    Supporter->AddChannelDisplay(first.lines, first.button, first.hint);
    Supporter->AddChannelDisplay(second.lines, second.button, second.hint);
    // The two displays lose opposite parts. What is left of each must still be served, so a
    // display with one part missing may not be skipped as a whole.
    delete first.lines;
    delete second.button;
    delete second.hint;
    Supporter->setProperty("Channels", 2);
    AssignReadings({});
    MessageBoxLog boxes([](const MessageBoxLog::Box&) { return QMessageBox::Cancel; });
    Supporter->SetCalibrating(true);
    Supporter->TimerTick();

    EXPECT_TRUE(first.hint->isHidden());
    EXPECT_EQ(second.lines->toPlainText(), QStringLiteral("Channel 0\tv0\nChannel 1\tv1"));
    EXPECT_EQ(first.button->text(), QStringLiteral("Start"));
    EXPECT_FALSE(Supporter->Calibrating());
}

// Here the ticks come from the timer alone, so the exception is thrown inside event processing and
// not into the test body. A second box proves that the timer outlived the first exception. The box
// text ends in a full stop that the thrown message lacks.
TEST_F(CalibrationTest, AnExceptionInATickReachesTheReportAndTheTimerKeepsRunning)
{
    int reads = 0;
    Supporter->SetOnGetCalibString(TCalibEvent([&](QObject*, uchar, bool&) -> QString {
        ++reads;
        throw Exception(QStringLiteral("The card stopped answering"));
    }));
    MessageBoxLog boxes;
    Supporter->SetCalibrating(true);
    ASSERT_TRUE(WaitUntil([&] { return boxes.Boxes.size() >= 2; }, 3000));
    EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("The card stopped answering."));
    EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_GE(reads, 2);
    EXPECT_TRUE(Supporter->Calibrating());
    EXPECT_TRUE(HasRunningTimer(Supporter.get()));
}

} // namespace
