// A calibration run of the example board over its simulated card, started and ended with
// the real buttons of its two calibration panels.

#include "ExampleFixture.h"
#include "SupporterTestKit.h"
#include "TButton.h"
#include "TLabel.h"
#include "TMemo.h"
#include "TRadioButton.h"

#include <QRegularExpression>

namespace {

class ExampleCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(board.Shown);
        ASSERT_TRUE(OpenPopup(board->GainHighlight));
        ASSERT_TRUE(OpenPopup(board->OffsetHighlight));
    }
    void TearDown() override { board->SetSup->SetCalibrating(false); }

    void ExpectButtons(const QString& caption)
    {
        EXPECT_EQ(board->GainStartButton->text(), caption);
        EXPECT_EQ(board->OffsetStartButton->text(), caption);
    }

    ExampleBoard board;
};

TEST_F(ExampleCalibrationTest, WithTheCardPresentEveryChannelIsReadTickAfterTickUntilStop)
{
    // A failure box would be answered, so that the run ends instead of waiting.
    MessageBoxLog boxes([](const MessageBoxLog::Box&) { return QMessageBox::Cancel; });
    ClickAt(board->GainStartButton);
    ExpectButtons(QStringLiteral("Stop"));
    ASSERT_TRUE(WaitUntil([&] { return board->GainMemo->Lines().size() == 8; }));
    const QStringList first = board->GainMemo->Lines();
    // The noise differs from one conversion round to the next, so new lines mean a new tick.
    ASSERT_TRUE(WaitUntil([&] { return board->GainMemo->Lines() != first; }));

    const QRegularExpression line(QStringLiteral("^Channel (\\d)\\t([+-]\\d\\.\\d{3}) V$"));
    const QStringList lines = board->GainMemo->Lines();
    for (int channel = 0; channel < lines.size(); ++channel) {
        SCOPED_TRACE(lines[channel].toStdString());
        const QRegularExpressionMatch match = line.match(lines[channel]);
        ASSERT_TRUE(match.hasMatch());
        EXPECT_EQ(match.captured(1).toInt(), channel);
        EXPECT_NEAR(match.captured(2).toDouble(), SimulatedCard::Nominal(channel),
                    SimulatedCard::Noise + 0.0005);
    }
    EXPECT_EQ(board->OffsetMemo->Lines(), lines);
    EXPECT_TRUE(board->GainHint->isHidden());
    EXPECT_TRUE(board->OffsetHint->isHidden());
    EXPECT_TRUE(boxes.Boxes.empty());
    EXPECT_TRUE(board->SetSup->Calibrating());

    // Either panel's Stop ends the run and gives both panels their Start button back.
    ClickAt(board->OffsetStartButton);
    EXPECT_FALSE(board->SetSup->Calibrating());
    ExpectButtons(QStringLiteral("Start"));
    ClickAt(board->OffsetStartButton);
    EXPECT_TRUE(board->SetSup->Calibrating());
    ExpectButtons(QStringLiteral("Stop"));
}

TEST_F(ExampleCalibrationTest, WithTheCardAbsentTheRunEndsInTheFailureBoxAndCancelGivesStart)
{
    ClickAt(board->GainAbsentRadio, QPoint(8, 8));
    MessageBoxLog boxes([](const MessageBoxLog::Box&) { return QMessageBox::Cancel; });
    bool stoppedButtonsWhileOpen = false;
    boxes.OnBox = [&](const MessageBoxLog::Box&) {
        stoppedButtonsWhileOpen = board->GainStartButton->text() == QStringLiteral("Stop");
    };
    ClickAt(board->OffsetStartButton);
    ASSERT_TRUE(WaitUntil([&] { return !boxes.Boxes.empty(); }));

    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_EQ(boxes.Boxes[0].Caption, QStringLiteral("Total A/D failure"));
    EXPECT_TRUE(boxes.Boxes[0].Buttons.contains(QMessageBox::Retry));
    EXPECT_TRUE(boxes.Boxes[0].Buttons.contains(QMessageBox::Cancel));
    EXPECT_TRUE(stoppedButtonsWhileOpen);
    EXPECT_EQ(board->GainMemo->Lines().size(), 8);
    EXPECT_EQ(board->GainMemo->Lines().constFirst(), QStringLiteral("Channel 0\tno signal"));
    EXPECT_FALSE(board->SetSup->Calibrating());
    ExpectButtons(QStringLiteral("Start"));

    // The Start buttons start a run again, which now finds the card.
    ClickAt(board->GainPresentRadio, QPoint(8, 8));
    ClickAt(board->GainStartButton);
    ASSERT_TRUE(WaitUntil(
        [&] { return board->GainMemo->Lines().constFirst().endsWith(QStringLiteral(" V")); }));
    EXPECT_TRUE(board->SetSup->Calibrating());
    EXPECT_EQ(boxes.Boxes.size(), 1u);
}

} // namespace
