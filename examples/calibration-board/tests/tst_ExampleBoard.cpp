// The example board's description and the parts of it that only this board shows: red
// calibration circles, a linked pair, the range jumper turned half round and the source
// buttons of its two calibration panels.

#include "ExampleFixture.h"
#include "JumperDrawing.h"
#include "TButton.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMemo.h"
#include "TMenuItem.h"
#include "TPopupForm.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TThreeJumper.h"

#include <functional>

namespace {

using Kind = TBoardHighlight::THighlightType;
using State = TThreeJumper::TJumperState;

// Checks the loaded form without showing it: what each circle carries, the starting range and
// source, and the supporter's settings and handlers.
TEST(ExampleBoard, TheDescriptionLoadsItsCirclesPanelsAndEvents)
{
    std::unique_ptr<TMainForm> form(TMainForm::Create());
    // Create has run FormCreate, which set an idle hook on the shared application object; clearing
    // it keeps the supporter's idle work out of this test and the ones after it.
    TApplication::Instance()->SetOnIdle(nullptr);
    const struct {
        TBoardHighlight* circle;
        Kind kind;
        const char* title;
        TRadioPanel* panel;
    } circles[] = {
        {form->GainHighlight, TBoardHighlight::htCalibration, "&Gain Trimmer", form->GainPanel},
        {form->OffsetHighlight, TBoardHighlight::htCalibration, "&Offset Trimmer",
         form->OffsetPanel},
        {form->RangeHighlight, TBoardHighlight::htSettings, "Input &Range", form->RangePanel},
        // The linked pair: one title, one kind, so both may carry the one panel.
        {form->UpperInputHighlight, TBoardHighlight::htOptions, "&Input Terminals",
         form->TerminalPanel},
        {form->LowerInputHighlight, TBoardHighlight::htOptions, "&Input Terminals",
         form->TerminalPanel},
        {form->ConnectorHighlight, TBoardHighlight::htOptions, "&37-pin Connector",
         form->ConnectorPanel},
    };
    for (const auto& c : circles) {
        // Adds the circle's title to a failure message, since the same three checks run for every
        // row.
        SCOPED_TRACE(c.title);
        EXPECT_EQ(c.circle->HighlightType(), c.kind);
        EXPECT_EQ(c.circle->Title(), QString::fromUtf8(c.title));
        EXPECT_EQ(c.circle->RadioPanel(), c.panel);
    }
    // The starting state must agree with itself: jsLeft is the 10 V range in the form's handlers,
    // so the 10 V button has to be the checked one.
    EXPECT_EQ(form->RangeJumper->Orientation(), TThreeJumper::otDown);
    EXPECT_EQ(form->RangeJumper->JumperState(), TThreeJumper::jsLeft);
    EXPECT_TRUE(form->Range10Radio->isChecked());
    EXPECT_EQ(form->Range5Radio->text(), QStringLiteral("±5 V range"));
    EXPECT_TRUE(form->Card().Present());

    TSetupSupporter* sup = form->SetSup;
    EXPECT_EQ(sup->property("Channels").toInt(), 8);
    EXPECT_EQ(sup->property("CardNameA").toString(), QStringLiteral("PCI-ZQ16"));
    EXPECT_TRUE(sup->OnGetCardString().Assigned());
    EXPECT_TRUE(sup->OnGetCalibString().Assigned());
    EXPECT_TRUE(sup->OnBeginCalib().Assigned());
    EXPECT_TRUE(sup->OnStartButtonClick().Assigned());
    EXPECT_TRUE(sup->OnStopButtonClick().Assigned());
    // The creation handler registered both calibration panels as channel displays.
    ASSERT_EQ(sup->ChannelDisplays().size(), 2u);
    // The order follows the calls in FormCreate, gain first and offset second.
    EXPECT_EQ(sup->ChannelDisplays()[0].LineList, form->GainMemo);
    EXPECT_EQ(sup->ChannelDisplays()[1].RunButton, form->OffsetStartButton);
    EXPECT_EQ(sup->ChannelDisplays()[1].HideOnTick, form->OffsetHint);
}

// Six circles give only five items, 1 + 2 + 2, because the two terminal circles share one title
// and so one menu entry.
TEST(ExampleBoard, KindMenusPutCalibrationBetweenSettingsAndOptionsWithOneItemForTheLinkedPair)
{
    ExampleBoard board;
    ASSERT_TRUE(board.Shown);
    TMainMenu* menu = board->MainMenu1;
    QStringList menus;
    QList<QStringList> items;
    // Captions and item lists are gathered in the same pass, so an index means the same menu in
    // both.
    for (int i = 0; i < menu->Count(); ++i) {
        menus << menu->Items(i)->Caption();
        QStringList captions;
        for (int j = 0; j < menu->Items(i)->Count(); ++j)
            captions << menu->Items(i)->Items(j)->Caption();
        items << captions;
    }
    EXPECT_EQ(menus, QStringList({"&File", "&Settings", "&Calibration", "&Options", "&Help"}));
    // Stops the test here if the count is wrong, as the lines below index into the list.
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[1], QStringList({"Input &Range"}));
    EXPECT_EQ(items[2], QStringList({"&Gain Trimmer", "&Offset Trimmer"}));
    EXPECT_EQ(items[3], QStringList({"&Input Terminals", "&37-pin Connector"}));
}

TEST(ExampleBoard, EitherTerminalBlockOpensTheOnePopupAndLightsBoth)
{
    ExampleBoard board;
    ASSERT_TRUE(board.Shown);
    // Only moves the pointer and does not click, so this covers opening by hovering.
    QCursor::setPos(board->LowerInputHighlight->mapToGlobal(QPoint(40, 60)));
    // The popup does not have to exist at once; waiting for the pointer first keeps the next wait
    // from using a null one.
    ASSERT_TRUE(WaitUntil([&] { return board->LowerInputHighlight->PopupWindow() != nullptr; }));
    TPopupForm* popup = board->LowerInputHighlight->PopupWindow();
    ASSERT_TRUE(WaitUntil([&] { return popup->isVisible(); }));
    // The upper circle counts as open although the popup belongs to the lower one, which was
    // pointed at.
    EXPECT_TRUE(board->UpperInputHighlight->IsOpen());
    EXPECT_EQ(board->UpperInputHighlight->PopupWindow(), nullptr);
    // The panel's top-level window is now the popup, so the shared panel really sits in it.
    EXPECT_EQ(board->TerminalPanel->window(), popup);
    // The title's ampersand, a shortcut mark in "&Input Terminals", must not show in the window
    // title.
    EXPECT_EQ(popup->windowTitle(), QStringLiteral("Input Terminals"));
}

// Gives each test a fresh board with the range popup already open, because the jumper and its
// buttons can be clicked only while their panel is on show.
class RangeJumperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp keeps the test body from running, so the tests can count on
        // the popup being there.
        ASSERT_TRUE(board.Shown);
        ASSERT_TRUE(OpenPopup(board->RangeHighlight));
    }

    // Checks the jumper and both buttons against one state. It is meant for jsLeft or jsRight:
    // with the open state it would ask for both buttons to be unchecked.
    void ExpectState(State state)
    {
        EXPECT_EQ(board->RangeJumper->JumperState(), state);
        EXPECT_EQ(board->Range5Radio->isChecked(), state == TThreeJumper::jsRight);
        EXPECT_EQ(board->Range10Radio->isChecked(), state == TThreeJumper::jsLeft);
    }

    ExampleBoard board;
};

// The rows build on each other: every click starts from the state the row before it left, so their
// order matters.
TEST_F(RangeJumperTest, ClicksOnEitherSideKeepJumperAndButtonsInStep)
{
    // Returns a plain QWidget pointer so that the jumper and the radio buttons fit the same table
    // column.
    const auto jumper = [](TMainForm* f) -> QWidget* { return f->RangeJumper; };
    const struct {
        const char* what;
        std::function<QWidget*(TMainForm*)> target;
        State after;
    } rows[] = {
        {"jumper from the 10 V range", jumper, TThreeJumper::jsRight},
        {"jumper from the 5 V range (through the open state)", jumper, TThreeJumper::jsLeft},
        {"the 5 V button", [](TMainForm* f) -> QWidget* { return f->Range5Radio; },
         TThreeJumper::jsRight},
        {"the 10 V button", [](TMainForm* f) -> QWidget* { return f->Range10Radio; },
         TThreeJumper::jsLeft},
        {"the 10 V button again", [](TMainForm* f) -> QWidget* { return f->Range10Radio; },
         TThreeJumper::jsLeft},
    };
    // The first row assumes the 10 V range, so the start is checked before any click.
    ExpectState(TThreeJumper::jsLeft);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QWidget* target = row.target(board.Form.get());
        // Clicks near the left edge at half height, a point that serves both the jumper and the
        // buttons.
        ClickAt(target, QPoint(8, target->height() / 2));
        ExpectState(row.after);
    }
}

// Turned half round, the drawing shows its own left end on the right: the cap must sit
// under the label of the range the buttons show.
TEST_F(RangeJumperTest, TheCapIsDrawnUnderTheLabelOfTheChosenRange)
{
    // With the 5 V label on the left, the starting 10 V range must show the cap on the right,
    // though its state is called jsLeft; choosing 5 V must move it to the left.
    ASSERT_LT(board->Range5Label->x(), board->Range10Label->x());
    EXPECT_TRUE(CapDrawnAt(board->RangeJumper, CapEnd::Right));
    ClickAt(board->Range5Radio, QPoint(8, 8));
    EXPECT_TRUE(CapDrawnAt(board->RangeJumper, CapEnd::Left));
}

// Clicks a source button in either panel and expects the card and all four buttons to follow.
TEST(ExampleBoard, TheSourceButtonsOfBothCalibrationPanelsStayInStep)
{
    ExampleBoard board;
    ASSERT_TRUE(board.Shown);
    // A click pins a popup, so the gain panel stays reachable while the offset popup opens as
    // well.
    ASSERT_TRUE(OpenPopup(board->GainHighlight));
    ASSERT_TRUE(OpenPopup(board->OffsetHighlight));
    // The board starts with the card present and each row flips that, so no row can pass merely
    // because nothing changed. Both panels get to switch it off and on.
    const struct {
        TRadioButton* (*button)(TMainForm*);
        bool present;
    } rows[] = {
        {[](TMainForm* f) { return f->GainAbsentRadio; }, false},
        {[](TMainForm* f) { return f->OffsetPresentRadio; }, true},
        {[](TMainForm* f) { return f->OffsetAbsentRadio; }, false},
        {[](TMainForm* f) { return f->GainPresentRadio; }, true},
    };
    for (const auto& row : rows) {
        TRadioButton* button = row.button(board.Form.get());
        // Names the clicked button in a failure message by its object name.
        SCOPED_TRACE(button->objectName().toStdString());
        ClickAt(button, QPoint(8, 8));
        EXPECT_EQ(board->Card().Present(), row.present);
        EXPECT_EQ(board->GainPresentRadio->isChecked(), row.present);
        EXPECT_EQ(board->OffsetPresentRadio->isChecked(), row.present);
        EXPECT_EQ(board->GainAbsentRadio->isChecked(), !row.present);
        EXPECT_EQ(board->OffsetAbsentRadio->isChecked(), !row.present);
    }
}

} // namespace
