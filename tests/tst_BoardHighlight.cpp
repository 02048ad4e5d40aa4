// The highlight circles on a test board: hovering, holding, pinning, closing, linked
// circles, popups and the menus of the kinds, driven through real pointer events.

#include "BoardFixture.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TRadioPanel.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Every window a test makes is gone when it ends: a popup left behind would be found
// by the duplicate check of a later test's circle of the same caption.
class NoWindowOutlivesTheTest : public ::testing::Test {
protected:
    // The list is taken afresh for each test, so windows that exist for the whole run, or were
    // left by an earlier test, are not blamed on this one.
    void SetUp() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            windowsBefore << w;
    }
    // Compares what is left with the list from SetUp. Leftovers are reported but not deleted; the
    // failure is non-fatal, so one run names all of them.
    void TearDown() override
    {
        // Windows handed to deleteLater go only once the deferred deletes are run.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // A remembered window that was destroyed during the test reads as null here and
            // matches no live window. A new window that happens to get the same address is
            // therefore still found to be new.
            const bool before = std::any_of(windowsBefore.begin(), windowsBefore.end(),
                                            [w](const QPointer<QWidget>& b) { return b == w; });
            EXPECT_TRUE(before) << "a window outlived the test: " << w->metaObject()->className()
                                << " '" << w->objectName().toStdString() << "' '"
                                << w->windowTitle().toStdString() << "'";
        }
    }

private:
    // Guarded pointers rather than raw ones: an entry turns null when its window is destroyed,
    // which the comparison in TearDown relies on.
    QList<QPointer<QWidget>> windowsBefore;
};

// Gives a test a loaded board whose circles are ready and a pointer that rests on none of them.
// Tests then drive a circle with the pointer, its menu item or a popup button, and read the
// outcome from the circle, the popup and the menu. The window check of the base class is wrapped
// around all of this, so popups made by the circles must be gone along with the form.
class BoardHighlightTest : public NoWindowOutlivesTheTest {
protected:
    // The base class comes first, so that the form and its popups count as new windows and have to
    // be gone at the end. The pointer is moved off before the form appears, since a circle showing
    // up under it could be entered before the test begins.
    void SetUp() override
    {
        NoWindowOutlivesTheTest::SetUp();
        MovePointerAway();
        form = LoadTestBoard();
        // The menu items of the circles are made in first-paint order, so a test that looks one up
        // needs the painting done. A fatal failure here makes GoogleTest skip the test body, while
        // TearDown still runs.
        ASSERT_TRUE(WaitForCircles(form.get()));
        board = form->findChild<TBoardImage*>(QStringLiteral("BoardImage1"));
    }
    // The reverse of SetUp: the form has to be destroyed before the base class looks for
    // leftovers, or the form itself would be reported as one.
    void TearDown() override
    {
        form.reset();
        MovePointerAway();
        NoWindowOutlivesTheTest::TearDown();
    }

    // Looks a circle up by its object name on the form and gives null for an unknown name. The
    // tests use the result directly, so the names have to match those of the test board.
    TBoardHighlight* Circle(const char* name) const
    {
        return form->findChild<TBoardHighlight*>(QLatin1String(name));
    }

    // Brings the pointer onto a circle and requires that it lights up; a popup window is not
    // required, because a linked circle or one stopped by the duplicate check has none. A fatal
    // failure leaves only this helper, and the calling test goes on.
    void Hover(TBoardHighlight* circle)
    {
        MovePointerTo(circle);
        ASSERT_TRUE(circle->IsOpen());
    }

    // False both for a circle that has made no window and for one whose window is hidden. For
    // linked circles, ask the one that made the window: the other gives false even while the
    // shared popup is on the screen.
    static bool Shown(TBoardHighlight* c)
    {
        return c->PopupWindow() && c->PopupWindow()->isVisible();
    }

    // Owns the form and with it the board and circles, so pointers to them taken in a test end
    // with the reset in TearDown.
    std::unique_ptr<TForm> form;
    // Not owned: found inside the form in SetUp and valid only as long as the form is.
    TBoardImage* board = nullptr;
};

// Checks where a popup opens and how large it is when its circle has a panel. The panel's designed
// position is carried along by the distance the board image was moved when it was centred.
TEST_F(BoardHighlightTest, HoverOpensThePopupWherePanelLiesMovedWithTheBoardImage)
{
    TBoardHighlight* circle = Circle("CalPot");
    Hover(circle);
    TPopupForm* popup = circle->PopupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->Caption(), QStringLiteral("Calibrate Offset"));
    EXPECT_EQ(popup->Tag(), 2);
    auto* memo = popup->findChild<QPlainTextEdit*>(QStringLiteral("StatusMemo"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("Turn the offset potentiometer."));
    // The panel lay at (-100, 50); the board image has moved from (150, 98) to its
    // centred place, and the popup moves with it (clamped to the screen's left edge).
    const int expectedLeft = qMax(0, -100 + board->x() - board->DesignLeft());
    // The vertical shift works like the horizontal one: with the board at y 120 instead of its
    // designed 98, the popup's top would be 50 + 120 - 98 = 72.
    const int expectedTop = 50 + board->y() - board->DesignTop();
    EXPECT_EQ(popup->Left(), expectedLeft);
    EXPECT_EQ(popup->Top(), expectedTop);
    // 150 x 9 panel, memo 58: client 150 x 118 before the 194 minimum of the frame.
    EXPECT_EQ(popup->Width(), 194);
    // Panel height, memo height and 51 for the rest: a gap of 1 under the panel, 6 between memo
    // and buttons, 25 for the buttons and 19 for the status bar.
    EXPECT_EQ(popup->ClientHeight(), 9 + 58 + 51);
    // The opening width is also the smallest width, so the window can be made wider but not
    // narrower than it opened.
    EXPECT_EQ(popup->minimumWidth(), popup->width());
}

// Measures the controls at the opening size, then enlarges the client area and measures again; the
// difference shows which edges a control is tied to.
TEST_F(BoardHighlightTest, PopupControlsFollowTheirAnchorsWhenTheWindowGrows)
{
    TBoardHighlight* circle = Circle("JumperA");
    Hover(circle);
    TPopupForm* popup = circle->PopupWindow();
    // The opening size is kept for the whole test, and the expectations after the resize are
    // written as offsets from it. Here it is 200 x 149.
    const int cw = popup->ClientWidth(), ch = popup->ClientHeight();
    EXPECT_EQ(cw, 200);
    EXPECT_EQ(ch, 40 + 58 + 51);
    auto* previous = popup->findChild<TButton*>(QStringLiteral("PreviousButton"));
    auto* next = popup->findChild<TButton*>(QStringLiteral("NextButton"));
    auto* done = popup->findChild<TButton*>(QStringLiteral("DoneButton"));
    auto* memo = popup->findChild<QPlainTextEdit*>(QStringLiteral("StatusMemo"));
    auto* status = popup->findChild<QStatusBar*>(QStringLiteral("PopupStatus"));
    // With a client height of 149 the button row starts at 105 and ends at 130, which is where the
    // 19 pixel status bar begins. Across the width of 200, Previous starts at 6, Next at 71 and
    // Done at 136, which leaves a margin of 6 on the right too.
    EXPECT_EQ(previous->geometry(), QRect(6, ch - 44, 58, 25));
    EXPECT_EQ(next->geometry(), QRect((cw - 58) / 2, ch - 44, 58, 25));
    EXPECT_EQ(done->geometry(), QRect(cw - 64, ch - 44, 58, 25));
    EXPECT_EQ(memo->geometry(), QRect(6, ch - 44 - 6 - 58, cw - 12, 58));
    EXPECT_EQ(status->geometry(), QRect(0, ch - 19, cw, 19));

    // Previous moves down only. Next stays centred and goes from 71 to 121, half of the added 100.
    // Done takes the full 100 and goes from 136 to 236. The memo keeps its top left corner at (6,
    // 41) and grows from 188 x 58 to 288 x 98.
    popup->SetClientSize(cw + 100, ch + 40);
    EXPECT_EQ(previous->geometry(), QRect(6, ch + 40 - 44, 58, 25));
    EXPECT_EQ(next->x(), (cw - 58) / 2 + 50);
    EXPECT_EQ(done->geometry(), QRect(cw + 100 - 64, ch + 40 - 44, 58, 25));
    EXPECT_EQ(memo->geometry(), QRect(6, ch - 44 - 6 - 58, cw + 100 - 12, 58 + 40));
    EXPECT_EQ(status->geometry(), QRect(0, ch + 40 - 19, cw + 100, 19));
}

TEST_F(BoardHighlightTest, LeavingToTheOutsideClosesAHoveredPopup)
{
    TBoardHighlight* circle = Circle("CalPot");
    Hover(circle);
    // This spot on the board is used throughout as the outside: it lies on no circle that the
    // tests open and not on their popups, so going there counts as leaving.
    MovePointerTo(board, QPoint(390, 100));
    EXPECT_FALSE(Shown(circle));
    EXPECT_FALSE(circle->IsOpen());
    EXPECT_FALSE(MenuItem(form.get(), "&Calibration", "&Calibrate Offset")->isChecked());
}

// Follows a popup from hovered to held and back to closed. The circle counts as pinned while held,
// and only the popup's close-on-leave flag tells this state from a real pin.
TEST_F(BoardHighlightTest, MovingIntoThePopupHoldsItUntilThePointerLeavesIt)
{
    TBoardHighlight* circle = Circle("JumperA");
    Hover(circle);
    TPopupForm* popup = circle->PopupWindow();
    ASSERT_NE(popup, nullptr);
    MovePointerTo(popup->Client(), QPoint(20, 20));
    EXPECT_TRUE(Shown(circle));
    EXPECT_TRUE(circle->IsPinned());
    EXPECT_TRUE(popup->CloseOnLeave());
    EXPECT_TRUE(MenuItem(form.get(), "&Settings", "Jumper &A")->isChecked());

    // Moving between the popup's own controls keeps it.
    MovePointerTo(popup->findChild<TButton*>(QStringLiteral("DoneButton")));
    // Going onto a child control makes the client area lose the pointer although it is still
    // inside the window, and this must not count as leaving the popup.
    EXPECT_TRUE(Shown(circle));

    MovePointerAway();
    EXPECT_FALSE(Shown(circle));
    EXPECT_FALSE(circle->IsOpen());
    EXPECT_FALSE(Circle("JumperA2")->IsOpen());
    // The flag has to be cleared on closing; were it to stay set, a popup pinned later would still
    // close when the pointer left it.
    EXPECT_FALSE(popup->CloseOnLeave());
    EXPECT_FALSE(MenuItem(form.get(), "&Settings", "Jumper &A")->isChecked());
}

TEST_F(BoardHighlightTest, AHeldPopupLeftThroughItsFrameClosesOnceThePointerIsOutside)
{
    TBoardHighlight* circle = Circle("JumperA");
    Hover(circle);
    TPopupForm* popup = circle->PopupWindow();
    MovePointerTo(popup->Client(), QPoint(20, 20));
    ASSERT_TRUE(popup->CloseOnLeave());
    // Onto the frame: outside the client area, inside the window.
    MovePointer(QPoint(popup->Left() + 1, popup->Top() + 1));
    EXPECT_TRUE(Shown(circle));
    MovePointerAway();
    // Waits instead of checking at once, because the pointer went out by way of the frame and the
    // closing need not come with the move itself.
    EXPECT_TRUE(WaitUntil([&] { return !Shown(circle); }, 2000));
    EXPECT_FALSE(circle->IsOpen());
}

TEST_F(BoardHighlightTest, AHeldPopupEnteredOnlyOverItsFrameClosesOnceThePointerIsOutside)
{
    TBoardHighlight* circle = Circle("JumperA");
    Hover(circle);
    TPopupForm* popup = circle->PopupWindow();
    // Straight from the circle onto the caption bar: the window itself hears no
    // enter and no leave, only the circle its leave.
    const QPoint onCaption(popup->Left() + popup->Width() / 2, popup->Top() + 1);
    // In Qt the geometry of a window leaves its frame out, so a point inside the outer bounds but
    // not in the geometry lies on the frame. Without this check the test could pass by entering
    // the client area, which is the other case.
    ASSERT_FALSE(popup->geometry().contains(onCaption));
    MovePointer(onCaption);
    EXPECT_TRUE(Shown(circle));
    // The circle's own leave has to set the hold here, as the popup gets no enter event that could
    // do it.
    EXPECT_TRUE(popup->CloseOnLeave());
    EXPECT_TRUE(MenuItem(form.get(), "&Settings", "Jumper &A")->isChecked());

    MovePointerTo(form->Client(), QPoint(5, 5));
    EXPECT_TRUE(WaitUntil([&] { return !Shown(circle); }, 2000));
    EXPECT_FALSE(circle->IsOpen());
    EXPECT_FALSE(Circle("JumperA2")->IsOpen());
    EXPECT_FALSE(MenuItem(form.get(), "&Settings", "Jumper &A")->isChecked());
}

// A circle can be lit without having a window. It must still go back to rest by the usual way, and
// a menu command that cannot open anything must not leave a check mark behind.
TEST_F(BoardHighlightTest, ACircleStoppedByTheDuplicateCheckReturnsToRestWhenThePointerLeaves)
{
    // The main window's caption and tag match the options circle's popup: no
    // window is made for it.
    form->SetCaption(QStringLiteral("Bare Feature"));
    TBoardHighlight* bare = Circle("Bare");
    Hover(bare);
    EXPECT_EQ(bare->PopupWindow(), nullptr);
    MovePointerTo(board, QPoint(390, 100));
    EXPECT_FALSE(bare->IsOpen());

    TMenuItem* item = MenuItem(form.get(), "&Options", "&Bare Feature");
    // The same check stops the menu's way of opening, so the circle must not end up pinned with no
    // window that could be closed to release it.
    item->trigger();
    EXPECT_FALSE(bare->IsOpen());
    EXPECT_FALSE(item->isChecked());
}

TEST_F(BoardHighlightTest, ALinkedCircleWithoutAWindowOfItsOwnStaysLitWhileTheSharedPopupIsHeld)
{
    TBoardHighlight* a = Circle("JumperA");
    TBoardHighlight* a2 = Circle("JumperA2");
    // Hovering this circle first makes it the owner of the shared window, which stays hidden but
    // alive after the pointer leaves. The other circle then has a window to find and makes none.
    Hover(a);
    MovePointerTo(board, QPoint(390, 100));
    ASSERT_NE(a->PopupWindow(), nullptr);
    ASSERT_FALSE(Shown(a));
    // Entering the other circle shows the window the first one made.
    Hover(a2);
    EXPECT_EQ(a2->PopupWindow(), nullptr);
    ASSERT_TRUE(Shown(a));
    // The pointer leaves a circle that owns no window and enters a popup that belongs to its
    // partner. Both must stay lit, so the hold has to reach the whole linked group.
    MovePointerTo(a->PopupWindow()->Client(), QPoint(20, 20));
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(a2->IsOpen());
    MovePointerAway();
    EXPECT_TRUE(WaitUntil([&] { return !Shown(a); }, 2000));
    EXPECT_FALSE(a2->IsOpen());
}

// The item is checkable only while its popup is pinned, so that a menu at rest shows no empty
// check box. Closing has to take back both the mark and the checkable state.
TEST_F(BoardHighlightTest, AKindMenuItemShowsNoBoxUntilItsPopupIsPinned)
{
    TMenuItem* item = MenuItem(form.get(), "&Calibration", "&Calibrate Offset");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isCheckable());
    ClickAt(Circle("CalPot"));
    EXPECT_TRUE(item->isCheckable());
    EXPECT_TRUE(item->isChecked());
    Circle("CalPot")->PopupWindow()->close();
    EXPECT_FALSE(item->isChecked());
    EXPECT_FALSE(item->isCheckable());
}

TEST_F(BoardHighlightTest, AClickPinsThePopupAndItStaysWhenThePointerLeaves)
{
    TBoardHighlight* circle = Circle("CalPot");
    ClickAt(circle);
    EXPECT_TRUE(circle->IsPinned());
    MovePointerAway();
    EXPECT_TRUE(Shown(circle));
    EXPECT_TRUE(circle->IsOpen());
    EXPECT_TRUE(MenuItem(form.get(), "&Calibration", "&Calibrate Offset")->isChecked());
    // Entering and leaving a pinned circle changes nothing.
    MovePointerTo(circle);
    MovePointerAway();
    EXPECT_TRUE(Shown(circle));
}

TEST_F(BoardHighlightTest, AClickOnACircleWhosePopupWasClosedUnderThePointerOpensItPinned)
{
    TBoardHighlight* circle = Circle("CalPot");
    ClickAt(circle);
    // The click has pinned the popup and checked the item, so triggering it closes the popup while
    // the pointer is still on the circle.
    MenuItem(form.get(), "&Calibration", "&Calibrate Offset")->trigger();
    MovePointerAway();
    ASSERT_FALSE(Shown(circle));
    // The click arrives with no entry before it, as when the pointer never moved.
    QTest::mouseClick(circle, Qt::LeftButton);
    EXPECT_TRUE(Shown(circle));
    EXPECT_TRUE(circle->IsPinned());
    EXPECT_TRUE(MenuItem(form.get(), "&Calibration", "&Calibrate Offset")->isChecked());
}

// Runs the same open, close and inspect round for five ways of closing. They must all clear the
// circle and the menu item alike, so a new way of closing belongs in this table.
TEST_F(BoardHighlightTest, EveryWayOfClosingAPinnedPopupClearsItsCheckMark)
{
    struct Case {
        const char* name;
        // Gets the popup and the main form, since some ways act on the window and one on the
        // form's menu.
        std::function<void(TPopupForm*, TForm*)> close;
        // The only calibration item is its own neighbour: Previous and Next close the
        // popup, then open it again pinned.
        bool opensAgain;
    };
    const Case cases[] = {
        {"Done",
         [](TPopupForm* p, TForm*) {
             ClickAt(p->findChild<TButton*>(QStringLiteral("DoneButton")));
         },
         false},
        {"close box", [](TPopupForm* p, TForm*) { p->close(); }, false},
        {"checked menu item",
         [](TPopupForm*, TForm* f) { MenuItem(f, "&Calibration", "&Calibrate Offset")->trigger(); },
         false},
        {"Previous",
         [](TPopupForm* p, TForm*) {
             ClickAt(p->findChild<TButton*>(QStringLiteral("PreviousButton")));
         },
         true},
        {"Next",
         [](TPopupForm* p, TForm*) {
             ClickAt(p->findChild<TButton*>(QStringLiteral("NextButton")));
         },
         true},
    };
    TBoardHighlight* circle = Circle("CalPot");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Triggering toggles, so this opens the popup only if the round before ended with it
        // closed. A row that left it open would make the next one start by closing it.
        MenuItem(form.get(), "&Calibration", "&Calibrate Offset")->trigger();
        ASSERT_TRUE(Shown(circle));
        ASSERT_TRUE(MenuItem(form.get(), "&Calibration", "&Calibrate Offset")->isChecked());
        c.close(circle->PopupWindow(), form.get());
        // Previous and Next end with the popup pinned again. It is closed by hand here, so that
        // the checks below and the start of the next round hold for these rows too.
        if (c.opensAgain) {
            EXPECT_TRUE(Shown(circle));
            EXPECT_TRUE(circle->IsPinned());
            circle->PopupWindow()->close();
        }
        EXPECT_FALSE(Shown(circle));
        EXPECT_FALSE(circle->IsOpen());
        EXPECT_FALSE(MenuItem(form.get(), "&Calibration", "&Calibrate Offset")->isChecked());
    }
}

// Each road of the popup life leads to its state, and everything that follows from the
// state is in step with it on the circle that made the popup and on its linked circle.
TEST_F(BoardHighlightTest, EveryRoadOfThePopupLifeKeepsWhatFollowsFromItInStep)
{
    using Life = TBoardHighlight::PopupLife;
    // This circle is entered first and therefore makes the window; the linked one has none during
    // the whole walk.
    TBoardHighlight* circle = Circle("JumperA");
    TBoardHighlight* linked = Circle("JumperA2");
    // Looks the item up anew on each call instead of keeping a pointer to it.
    const auto item = [&] { return MenuItem(form.get(), "&Settings", "Jumper &A"); };
    const auto outside = [&] { MovePointerTo(board, QPoint(390, 100)); };
    // The order of the rows matters, because each road starts in the state the one before it
    // reached. "Leave a pinned circle" needs the click before it, and the two menu rows are the
    // same trigger acting first on a checked and then on an unchecked item. Insert or move a row
    // only with its neighbours in mind.
    const struct {
        const char* road;
        std::function<void()> go;
        Life life;
    } roads[] = {
        {"enter", [&] { MovePointerTo(circle); }, Life::Hovered},
        {"leave to the outside", outside, Life::Closed},
        {"enter again", [&] { MovePointerTo(circle); }, Life::Hovered},
        {"leave into the popup",
         [&] { MovePointerTo(circle->PopupWindow()->Client(), QPoint(20, 20)); }, Life::Held},
        {"leave the popup",
         [&] {
             // Only waits for the closing; whether it came is judged by the common checks in the
             // loop, so the result of the wait is not used.
             outside();
             WaitUntil([&] { return !Shown(circle); }, 2000);
         },
         Life::Closed},
        {"click", [&] { ClickAt(circle); }, Life::Pinned},
        {"leave a pinned circle", outside, Life::Pinned},
        {"enter a pinned circle", [&] { MovePointerTo(circle); }, Life::Pinned},
        {"checked menu item", [&] { item()->trigger(); }, Life::Closed},
        {"unchecked menu item", [&] { item()->trigger(); }, Life::Pinned},
        {"close box", [&] { circle->PopupWindow()->close(); }, Life::Closed},
        {"the linked circle's click", [&] { ClickAt(linked); }, Life::Pinned},
        {"Done", [&] { ClickAt(circle->PopupWindow()->findChild<TButton*>("DoneButton")); },
         Life::Closed},
    };
    // The resting looks, taken while both circles rest; a lit circle shows another one.
    const QImage resting = circle->CurrentLook(), linkedResting = linked->CurrentLook();
    ASSERT_FALSE(resting.isNull());
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        r.go();
        // The expected values follow from the state alone. Closed is neither open nor pinned,
        // Hovered is open only, Held and Pinned are both, and Held alone has close-on-leave set.
        const bool open = r.life != Life::Closed;
        const bool pinned = r.life == Life::Held || r.life == Life::Pinned;
        EXPECT_EQ(circle->Life(), r.life);
        EXPECT_EQ(circle->IsOpen(), open);
        EXPECT_EQ(circle->IsPinned(), pinned);
        EXPECT_EQ(circle->CurrentLook() != resting, open);
        EXPECT_EQ(linked->CurrentLook() != linkedResting, open);
        // This holds for the closed states too: closing hides the window and the circle keeps it
        // for the next opening.
        ASSERT_NE(circle->PopupWindow(), nullptr);
        EXPECT_EQ(Shown(circle), open);
        EXPECT_EQ(circle->PopupWindow()->CloseOnLeave(), r.life == Life::Held);
        EXPECT_EQ(item()->isChecked(), pinned);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(circle);
        EXPECT_EQ(face->state().checked, pinned);
        EXPECT_EQ(face->state().expanded, open);
        // The linked circle made no popup: it is lit while the shared one is shown.
        EXPECT_EQ(linked->PopupWindow(), nullptr);
        // The linked circle never becomes held or pinned, not even after a click on itself, since
        // those states belong to the circle with the window.
        EXPECT_EQ(linked->Life(), open ? Life::Hovered : Life::Closed);
    }
}

// Next from the last item goes to the first, and Previous from the first goes to the last. A step
// closes and unchecks the popup it leaves and opens its neighbour pinned.
TEST_F(BoardHighlightTest, NextAndPreviousWalkTheKindMenuAndWrapAround)
{
    TBoardHighlight* bare = Circle("Bare");
    TBoardHighlight* low = Circle("OverlapLow");
    TBoardHighlight* high = Circle("OverlapHigh");
    // Options items in first-paint order: Bare Feature, Over One, Over Two.
    MenuItem(form.get(), "&Options", "Over &Two")->trigger();
    ASSERT_TRUE(Shown(high));
    // Over Two is the last of the three items, so Next wraps round to Bare Feature.
    ClickAt(high->PopupWindow()->findChild<TButton*>(QStringLiteral("NextButton")));
    EXPECT_FALSE(Shown(high));
    EXPECT_FALSE(MenuItem(form.get(), "&Options", "Over &Two")->isChecked());
    EXPECT_TRUE(Shown(bare));
    EXPECT_TRUE(bare->IsPinned());
    EXPECT_TRUE(MenuItem(form.get(), "&Options", "&Bare Feature")->isChecked());
    ClickAt(bare->PopupWindow()->findChild<TButton*>(QStringLiteral("PreviousButton")));
    EXPECT_FALSE(Shown(bare));
    EXPECT_TRUE(Shown(high));
    // This step does not wrap: from the third item back to the second, Over One.
    ClickAt(high->PopupWindow()->findChild<TButton*>(QStringLiteral("PreviousButton")));
    EXPECT_TRUE(Shown(low));
    EXPECT_FALSE(Shown(high));
}

TEST_F(BoardHighlightTest, LinkedCirclesLightTogetherAndShareOnePopupAndOneItem)
{
    TBoardHighlight* a = Circle("JumperA");
    TBoardHighlight* a2 = Circle("JumperA2");
    // Enters the second circle first on purpose, so that the window belongs to it, the reverse of
    // the tests that begin with the first.
    Hover(a2);
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(a2->IsOpen());
    // Whichever is entered first makes the one window; the other finds it by caption.
    EXPECT_NE(a2->PopupWindow(), nullptr);
    EXPECT_EQ(a->PopupWindow(), nullptr);
    int windows = 0;
    // Counts by title over all top-level windows, hidden ones included, so a second window would
    // be found even if it were not shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String("Jumper A")) ++windows;
    EXPECT_EQ(windows, 1);

    MovePointerTo(board, QPoint(390, 100));
    EXPECT_FALSE(a->IsOpen());
    EXPECT_FALSE(a2->IsOpen());

    // The click goes to the circle without a window and must pin the popup its partner owns, which
    // is why the partner is asked afterwards.
    ClickAt(a);
    EXPECT_TRUE(Shown(a2));
    EXPECT_TRUE(a2->IsPinned());
    TMenuItem* item = MenuItem(form.get(), "&Settings", "Jumper &A");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(Shown(a2));
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(Shown(a2));
    EXPECT_TRUE(a->IsOpen() && a2->IsOpen());
}

TEST_F(BoardHighlightTest, ActivatingAPopupBringsItsLinkedCirclesToTheFrontOnceEach)
{
    TBoardHighlight* a = Circle("JumperA");
    TBoardHighlight* a2 = Circle("JumperA2");
    Hover(a);
    // Activation is granted by the window system and may come some time after the popup is shown,
    // so the stacking order is read only once both circles know of it.
    ASSERT_TRUE(WaitUntil([&] { return a->IsPopupActive() && a2->IsPopupActive(); }));
    // Qt draws later children over earlier ones, and raising a widget moves it to the end of this
    // list. The last two entries are thus the topmost circles, and they must be in the order in
    // which they were before.
    const QObjectList children = board->children();
    const int n = int(children.size());
    ASSERT_GE(n, 2);
    EXPECT_EQ(children.at(n - 1), a2);
    EXPECT_EQ(children.at(n - 2), a);
    EXPECT_TRUE(a2->IsPopupActive());
    // The other circles keep their order in front of them.
    EXPECT_EQ(children.indexOf(Circle("CalPot")) < children.indexOf(Circle("Bare")), true);
}

TEST_F(BoardHighlightTest, TheStartEventOpensAndPinsTheFirstCircle)
{
    QEvent start(BoardImageStartEvent);
    // Sent directly and not posted, so the board has handled it when the call returns.
    QCoreApplication::sendEvent(board, &start);
    TBoardHighlight* a = Circle("JumperA");
    TBoardHighlight* a2 = Circle("JumperA2");
    // Either of the two linked circles may be the one that made the shared window, so the test
    // takes whichever has it.
    TBoardHighlight* holder = a->PopupWindow() ? a : a2;
    EXPECT_TRUE(Shown(holder));
    EXPECT_TRUE(holder->IsPinned());
    EXPECT_TRUE(MenuItem(form.get(), "&Settings", "Jumper &A")->isChecked());
    MovePointerAway();
    EXPECT_TRUE(Shown(holder));
}

TEST_F(BoardHighlightTest, TheStartEventWithoutFirstChangesNothing)
{
    // With no first circle set, the start event has nothing to open, and the board must take it
    // without lighting any other circle.
    board->SetFirst(nullptr);
    QEvent start(BoardImageStartEvent);
    QCoreApplication::sendEvent(board, &start);
    for (TBoardHighlight* c : board->findChildren<TBoardHighlight*>())
        EXPECT_FALSE(c->IsOpen());
}

// With no panel to take a place and size from, the popup uses the smallest frame, 194 x 141, and
// lines up with the board's left edge.
TEST_F(BoardHighlightTest, ACircleWithoutPanelGetsASmallWindowBelowTheBoard)
{
    TBoardHighlight* bare = Circle("Bare");
    // Called directly, so neither the pointer nor a pin plays a part in where the window goes.
    bare->ShowPopup();
    TPopupForm* popup = bare->PopupWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Width(), 194);
    EXPECT_EQ(popup->Height(), 141);
    EXPECT_EQ(popup->Left(), board->x());
    const int top = board->y() + board->height() + 38;
    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    // The wanted top is 38 below the board, but never so low that the window runs off the screen:
    // on a screen 1024 high the limit is 1024 - 141 = 883.
    EXPECT_EQ(popup->Top(), qMin(top, screenHeight - 141));
    EXPECT_TRUE(
        popup->findChild<QPlainTextEdit*>(QStringLiteral("StatusMemo"))->toPlainText().isEmpty());
}

// The frame a circle announces before any window exists must be the one its popup really gets,
// borders included. Once the window exists, the announced frame must follow it.
TEST_F(BoardHighlightTest, EveryPopupOpensOnTheFramePlannedForItBeforeItWasMade)
{
    const QList<TBoardHighlight*> circles =
        board->findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly);
    ASSERT_FALSE(circles.isEmpty());
    QHash<TBoardHighlight*, QRect> planned;
    // All plans are taken before the first popup opens. Taken inside the next loop, a linked
    // circle's plan would come from the window its partner had already made, and would prove
    // nothing.
    for (TBoardHighlight* circle : circles)
        planned.insert(circle, circle->PlannedPopupFrame());
    for (TBoardHighlight* circle : circles) {
        const std::string name = circle->objectName().toStdString();
        // A corner that no other circle covers: circles overlap, and the one whose popup
        // was active last lies on top.
        const QRect inner = circle->rect().adjusted(2, 2, -2, -2);
        // Used if another circle covers all four corners; the check after the move then tells
        // whether the right circle was entered.
        QPoint spot = inner.topLeft();
        for (const QPoint corner :
             {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
            // Circles can only be compared in the board's coordinates, so the corner is converted
            // from the circle's own first.
            const QPoint onBoard = circle->mapToParent(corner);
            if (std::none_of(circles.begin(), circles.end(), [&](TBoardHighlight* other) {
                    return other != circle && other->geometry().contains(onBoard);
                })) {
                spot = corner;
                break;
            }
        }
        MovePointerTo(circle, spot);
        ASSERT_TRUE(circle->IsOpen()) << name;
        TPopupForm* popup = nullptr;
        // The popup may belong to a linked circle that was entered earlier in the loop, so the
        // whole group is searched. The circle itself is asked afterwards, in case its group is
        // empty.
        for (const QPointer<TBoardHighlight>& linked : circle->LinkedCircles())
            if (linked && Shown(linked)) popup = linked->PopupWindow();
        if (!popup && Shown(circle)) popup = circle->PopupWindow();
        ASSERT_NE(popup, nullptr) << name;
        const QRect frame(popup->Left(), popup->Top(), popup->Width(), popup->Height());
        EXPECT_EQ(frame, planned.value(circle)) << name;
        // A popup made already opens where it is, wherever it was dragged to.
        popup->MoveTo(frame.x() + 7, frame.y() + 5);
        EXPECT_EQ(circle->PlannedPopupFrame(), frame.translated(7, 5)) << name;
        MovePointerAway();
        // The popup has to be hidden before the next circle is tried, or it could lie over that
        // circle and catch the pointer.
        ASSERT_TRUE(WaitUntil([&] { return !popup->isVisible(); })) << name;
        // Back where it opened: a linked circle further on shows it again.
        popup->MoveTo(frame.x(), frame.y());
    }
}

// Needs no window, because the placement is worked out from two rectangles alone. The size is
// never changed, only the position.
TEST(PopupPlacement, AFrameIsKeptOnTheScreenEachAxisOnItsOwn)
{
    // For a frame 300 x 250 the last position that fits is x 1280 - 300 = 980 and y 1024 - 250 =
    // 774. A frame 1400 wide cannot fit: one starting at -40 is put at 0, while one starting at 10
    // sticks out on the right only and goes to 1280 - 1400 = -120. The correction of one edge is
    // not undone for the sake of the other.
    const QRect area(0, 0, 1280, 1024);
    const struct {
        QRect frame;
        QPoint kept;
    } cases[] = {
        {{100, 200, 300, 250}, {100, 200}}, // inside: stays
        {{-40, 200, 300, 250}, {0, 200}},   // off the left edge only
        {{1100, -5, 300, 250}, {980, 0}},   // off the right and the top edge
        {{500, 900, 300, 250}, {500, 774}}, // off the bottom edge
        {{-40, 10, 1400, 250}, {0, 10}},    // wider than the screen, off its left
        {{10, 10, 1400, 250}, {-120, 10}},  // wider than the screen, off its right
    };
    for (const auto& c : cases)
        EXPECT_EQ(TPopupForm::KeptOnScreen(c.frame, area), QRect(c.kept, c.frame.size()))
            << c.frame.x() << "," << c.frame.y();
    // An area that does not start at the origin is kept to as well.
    EXPECT_EQ(TPopupForm::KeptOnScreen(QRect(0, 0, 100, 100), QRect(1280, 0, 800, 600)),
              QRect(1280, 0, 100, 100));
}

// Checks the finished menu bar and the object names of the items. A name is the stem of the title
// with a 1 added, so "Jumper &A" gives JumperA1.
TEST_F(BoardHighlightTest, TheMenusOfTheKindsStandInOrderBeforeHelp)
{
    TMainMenu* menu = form->Menu();
    QStringList captions;
    for (int i = 0; i < menu->Count(); ++i)
        captions << menu->Items(i)->Caption();
    EXPECT_EQ(captions, (QStringList{"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    EXPECT_NE(form->findChild<TMenuItem*>(QStringLiteral("Settings1")), nullptr);
    EXPECT_NE(form->findChild<TMenuItem*>(QStringLiteral("Calibration1")), nullptr);
    EXPECT_NE(form->findChild<TMenuItem*>(QStringLiteral("JumperA1")), nullptr);
    // Linked circles share one item; the untitled circle gets none.
    EXPECT_EQ(form->findChild<TMenuItem*>(QStringLiteral("JumperA2")), nullptr);
    TMenuItem* options = form->findChild<TMenuItem*>(QStringLiteral("Options1"));
    ASSERT_NE(options, nullptr);
    QStringList items;
    for (int i = 0; i < options->Count(); ++i)
        items << options->Items(i)->objectName();
    EXPECT_EQ(items, (QStringList{"BareFeature1", "OverOne1", "OverTwo1"}));
}

TEST_F(BoardHighlightTest, AssistiveTechnologySeesACheckableButtonPerCircle)
{
    TBoardHighlight* circle = Circle("CalPot");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(circle);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Button);
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Calibrate Offset"));
    EXPECT_TRUE(
        face->text(QAccessible::Description).startsWith(QLatin1String("Calibration circle")));
    // Checkable even at rest, unlike the menu item, which is so only while the popup is pinned.
    // The checked state follows the pin in both.
    EXPECT_TRUE(face->state().checkable);
    EXPECT_FALSE(face->state().checked);
    // Pressing it opens the popup pinned, as a click would.
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(Shown(circle));
    EXPECT_TRUE(face->state().checked);
    circle->PopupWindow()->close();
    EXPECT_FALSE(face->state().checked);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Circle("Bare"))
                    ->text(QAccessible::Description)
                    .startsWith(QLatin1String("Information circle")));
}

using BoardHighlightAlone = NoWindowOutlivesTheTest;

// Characters are dropped up to the first ASCII letter or underscore, and from there on digits are
// kept as well. "&68-pin Connector" thus loses its number and gives pinConnector, while the 9 in
// Valid_Name9 stays. Titles with nothing usable give an empty stem, and accented letters are left
// out, not replaced.
TEST_F(BoardHighlightAlone, MakeNameStemKeepsLettersDigitsAndUnderscores)
{
    const std::pair<const char*, const char*> cases[] = {
        {"&External Power", "ExternalPower"},
        {"&USB Connector", "USBConnector"},
        {"&DC Power", "DCPower"},
        {"&LED Light", "LEDLight"},
        {"&Sub USB Connector", "SubUSBConnector"},
        {"&68-pin Connector", "pinConnector"},
        {"_a b", "_ab"},
        {"Valid_Name9", "Valid_Name9"},
        {"12345", ""},
        {"&&&", ""},
        {"", ""},
        {"\xc3\xa9t\xc3\xa9 x", "tx"},
    };
    for (const auto& [title, stem] : cases)
        EXPECT_EQ(TBoardHighlight::MakeNameStem(QString::fromUtf8(title)), QString::fromUtf8(stem))
            << title;
}

// A title is split into what is shown and what is used for names. Every ampersand is removed,
// doubled ones too, so "&Power && &Ground" keeps the two spaces around the gap in its caption,
// while the stem loses them.
TEST_F(BoardHighlightAlone, TitleGivesCaptionAndStemOnlyWhenItChanges)
{
    TBoardHighlight circle;
    circle.SetTitle(QStringLiteral("&Power && &Ground"));
    EXPECT_EQ(circle.PopupCaption(), QStringLiteral("Power  Ground"));
    EXPECT_EQ(circle.NameStem(), QStringLiteral("PowerGround"));
    EXPECT_EQ(circle.accessibleName(), QStringLiteral("Power  Ground"));

    // The same title again derives nothing anew: a name given since stays.
    circle.setAccessibleName(QStringLiteral("renamed"));
    circle.SetTitle(QStringLiteral("&Power && &Ground"));
    EXPECT_EQ(circle.accessibleName(), QStringLiteral("renamed"));
    circle.SetTitle(QStringLiteral("&Ground"));
    EXPECT_EQ(circle.PopupCaption(), QStringLiteral("Ground"));
    EXPECT_EQ(circle.NameStem(), QStringLiteral("Ground"));
    EXPECT_EQ(circle.accessibleName(), QStringLiteral("Ground"));
}

TEST_F(BoardHighlightAlone, ANewCircleIsAYellowSettingsCircle)
{
    // On a grey surface its resting wash is the settings kind's yellow at half strength.
    QWidget parent;
    // Size, colour and background fill are fixed here so that the colour measured below does not
    // depend on the desktop's theme.
    parent.resize(100, 100);
    QPalette grey = parent.palette();
    grey.setColor(QPalette::Window, QColor(100, 100, 100));
    parent.setPalette(grey);
    parent.setAutoFillBackground(true);
    auto* circle = new TBoardHighlight(&parent);
    EXPECT_EQ(circle->size(), QSize(65, 65));
    EXPECT_EQ(circle->HighlightType(), TBoardHighlight::htSettings);
    EXPECT_TRUE(circle->CreatePopup());
    parent.show();
    // The look is read only after the first paint, when the circle has been drawn on its surface.
    ASSERT_TRUE(QTest::qWaitFor([&] { return circle->FirstPaintDone(); }));
    // The middle of the 65 x 65 circle. Against the grey of 100, red and green rise by 12 and blue
    // falls by 8, which makes the yellow tint.
    EXPECT_EQ(QColor(circle->CurrentLook().pixel(32, 32)), QColor(112, 112, 92));
}

// Circles of the same title may share a panel. One with another title is turned down and keeps
// none, and those that already carry the panel are not disturbed.
TEST_F(BoardHighlightAlone, APanelCarriedByAnUnlinkedCircleIsRefused)
{
    QWidget parent;
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list;
    // the other way round, the parent would try to delete an object on the stack.
    TRadioPanel panel(&parent);
    auto* first = new TBoardHighlight(&parent);
    auto* linked = new TBoardHighlight(&parent);
    auto* other = new TBoardHighlight(&parent);
    // The titles come before the panel, because they decide who may carry a panel that is already
    // in use.
    first->SetTitle(QStringLiteral("A"));
    linked->SetTitle(QStringLiteral("A"));
    other->SetTitle(QStringLiteral("B"));
    first->SetRadioPanel(&panel);
    linked->SetRadioPanel(&panel);
    other->SetRadioPanel(&panel);
    EXPECT_EQ(first->RadioPanel(), &panel);
    EXPECT_EQ(linked->RadioPanel(), &panel);
    EXPECT_EQ(other->RadioPanel(), nullptr);
}

} // namespace

namespace {

// A board image of a class of its own, derived from the board image's.
class TDerivedBoard : public TBoardImage {
    Q_OBJECT
public:
    using TBoardImage::TBoardImage;
};

} // namespace

// Circles work with a board image of exactly that class: on a board of a derived class
// they enter no menu and link to no other circle, as on any other parent.
using ExactClasses = NoWindowOutlivesTheTest;

// Builds the same small form twice, once with the plain board image and once with the derived one,
// and expects opposite results. A cast would accept both boards, so this guards the comparison of
// the exact class.
TEST_F(ExactClasses, CirclesOnlyEnterTheMenuAndLinkOnABoardImageOfExactlyThatClass)
{
    for (const bool derived : {false, true}) {
        TForm form;
        TMainMenu menu(&form);
        TBoardImage* board =
            derived ? new TDerivedBoard(form.Client()) : new TBoardImage(form.Client());
        board->setGeometry(0, 0, 200, 100);
        // Set before the form is shown, since the circles enter the menu around their first paint
        // and need to find it by then.
        board->SetMenu(&menu);
        TBoardHighlight* circles[2];
        for (int i = 0; i < 2; ++i) {
            circles[i] = new TBoardHighlight(board);
            // Two circles 40 wide, starting at 10 and 70, so they do not overlap and both get
            // painted.
            circles[i]->setGeometry(10 + 60 * i, 10, 40, 40);
            circles[i]->SetTitle(QStringLiteral("&Twin"));
        }
        form.resize(300, 200);
        form.show();
        // Also waited for on the derived board: without the painting done, a missing menu there
        // could simply mean that it was too early to look.
        ASSERT_TRUE(WaitUntil([&] {
            return circles[0]->FirstPaintDone() && circles[1]->FirstPaintDone();
        })) << derived;
        EXPECT_EQ(circles[0]->BoardMenu() == &menu, !derived) << derived;
        // The group of linked circles holds the circle itself and its twin.
        EXPECT_EQ(circles[0]->LinkedCircles().size(), derived ? 0 : 2) << derived;
    }
}

#include "tst_BoardHighlight.moc"
