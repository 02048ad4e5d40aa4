// The application object: the idle slot and the standard exception report.

#include "Errors.h"
#include "MessageBox.h"
#include "TApplication.h"
#include "TestSupport.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The 5 ms timer keeps waking the event loop long after the handler has emptied the slot, so a
// slot still called after being cleared would push the count past one.
TEST(Application, AnIdleHandlerThatClearsItselfRunsExactlyOnce)
{
    TApplication* app = TApplication::Instance();
    int calls = 0;
    app->SetOnIdle([&](QObject* sender, bool& done) {
        EXPECT_EQ(sender, app);
        // The flag arrives already true; a handler that has finished need not set it.
        EXPECT_TRUE(done);
        ++calls;
        // Clearing comes last, so the handler touches none of its captures once the slot is
        // emptied.
        app->SetOnIdle(nullptr);
    });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    // The wait is on ticks, not on calls: waiting for the first call would end before a second one
    // could show itself.
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 5; }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(app->HasOnIdle());
}

TEST(Application, AnIdleHandlerRunsEachTimeTheQueueRunsEmpty)
{
    TApplication* app = TApplication::Instance();
    int calls = 0;
    app->SetOnIdle([&](QObject*, bool&) { ++calls; });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(5);
    EXPECT_TRUE(WaitUntil([&] { return ticks >= 3 && calls >= 3; }));
    // The handler holds references to this test's locals, while the application object outlives
    // the test, so the slot must be emptied before returning.
    app->SetOnIdle(nullptr);
}

class Thrower : public QObject {
public:
    int events = 0;

protected:
    void timerEvent(QTimerEvent*) override
    {
        // The event is counted before the throw, so only event 1 throws; events 2 and 3 can arrive
        // only if the loop and the timer survived it.
        if (++events == 1) throw Exception(QStringLiteral("Something went wrong"));
    }
};

TEST(Application, AnExceptionLeavingAHandlerReachesTheReportAndTheProgramGoesOn)
{
    QStringList reports;
    unsigned reportFlags = 0;
    SetMessageBoxResponder([&](QMessageBox& box, unsigned flags) {
        reports << box.text();
        reportFlags = flags;
        box.button(QMessageBox::Ok)->click();
    });
    Thrower thrower;
    const int id = thrower.startTimer(5);
    EXPECT_TRUE(WaitUntil([&] { return thrower.events >= 3; }));
    thrower.killTimer(id);
    // The responder refers to locals and must go before the ASSERT below, which leaves the test at
    // once when it fails.
    SetMessageBoxResponder(nullptr);
    ASSERT_EQ(reports.size(), 1);
    // The report closes the message with a full stop that the exception's text lacks.
    EXPECT_EQ(reports[0], QStringLiteral("Something went wrong."));
    // The mask keeps just the icon digit, so button and default-button flags do not matter here.
    EXPECT_EQ(reportFlags & 0xF0u, unsigned(MB_ICONERROR));
}

TEST(Application, MessageBoxesAreMadeFromTheirFlags)
{
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool onTop = false;
    QString caption;
    SetMessageBoxResponder([&](QMessageBox& box, unsigned) {
        buttons = box.standardButtons();
        defaultButton = box.standardButton(box.defaultButton());
        icon = box.icon();
        onTop = box.windowFlags() & Qt::WindowStaysOnTopHint;
        caption = box.windowTitle();
        box.button(QMessageBox::Retry)->click();
    });
    // By the Win32 flag values, 0x5 is Retry and Cancel, 0x30 the warning icon, 0x100 makes the
    // second button the default, and 0x40000 within 0x50000 keeps the box on top.
    const int answer =
        ApplicationMessageBox(QStringLiteral("text"), QStringLiteral("Caption"), 0x50135);
    SetMessageBoxResponder(nullptr);
    EXPECT_EQ(answer, IDRETRY);
    EXPECT_EQ(buttons, QMessageBox::Retry | QMessageBox::Cancel);
    EXPECT_EQ(defaultButton, QMessageBox::Cancel);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(caption, QStringLiteral("Caption"));

    // This responder clicks nothing. An unanswered box yields Cancel where it has that button, and
    // OK where OK is its sole button.
    SetMessageBoxResponder([](QMessageBox&, unsigned) {});
    EXPECT_EQ(ApplicationMessageBox(QStringLiteral("t"), QStringLiteral("c"), MB_RETRYCANCEL),
              IDCANCEL);
    EXPECT_EQ(ApplicationMessageBox(QStringLiteral("t"), QStringLiteral("c"), MB_OK), IDOK);
    SetMessageBoxResponder(nullptr);
}

} // namespace
