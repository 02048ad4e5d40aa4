#include "FontMap.h"
#include "IntMath.h"
#include "SupporterTestKit.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TestSupport.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The help document's pieces as the help window's table lists them, with the
// switches that include each.
QString ExpectedDocument(const QString& company, const QString& card, bool bSeries, bool multiPort,
                         bool cards)
{
    struct Piece {
        QString text;
        bool present;
    };
    const QString crlf = QStringLiteral("\r\n");
    const Piece pieces[] = {
        {QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss"
                        "\\fprq2\\fcharset0 Verdana;}}{\\colortbl\\red255\\green255\\blue255;"
                        "\\red255\\green255\\blue64;\\red64\\green64\\blue255;\\red255\\green64"
                        "\\blue64;}\\viewkind4\\uc1\\pard\\f0\\fs24\\cf0") +
             crlf,
         true},
        {company, true},
        {QStringLiteral(" "), true},
        {card, true},
        {QStringLiteral(" Series"), bSeries},
        {QStringLiteral(" Setup Program\\par\\par") + crlf, true},
        {QStringLiteral("This program will help you configure the option jumpers and settings "
                        "associated with this product. You should have the product in-hand when "
                        "first using this program.\\par\\par") +
             crlf,
         true},
        {QStringLiteral("{\\cf1\\fs32\\b Yellow circles} provide information on configuring "
                        "jumpers and switches.\\par\\par") +
             crlf,
         true},
        {QStringLiteral("{\\cf2\\fs32\\b Blue circles} are informational only. They provide "
                        "information on standard and optional features of the product "
                        "family.\\par\\par") +
             crlf,
         true},
        {QStringLiteral("{\\cf3\\fs32\\b Red circles} handle calibration and types of "
                        "configuration that require actually controlling the hardware device. "
                        "Run this setup program again once the card is installed. "),
         true},
        {QStringLiteral("Repeat the {\\cf1 setup circles} (using the same settings) to configure "
                        "this program, then perform the {\\cf3 calibration circles}.\\par\\par") +
             crlf,
         true},
        {QStringLiteral("{\\fs32\\b General Tips:} Recommended monitor resolution for this setup "
                        "program is 1280x960 or larger. On a lower resolution the screen will get "
                        "crowded quickly. On a higher resolution you will probably want to resize "
                        "these screens larger.\\par\\par") +
             crlf,
         true},
        {QStringLiteral("Mouse over the highlight circles to see configuration or information "
                        "popups for {\\cf1 setup}, {\\cf2 features}, and {\\cf3 calibration}. "
                        "Click a highlight circle to make its popup remain on-screen. "),
         true},
        {QStringLiteral("You can have all or as many of these popups onscreen at the same time "
                        "as you desire.\\par\\par") +
             crlf,
         true},
        {QStringLiteral("{\\fs32\\b Note:} Make sure to set the jumpers for each option group "
                        "\\emdash  the configuration options for each port are handled "
                        "identically; "),
         multiPort},
        {QStringLiteral("this program only shows the setup once, but you need to perform this "
                        "setup for each group of options on your device.\\par\\par") +
             crlf,
         multiPort},
        {QStringLiteral("To see a list of "), cards},
        {card, cards},
        {QStringLiteral(" cards installed, click \"Display "), cards},
        {card, cards},
        {QStringLiteral(" Cards Installed\" under the File menu.\\par\\par") + crlf, cards},
        {QStringLiteral("}"), true},
    };
    QString document;
    for (const Piece& piece : pieces)
        if (piece.present) document += piece.text;
    return document;
}

// A board image that records the start events it is sent, and whether the help
// window was hidden when each arrived.
class RecordingBoardImage : public TBoardImage {
public:
    using TBoardImage::TBoardImage;
    QPointer<QWidget> Help;
    int Starts = 0;
    bool HelpHiddenAtStart = false;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == BoardImageStartEvent) {
            ++Starts;
            HelpHiddenAtStart = Help && !Help->isVisible();
        }
        return TBoardImage::event(event);
    }
};

QTextCharFormat FormatAt(const QTextDocument& document, const QString& text)
{
    QTextCursor found = document.find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    // The format of the found text's last character.
    return found.charFormat();
}

TEST(HelpForm, DocumentIsBuiltPieceByPieceForEverySwitchCombination)
{
    for (int bits = 0; bits < 8; ++bits) {
        const bool bSeries = bits & 1, multiPort = bits & 2, cards = bits & 4;
        SCOPED_TRACE(bits);
        EXPECT_EQ(THelpForm::HelpDocument(QStringLiteral("ORVEL"), QStringLiteral("USB-ZQ12-08"),
                                          bSeries, multiPort, cards)
                      .toStdString(),
                  ExpectedDocument(QStringLiteral("ORVEL"), QStringLiteral("USB-ZQ12-08"), bSeries,
                                   multiPort, cards)
                      .toStdString());
    }
}

TEST(HelpForm, NamesWithRichTextCharactersShowAsWritten)
{
    const QString company = QStringLiteral("A\\B {C}");
    const QString card = QStringLiteral("Z}{ \u00e9");
    THelpForm help;
    help.SetHelpDocument(THelpForm::HelpDocument(company, card, true, true, true));
    const QTextDocument& shown = *help.HelpRich->document();
    EXPECT_EQ(shown.firstBlock().text(),
              company + QLatin1Char(' ') + card + QStringLiteral(" Series Setup Program"));
    EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("click \"Display ") + card +
                                             QStringLiteral(" Cards Installed\" under the File")));

    THelpForm plain;
    plain.SetHelpDocument(
        THelpForm::HelpDocument(QStringLiteral("ORVEL"), QStringLiteral("Card"), true, true, true));
    EXPECT_EQ(shown.blockCount(), plain.HelpRich->document()->blockCount());
    EXPECT_EQ(FormatAt(shown, QStringLiteral("Yellow circles")).fontPointSize(), 16);
}

TEST(HelpForm, RenderedDocumentShowsTheDesignedFormatting)
{
    THelpForm help;
    help.SetHelpDocument(THelpForm::HelpDocument(QStringLiteral("ORVEL"),
                                                 QStringLiteral("USB-ZQ12-08"), true, true, false));
    const QTextDocument& document = *help.HelpRich->document();
    EXPECT_EQ(document.firstBlock().text(),
              QStringLiteral("ORVEL USB-ZQ12-08 Series Setup Program"));
    EXPECT_EQ(document.firstBlock().next().text(), QString());

    struct Run {
        const char* text;
        double points;
        bool bold;
        QColor colour;
    } runs[] = {
        {"ORVEL USB-ZQ12-08", 12, false, QColor(255, 255, 255)},
        {"This program will help", 12, false, QColor(255, 255, 255)},
        {"Yellow circles", 16, true, QColor(255, 255, 64)},
        {"Blue circles", 16, true, QColor(64, 64, 255)},
        {"Red circles", 16, true, QColor(255, 64, 64)},
        {"provide information", 12, false, QColor(255, 255, 255)},
        {"setup circles", 12, false, QColor(255, 255, 64)},
        {"calibration circles", 12, false, QColor(255, 64, 64)},
        {"General Tips:", 16, true, QColor(255, 255, 255)},
        {"popups for setup", 12, false, QColor(255, 255, 64)},
        {"popups for setup, features", 12, false, QColor(64, 64, 255)},
        {"Note:", 16, true, QColor(255, 255, 255)},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.text);
        const QTextCharFormat format = FormatAt(document, QLatin1String(run.text));
        EXPECT_EQ(format.fontPointSize(), run.points);
        EXPECT_EQ(format.fontWeight() >= QFont::Bold, run.bold);
        EXPECT_EQ(format.foreground().color(), run.colour);
        EXPECT_EQ(format.fontFamilies().toStringList().value(0),
                  MapFontFamily(QStringLiteral("Verdana")));
    }
    EXPECT_TRUE(document.toPlainText().contains(
        QStringLiteral("option group \u2014 the configuration options")));
    EXPECT_EQ(help.HelpRich->palette().color(QPalette::Base), QColor(0, 32, 0));
    EXPECT_TRUE(help.HelpRich->isReadOnly());
    EXPECT_EQ(help.HelpRich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(help.HelpRich->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(help.HelpRich->lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST(HelpForm, TheTextOpensAtItsBeginning)
{
    THelpForm help(nullptr, 300);
    help.SetHelpDocument(THelpForm::HelpDocument(QStringLiteral("ORVEL"),
                                                 QStringLiteral("USB-ZQ12-08"), true, true, true));
    help.show();
    ASSERT_TRUE(WaitUntil([&] { return help.isVisible(); }));
    QTest::qWait(20);
    EXPECT_GT(help.HelpRich->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(help.HelpRich->verticalScrollBar()->value(), 0);
    EXPECT_EQ(help.HelpRich->textCursor().position(), 0);
}

TEST(HelpForm, ClientSizeScalesWithTheScreenHeight)
{
    struct Case {
        int screenHeight, width, height;
    } cases[] = {
        {0, 305, 138},   {200, 305, 138}, {300, 305, 138},   {600, 610, 276},   {750, 762, 345},
        {768, 781, 353}, {960, 976, 442}, {1024, 1041, 471}, {1050, 1068, 483},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screenHeight);
        EXPECT_EQ(THelpForm::ScaledClientSize({305, 138}, c.screenHeight),
                  QSize(c.width, c.height));
        THelpForm help(nullptr, c.screenHeight);
        EXPECT_EQ(help.ClientWidth(), c.width);
        EXPECT_EQ(help.ClientHeight(), c.height);
    }
}

TEST(HelpForm, ControlsFollowTheResizeRules)
{
    struct Case {
        int width, height;
        QRect rich, close, start;
    } cases[] = {
        // Unscaled, as laid out before scaling.
        {305, 138, {0, 24, 305, 73}, {65, 105, 73, 25}, {167, 105, 73, 25}},
        // A screen 768 high.
        {781, 353, {0, 24, 781, 288}, {223, 320, 73, 25}, {484, 320, 73, 25}},
        {400, 200, {0, 24, 400, 135}, {96, 167, 73, 25}, {230, 167, 73, 25}},
        {1000, 600, {0, 24, 1000, 535}, {295, 567, 73, 25}, {630, 567, 73, 25}},
    };
    THelpForm help(nullptr, 300);
    help.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        help.SetClientSize(c.width, c.height);
        EXPECT_TRUE(WaitUntil([&] { return help.ClientWidth() == c.width; }));
        EXPECT_EQ(help.HelpRich->geometry(), c.rich);
        EXPECT_EQ(help.CloseButton->geometry(), c.close);
        EXPECT_EQ(help.StartButton->geometry(), c.start);
        EXPECT_EQ(help.HelpLabel->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(help.HelpLabel->width(), c.width);
    }

    THelpForm scaled(nullptr, 768);
    EXPECT_EQ(scaled.HelpRich->geometry(), QRect(0, 24, 781, 288));
    EXPECT_EQ(scaled.CloseButton->geometry(), QRect(223, 320, 73, 25));
    EXPECT_EQ(scaled.StartButton->geometry(), QRect(484, 320, 73, 25));
}

TEST(HelpForm, OnTheTestScreenTheWindowIsAStayOnTopHelpWindowScaledFor1024)
{
    THelpForm help;
    EXPECT_EQ(help.Caption(), QStringLiteral("Help"));
    EXPECT_TRUE(help.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(help.ClientWidth(), 1041);
    EXPECT_EQ(help.ClientHeight(), 471);
    EXPECT_EQ(help.HelpLabel->text(), QStringLiteral("How to use this program"));
    EXPECT_EQ(help.HelpLabel->font().family(), MapFontFamily(QStringLiteral("Arial")));
    EXPECT_EQ(help.HelpLabel->font().pointSize(), 12);
    EXPECT_TRUE(help.HelpLabel->font().bold());
    EXPECT_EQ(help.CloseButton->text(), QStringLiteral("Close"));
    EXPECT_EQ(help.StartButton->text(), QStringLiteral("Start"));
    EXPECT_TRUE(help.CloseButton->Cancel());
    EXPECT_TRUE(help.StartButton->Cancel());
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpForm, OpensCentredOverTheMainWindowOnlyAtItsFirstShowing)
{
    TestBoardProgram program;
    program.Main->SetClientSize(1200, 900);
    program.Main->move(60, 20);
    ASSERT_TRUE(WaitUntil([&] { return program.Main->ClientWidth() == 1200; }));
    const QRect main = program.Main->frameGeometry();

    THelpForm help(program.Main.get());
    help.setVisible(true);
    ASSERT_TRUE(WaitUntil([&] { return help.isVisible(); }));
    const QRect own = help.frameGeometry();
    EXPECT_EQ(own.x(), main.x() + (main.width() - own.width()) / 2);
    EXPECT_EQ(own.y(), main.y() + (main.height() - own.height()) / 2);
    EXPECT_GT(own.x(), main.x());

    // Later showings leave it where it is, wherever the main window went.
    help.move(5, 7);
    help.setVisible(false);
    program.Main->move(200, 100);
    help.setVisible(true);
    EXPECT_EQ(help.pos(), QPoint(5, 7));
    help.setVisible(true);
    EXPECT_EQ(help.pos(), QPoint(5, 7));
}

TEST(HelpForm, NeverOpensAboveOrLeftOfTheScreenOrigin)
{
    TestBoardProgram program;
    program.Main->SetClientSize(300, 200);
    program.Main->move(10, 10);
    THelpForm help(program.Main.get());
    help.setVisible(true);
    EXPECT_EQ(help.frameGeometry().topLeft(), QPoint(0, 0));
}

TEST(HelpForm, StartHidesTheWindowThenStartsTheTourOnTheFirstBoardImage)
{
    TestBoardProgram program;
    new QWidget(program.Main->Client());
    auto* first = new RecordingBoardImage(program.Main->Client());
    auto* second = new RecordingBoardImage(program.Main->Client());
    THelpForm help(program.Main.get());
    first->Help = &help;
    help.show();
    ASSERT_TRUE(WaitUntil([&] { return help.isVisible(); }));

    QTest::mouseClick(help.StartButton, Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(first->Starts, 1);
    EXPECT_TRUE(first->HelpHiddenAtStart);
    EXPECT_EQ(second->Starts, 0);
}

TEST(HelpForm, StartWithoutABoardImageOnlyHidesTheWindow)
{
    TestBoardProgram program;
    // A board image that is not a direct child of the client does not count.
    auto* panel = new QWidget(program.Main->Client());
    auto* nested = new RecordingBoardImage(panel);
    THelpForm help(program.Main.get());
    help.show();
    QTest::mouseClick(help.StartButton, Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    EXPECT_EQ(nested->Starts, 0);
}

TEST(HelpForm, EscapePressesCloseEvenWhenStartHasTheFocus)
{
    TestBoardProgram program;
    auto* board = new RecordingBoardImage(program.Main->Client());
    program.RunFirstIdle();
    auto* help = static_cast<THelpForm*>(program.SetSup->HelpForm());
    ASSERT_TRUE(WaitUntil([&] { return help->isVisible(); }, 3000));
    help->activateWindow();
    help->StartButton->setFocus();
    QTest::keyClick(help->StartButton, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    EXPECT_EQ(board->Starts, 0);

    // Shown again from the menu, Escape from the text closes it as well.
    help->setVisible(true);
    help->HelpRich->setFocus();
    QTest::keyClick(help->HelpRich, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

} // namespace
