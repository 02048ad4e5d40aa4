/*
 * Takes the setup supporter of a small test program through its start-up. Nothing exists until the
 * application's first idle, which builds the title label and the help and support windows and
 * starts a timer that opens the help window once. The tests reach that idle through the real event
 * loop or by RunFirstIdle, then wait with WaitUntil for what the timer does. Properties that shape
 * the texts have to be set before the idle, since the built texts are not made again. A subclass
 * that refuses timers covers the failing start.
 */
#include "Errors.h"
#include "FontMap.h"
#include "SupporterTestKit.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TTechForm.h"
#include "TestSupport.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A supporter on a system that has no timer to give.
class TimerlessSupporter : public TSetupSupporter {
public:
    // Switched on in the middle of a test, so that the same supporter first fails to get a timer
    // and later gets one.
    bool TimersAvailable = false;

protected:
    // Returns 0 for "no timer", as QObject::startTimer() does when it cannot start one.
    int StartTimer(int intervalMs) override
    {
        return TimersAvailable ? TSetupSupporter::StartTimer(intervalMs) : 0;
    }
};

// Call it after the first idle: HelpForm() is null before that, and the cast checks nothing.
QString HelpText(TSetupSupporter* supporter)
{
    return static_cast<THelpForm*>(supporter->HelpForm())->HelpRich->toPlainText();
}

QString SupportText(TSetupSupporter* supporter)
{
    return static_cast<TTechForm*>(supporter->TechForm())->TechMemo->toPlainText();
}

TEST(SetupSupporter, NothingIsBuiltAndNoTimerRunsBeforeTheFirstIdle)
{
    TestBoardProgram program;
    EXPECT_EQ(program.SetSup->HelpForm(), nullptr);
    EXPECT_EQ(program.SetSup->TechForm(), nullptr);
    EXPECT_EQ(program.SetSup->HeaderLabel(), nullptr);
    EXPECT_FALSE(program.SetSup->HelpPending());
    EXPECT_FALSE(HasRunningTimer(program.SetSup));
    // The values a supporter in a fresh test program starts with; tests that expect "Series" in
    // the title without setting bSeries rely on them.
    EXPECT_EQ(program.SetSup->property("Channels").toInt(), 8);
    EXPECT_TRUE(program.SetSup->property("ChangeButtons").toBool());
    EXPECT_TRUE(program.SetSup->property("bSeries").toBool());
}

TEST(SetupSupporter, TheFirstIdleOfTheEventLoopBuildsOnceAndUnhooksItself)
{
    TestBoardProgram program;
    TSetupSupporter* supporter = program.SetSup;
    int idleCalls = 0;
    // Counts the call and passes it on. AppIdle has to clear the application's idle hook even
    // though the handler sitting there is this wrapper.
    TApplication::Instance()->SetOnIdle([&](QObject* sender, bool& done) {
        ++idleCalls;
        EXPECT_EQ(sender, TApplication::Instance());
        supporter->AppIdle(sender, done);
    });
    // A running timer makes the queue run empty again between its ticks: after a few of
    // them the loop has gone idle many times, and the handler must have run only once.
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    ASSERT_TRUE(WaitUntil([&] { return supporter->HelpForm() && ticks >= 10; }));
    timer.stop();

    EXPECT_EQ(idleCalls, 1);
    EXPECT_FALSE(TApplication::Instance()->HasOnIdle());
    ASSERT_NE(supporter->HelpForm(), nullptr);
    // Counting the children shows a second build, which the supporter's own pointers would hide.
    EXPECT_EQ(program.Main->findChildren<THelpForm*>().size(), 1);
    EXPECT_EQ(program.Main->findChildren<TTechForm*>().size(), 1);
    EXPECT_EQ(program.Main->Client()->findChildren<TLabel*>(QStringLiteral("HeaderLabel")).size(),
              1);
    EXPECT_EQ(supporter->HelpForm()->objectName(), QStringLiteral("HelpForm"));
    EXPECT_EQ(supporter->TechForm()->objectName(), QStringLiteral("TechForm"));
    // The main form is the parent of the window, not the supporter, so the window can outlive the
    // supporter.
    EXPECT_EQ(supporter->HelpForm()->parent(), program.Main.get());
    EXPECT_EQ(supporter->PCIForm(), nullptr);
}

TEST(SetupSupporter, TitleAndTextsUseTheChosenCardName)
{
    struct Case {
        bool useCardNameB, bSeries;
        const char* title;
        const char* helpTitleLine;
    } cases[] = {
        {false, true, "USB-ZQ12-08 Series Setup Program", "ORVEL USB-ZQ12-08 Series Setup Program"},
        {false, false, "USB-ZQ12-08 Setup Program", "ORVEL USB-ZQ12-08 Setup Program"},
        {true, true, "USB-ZQ12-08B Series Setup Program",
         "ORVEL USB-ZQ12-08B Series Setup Program"},
        {true, false, "USB-ZQ12-08B Setup Program", "ORVEL USB-ZQ12-08B Setup Program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case needs a new program, because the title is fixed at the first idle.
        TestBoardProgram program;
        // UseCardNameB chooses the name that ends in B, and bSeries adds the word "Series". The
        // help text puts the company name in front; the title does not.
        program.SetSup->setProperty("UseCardNameB", c.useCardNameB);
        program.SetSup->setProperty("bSeries", c.bSeries);
        program.RunFirstIdle();
        ASSERT_NE(program.SetSup->HeaderLabel(), nullptr);
        EXPECT_EQ(program.SetSup->HeaderLabel()->text(), QLatin1String(c.title));
        EXPECT_TRUE(HelpText(program.SetSup).startsWith(QLatin1String(c.helpTitleLine)));
    }
}

TEST(SetupSupporter, TitleLabelIsAFullWidthBlackArialBandAtTheTop)
{
    TestBoardProgram program;
    program.RunFirstIdle();
    TLabel* label = program.SetSup->HeaderLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->objectName(), QStringLiteral("HeaderLabel"));
    EXPECT_EQ(label->parentWidget(), program.Main->Client());
    EXPECT_TRUE(label->isVisible());
    // The expected family goes through the font map too, as Arial itself is replaced by a
    // substitute.
    EXPECT_EQ(label->font().family(), MapFontFamily(QStringLiteral("Arial")));
    EXPECT_EQ(label->font().pointSize(), 18);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(label->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(label->width(), 900);
    // The band is exactly one line of its own font high.
    EXPECT_EQ(label->height(), QFontMetrics(label->font()).height());

    // The label has to follow a later change of the client area, not just take its width at the
    // build.
    program.Main->SetClientSize(1100, 700);
    EXPECT_EQ(label->width(), 1100);
    EXPECT_EQ(label->y(), 0);
}

TEST(SetupSupporter, HelpWindowOpensByItselfOnceAbout100msAfterTheBuildThenTheTimerStops)
{
    TestBoardProgram program;
    program.RunFirstIdle();
    QElapsedTimer sinceBuild;
    // Started after the build, so a little of the timer's interval has already passed; the lower
    // bound of 90 ms below leaves room for that, and the upper one for a busy machine.
    sinceBuild.start();
    TForm* help = program.SetSup->HelpForm();
    ASSERT_NE(help, nullptr);
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(program.SetSup->HelpPending());
    EXPECT_TRUE(HasRunningTimer(program.SetSup));

    ASSERT_TRUE(WaitUntil([&] { return help->isVisible(); }, 3000));
    EXPECT_GE(sinceBuild.elapsed(), 90);
    EXPECT_LT(sinceBuild.elapsed(), 1500);
    EXPECT_FALSE(program.SetSup->HelpPending());
    EXPECT_FALSE(program.SetSup->TimerRunning());
    EXPECT_FALSE(HasRunningTimer(program.SetSup));

    // Closed by the user, it is not opened again.
    static_cast<THelpForm*>(help)->CloseButton->click();
    EXPECT_FALSE(help->isVisible());
    // Three times the interval: a timer still running would have opened the window again by then.
    EXPECT_FALSE(WaitUntil([&] { return help->isVisible(); }, 300));
}

TEST(SetupSupporter, DestroyingTheSupporterBeforeItsFirstTickOpensNoHelpWindow)
{
    TestBoardProgram program;
    program.RunFirstIdle();
    // A QPointer turns null if the window is deleted. The check after the delete proves that the
    // window is still there, so the wait looks at a live object.
    QPointer<TForm> help = program.SetSup->HelpForm();
    delete program.SetSup;
    ASSERT_FALSE(help.isNull());
    EXPECT_FALSE(WaitUntil([&] { return help->isVisible(); }, 300));
}

TEST(SetupSupporter, SettingOnBeginCalibAfterTheStartUpHelpStartsNoTimer)
{
    TestBoardProgram program;
    program.RunFirstIdle();
    // The start-up help has to be over first, since until then a timer runs for it anyway.
    ASSERT_TRUE(WaitUntil([&] { return !program.SetSup->HelpPending(); }, 3000));
    int calls = 0;
    program.SetSup->SetOnBeginCalib(TNotifyEvent([&](QObject*) { ++calls; }));
    EXPECT_FALSE(HasRunningTimer(program.SetSup));
    // Storing the handler must neither start the timer nor raise the event.
    EXPECT_FALSE(WaitUntil([&] { return calls > 0; }, 250));
}

TEST(SetupSupporter, PropertiesChangedAfterTheBuildChangeNoBuiltText)
{
    TestBoardProgram program;
    program.RunFirstIdle();
    // Copies of the built texts, taken before any property changes.
    const QString title = program.SetSup->HeaderLabel()->text();
    const QString help = HelpText(program.SetSup);
    const QString support = SupportText(program.SetSup);

    program.SetSup->setProperty("CompanyName", QStringLiteral("Other"));
    program.SetSup->setProperty("CardNameA", QStringLiteral("Other card"));
    program.SetSup->setProperty("CallHow", QStringLiteral("never"));
    program.SetSup->setProperty("bSeries", false);
    // Goes on until the help window has opened, so a text made anew at that moment would be
    // noticed too.
    ASSERT_TRUE(WaitUntil([&] { return program.SetSup->HelpForm()->isVisible(); }, 3000));

    EXPECT_EQ(program.SetSup->HeaderLabel()->text(), title);
    EXPECT_EQ(HelpText(program.SetSup), help);
    EXPECT_EQ(SupportText(program.SetSup), support);
}

TEST(SetupSupporter, ATimerThatCannotStartReachesTheReportAndLeavesTheHelpPending)
{
    auto* supporter = new TimerlessSupporter;
    TestBoardProgram program(QStringLiteral("&File"), supporter);
    MessageBoxLog boxes;
    program.RunFirstIdle();

    // The failure inside the idle handler ends in exactly one message box. Fatal, because the
    // first box is read next.
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Text, QStringLiteral("Not enough timers available."));
    EXPECT_EQ(boxes.Boxes[0].Icon, QMessageBox::Critical);
    EXPECT_TRUE(supporter->HelpPending());
    EXPECT_FALSE(HasRunningTimer(supporter));
    // The title is there, so the failed timer did not cut the build short.
    EXPECT_EQ(supporter->HeaderLabel()->text(), QStringLiteral("USB-ZQ12-08 Series Setup Program"));
    // The hook is removed in spite of the failure; otherwise the next idle would run the build
    // again.
    EXPECT_FALSE(TApplication::Instance()->HasOnIdle());
    EXPECT_FALSE(WaitUntil([&] { return supporter->HelpForm()->isVisible(); }, 250));

    // A later timer that can be had shows the pending help window.
    supporter->TimersAvailable = true;
    // Asks for the timer again. The help is still pending, so this time it is started, and it
    // stops once the window is open.
    supporter->UpdateTimer();
    EXPECT_TRUE(WaitUntil([&] { return supporter->HelpForm()->isVisible(); }, 3000));
    EXPECT_FALSE(HasRunningTimer(supporter));
}

TEST(SetupSupporter, CloseWindowClickHidesTheSendersWindowAndRefusesNonControls)
{
    TestBoardProgram program;
    program.RunFirstIdle();
    auto* tech = static_cast<TTechForm*>(program.SetSup->TechForm());
    // The support window does not open by itself, so it is shown here to have something to close.
    tech->show();
    ASSERT_TRUE(tech->isVisible());
    // A real click, so the path from the button's signal to the supporter is covered and not just
    // the method.
    QTest::mouseClick(tech->CloseButton, Qt::LeftButton);
    EXPECT_FALSE(tech->isVisible());

    QObject notAControl;
    // The handler finds the window through its sender, which therefore has to be a control. A
    // plain object and a null sender both end in the cast error.
    EXPECT_THROW(program.SetSup->CloseWindowClick(&notAControl), EInvalidCast);
    EXPECT_THROW(program.SetSup->CloseWindowClick(nullptr), EInvalidCast);
}

} // namespace
