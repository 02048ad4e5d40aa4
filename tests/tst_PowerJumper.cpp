// The power jumper and its two radio buttons in the power popup of the product
// board, kept in step through real clicks, and the way Tab goes through the popup.

#include "BoardFixture.h"
#include "JumperDrawing.h"
#include "TMainForm.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TThreeJumper.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using State = TThreeJumper::TJumperState;

// Opens the power popup of a freshly loaded board for each test and drives its jumper and two
// radio buttons with simulated clicks and keys. ExpectState compares the three controls with one
// expected state, and TabChain records where the focus goes. The tests start with the cap at
// jsRight and "USB Bus Powered" checked; inside a test the state carries over from row to row.
class PowerJumperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MovePointerAway();
        form = LoadProductBoard();
        ASSERT_TRUE(form);
        ClickAt(form->PowerHighlight);
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use the
        // form and its popup window without checking them again.
        ASSERT_TRUE(form->PowerHighlight->PopupWindow() &&
                    form->PowerHighlight->PopupWindow()->isVisible());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->PowerHighlight->PopupWindow()));
    }
    void TearDown() override { form.reset(); }

    // Each button is compared with an equality, so both directions are tested: jsLeft wants
    // "External Powered" checked and the other button clear, and jsOpen would want both clear.
    void ExpectState(State state)
    {
        EXPECT_EQ(form->BusPowerJumper->JumperState(), state);
        EXPECT_EQ(form->BusPowerRadio->isChecked(), state == TThreeJumper::jsRight);
        EXPECT_EQ(form->ExtPowerRadio->isChecked(), state == TThreeJumper::jsLeft);
    }

    // The names of the controls that Tab reaches, pressed the given number of times
    // from the place where the popup puts the focus when it opens.
    QStringList TabChain(int presses)
    {
        // Starting from the panel makes the chain independent of the control that the action
        // before it left focused.
        form->PowerPanel->setFocus();
        QStringList chain;
        for (int i = 0; i < presses; ++i) {
            // The focus is read again for each press because the last Tab moved it. With no focus
            // the chain ends short, and the comparison fails on its length.
            QWidget* focus = QApplication::focusWidget();
            if (!focus) break;
            QTest::keyClick(focus, Qt::Key_Tab);
            chain << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                                  : QStringLiteral("(none)"));
        }
        return chain;
    }

    ShownProductBoard form;
};

TEST_F(PowerJumperTest, ThePanelMovedIntoThePopupWithItsControls)
{
    EXPECT_TRUE(form->PowerPanel->InPopup());
    EXPECT_EQ(form->PowerPanel->window(), form->PowerHighlight->PopupWindow());
    EXPECT_TRUE(form->BusPowerJumper->isVisible());
    ExpectState(TThreeJumper::jsRight);
}

TEST_F(PowerJumperTest, ClicksOnEitherSideKeepJumperAndButtonsInStep)
{
    // The rows share one board and run in order, each starting where the one before ended: right,
    // left, right, left, right. A moved or added row must keep that chain unbroken.
    const struct {
        const char* what;
        std::function<QWidget*(TMainForm*)> target;
        State before, after;
    } rows[] = {
        {"jumper from bus power", [](TMainForm* f) -> QWidget* { return f->BusPowerJumper; },
         TThreeJumper::jsRight, TThreeJumper::jsLeft},
        {"jumper from external power", [](TMainForm* f) -> QWidget* { return f->BusPowerJumper; },
         TThreeJumper::jsLeft, TThreeJumper::jsRight},
        {"External Powered", [](TMainForm* f) -> QWidget* { return f->ExtPowerRadio; },
         TThreeJumper::jsRight, TThreeJumper::jsLeft},
        {"USB Bus Powered", [](TMainForm* f) -> QWidget* { return f->BusPowerRadio; },
         TThreeJumper::jsLeft, TThreeJumper::jsRight},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ExpectState(row.before);
        QWidget* target = row.target(form.get());
        // The first two rows click the same point of the jumper and expect opposite moves, so the
        // result depends on the cap's place and not on the side clicked.
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(8, target->height() / 2));
        ExpectState(row.after);
    }
}

TEST_F(PowerJumperTest, ClickingTheCheckedButtonChangesNothing)
{
    int jumperClicks = 0;
    // The handler already bound is kept and called from the counting one, so the form still reacts
    // to the jumper as before.
    const TNotifyEvent bound = form->BusPowerJumper->OnClick();
    form->BusPowerJumper->SetOnClick(TNotifyEvent([&, bound](QObject* s) {
        ++jumperClicks;
        bound(s);
    }));
    QTest::mouseClick(form->BusPowerRadio, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    ExpectState(TThreeJumper::jsRight);
    EXPECT_EQ(jumperClicks, 0);
    QTest::mouseClick(form->ExtPowerRadio, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    // If a repeated click toggled the jumper, this second one would bring it back to jsRight.
    QTest::mouseClick(form->ExtPowerRadio, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    ExpectState(TThreeJumper::jsLeft);
}

TEST_F(PowerJumperTest, TheOpenStateNeverStaysAndTheDrawingShowsTheCap)
{
    TThreeJumper* jumper = form->BusPowerJumper;
    // The board's jumper lies flat, as on the board: the left pin pair is under "VEXT".
    ASSERT_EQ(jumper->Orientation(), TThreeJumper::otUp);
    EXPECT_TRUE(CapDrawnAt(jumper, CapEnd::Right));
    // The loop does not demand strict alternation. It demands that no click leaves jsOpen behind,
    // and that description and drawing agree with whichever side the cap is on.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(testing::Message() << "click " << i + 1);
        QTest::mouseClick(jumper, Qt::LeftButton);
        const bool left = jumper->JumperState() == TThreeJumper::jsLeft;
        EXPECT_NE(jumper->JumperState(), TThreeJumper::jsOpen);
        EXPECT_EQ(jumper->accessibleDescription(),
                  left ? QStringLiteral("Jumper cap on the left pin pair")
                       : QStringLiteral("Jumper cap on the right pin pair"));
        EXPECT_TRUE(CapDrawnAt(jumper, left ? CapEnd::Left : CapEnd::Right));
    }
}

TEST_F(PowerJumperTest, TabReachesTheCheckedRadioButtonAndThenThePopupsControls)
{
    // Focus arrives only once the popup is active, hence the wait. It also confirms that the
    // panel, where TabChain starts, is where the popup itself puts the focus.
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == form->PowerPanel; }));
    // Five stops and then the first two again: seven presses show that the chain wraps round and
    // that only one radio button of the pair is a stop.
    const auto chainFrom = [](const char* radio) {
        return QStringList{radio, "PreviousButton", "NextButton", "DoneButton", "StatusMemo",
                           radio, "PreviousButton"};
    };
    // The actions build on each other. The Down arrow in the fourth row leaves "External Powered"
    // checked, so the fifth can focus the unchecked button and still expect Tab to reach the
    // checked one.
    const struct {
        const char* what;
        std::function<void(TMainForm*)> act;
        QStringList chain;
    } rows[] = {
        {"as the popup opens", [](TMainForm*) {}, chainFrom("BusPowerRadio")},
        {"after a click on the jumper",
         [](TMainForm* f) { QTest::mouseClick(f->BusPowerJumper, Qt::LeftButton); },
         chainFrom("ExtPowerRadio")},
        {"after a click on USB Bus Powered",
         [](TMainForm* f) {
             QTest::mouseClick(f->BusPowerRadio, Qt::LeftButton, {}, QPoint(8, 8));
         },
         chainFrom("BusPowerRadio")},
        {"after the Down arrow on the focused USB Bus Powered",
         [](TMainForm* f) {
             f->BusPowerRadio->setFocus();
             QTest::keyClick(f->BusPowerRadio, Qt::Key_Down);
         },
         chainFrom("ExtPowerRadio")},
        {"after focusing USB Bus Powered from code, unchecked",
         [](TMainForm* f) { f->BusPowerRadio->setFocus(); }, chainFrom("ExtPowerRadio")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        row.act(form.get());
        EXPECT_EQ(TabChain(7), row.chain);
    }
    // The arrow moved the check as well as the focus.
    ExpectState(TThreeJumper::jsLeft);
}

} // namespace
