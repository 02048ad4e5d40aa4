/*
 * Checks the help window from the RTF text it is fed to the click that starts the tour. The text
 * tests compare the generated document byte for byte with a second, hand-written table, then load
 * it into a window and read back the blocks and character formats that the text view made of it.
 * The size tests work from one table of screen heights, which also serves the test on the real
 * primary screen, so that test needs the height it runs on to be listed. The last tests put the
 * window over a main window with recording board images on its client, and check placement, the
 * order of hiding and starting, and the Escape key.
 */
#include "FontMap.h"
#include "SupporterTestKit.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "THelpForm.h"
#include "TLabel.h"
#include "TestSupport.h"
#include "TextFormats.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The help document's pieces as the help window's table lists them, with the
// switches that include each.
QString ExpectedDocument(const QString& company, const QString& card, bool bSeries, bool multiPort,
                         bool cards)
{
    // One stretch of the RTF source and whether the switches include it. Order in the table is
    // order in the document.
    struct Piece {
        QString text;
        bool present;
    };
    // An RTF reader ignores line ends, and paragraphs end only at \par. They are still part of the
    // expected text because the comparison is of the whole source.
    const QString crlf = QStringLiteral("\r\n");
    // The names go in unescaped, so this table fits only names without backslashes, braces or
    // characters beyond ASCII. A piece without a closing \par runs on into the next one, as the
    // two about red circles do. In the header, \fs counts half points, so \fs24 is 12 points and
    // \fs32 is 16, and the colour table has no empty first entry, so \cf0 is white, \cf1 yellow,
    // \cf2 blue and \cf3 red.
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
    // Leaving a piece out adds nothing in its place, so its text, spaces and line end go together.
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
    // Set only by a test that asks about the order. It becomes null by itself when the window is
    // destroyed, so a late event cannot reach a dead window through it.
    QPointer<QWidget> Help;
    int Starts = 0;
    // Stays false while Help is unset, and is overwritten at each start, so it tells about the
    // latest one.
    bool HelpHiddenAtStart = false;

protected:
    bool event(QEvent* event) override
    {
        // The state is taken before the base class handles the event, so it shows the window as it
        // was on arrival. The event is then passed on, and the image still behaves as a board
        // image.
        if (event->type() == BoardImageStartEvent) {
            ++Starts;
            HelpHiddenAtStart = Help && !Help->isVisible();
        }
        return TBoardImage::event(event);
    }
};

// The client size the window takes on a screen of each height: scaled by height / 300,
// each side rounded to the nearest integer with halves to the even neighbour, never
// shrunk.
struct ScaledSize {
    int screenHeight, width, height;
};
// At 768 the factor is 2.56, so 305 x 138 becomes 780.8 x 353.28 and is listed as 781 x 353.
// Heights of 300 or less all keep 305 x 138, even 0, where the factor would leave nothing.
constexpr ScaledSize ScaledSizes[] = {
    {0, 305, 138},
    {200, 305, 138},
    {300, 305, 138},
    // 381.25 x 172.5: the half goes down to the even 172, where rounding half up gives 173.
    {375, 381, 172},
    {600, 610, 276},
    // 762.5 goes down to the even 762.
    {750, 762, 345},
    {768, 781, 353},
    // The offscreen platform's default screen; 367.99999999999994 goes to 368.
    {800, 813, 368},
    {960, 976, 442},
    // The screen the tests are given under CTest.
    {1024, 1041, 471},
    // 1067.5 goes up to the even 1068.
    {1050, 1068, 483},
};

TEST(HelpForm, HelpTextHoldsEachOptionalPartExactlyWhenItsSwitchIsOn)
{
    // The three low bits stand for the three switches, so the loop meets all eight combinations:
    // 5, for example, has bSeries and cards on and multiPort off. The trace prints the number when
    // one fails.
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
    // A backslash starts a control word in RTF and braces open and close groups, while é lies
    // beyond ASCII. Each must come out as plain text. The card name's closing brace stands before
    // its opening one, so left unescaped it would end the document's outer group early.
    const QString company = QStringLiteral("A\\B {C}");
    const QString card = QStringLiteral("Z}{ \u00e9");
    THelpForm help;
    help.SetHelpDocument(THelpForm::HelpDocument(company, card, true, true, true));
    const QTextDocument& shown = *help.HelpRich->document();
    EXPECT_EQ(shown.firstBlock().text(),
              company + QLatin1Char(' ') + card + QStringLiteral(" Series Setup Program"));
    EXPECT_TRUE(shown.toPlainText().contains(QStringLiteral("click \"Display ") + card +
                                             QStringLiteral(" Cards Installed\" under the File")));

    // A window with harmless names is the yardstick: an unescaped brace or backslash could swallow
    // or split paragraphs, and the block counts would then differ.
    THelpForm plain;
    plain.SetHelpDocument(
        THelpForm::HelpDocument(QStringLiteral("ORVEL"), QStringLiteral("Card"), true, true, true));
    EXPECT_EQ(shown.blockCount(), plain.HelpRich->document()->blockCount());
    // Text after the names must still get its own group's format, 32 half points being 16, which
    // shows that the groups stayed balanced.
    EXPECT_EQ(FormatOf(shown, QStringLiteral("Yellow circles")).fontPointSize(), 16);
}

// The help window showing the text of a board with bSeries and MultiPort set and no
// card list.
class ShownHelpText : public ::testing::Test {
protected:
    void SetUp() override
    {
        help.SetHelpDocument(THelpForm::HelpDocument(
            QStringLiteral("ORVEL"), QStringLiteral("USB-ZQ12-08"), true, true, false));
    }
    THelpForm help;
    // Declared after help because members are initialised in that order. It is bound before SetUp
    // loads the text, so the tests see the text only as long as SetHelpDocument fills this same
    // document rather than putting another in its place.
    const QTextDocument& document = *help.HelpRich->document();
};

TEST_F(ShownHelpText, ParagraphsBecomeBlocksWithAnEmptyOneAfterEach)
{
    // Each of the eight paragraphs ends in two \par, the first closing it and the second closing
    // an empty block. That makes 16 blocks, and the one left open after the last \par makes 17.
    const QStringList expectedStarts = {"ORVEL USB-ZQ12-08 Series Setup Program",
                                        "",
                                        "This program will help",
                                        "",
                                        "Yellow circles provide",
                                        "",
                                        "Blue circles are",
                                        "",
                                        "Red circles handle",
                                        "",
                                        "General Tips: Recommended",
                                        "",
                                        "Mouse over the",
                                        "",
                                        "Note: Make sure",
                                        "",
                                        ""};
    // Stops here on a wrong count, since the loop below and the fixed block numbers after it would
    // then compare the wrong paragraphs.
    ASSERT_EQ(document.blockCount(), expectedStarts.size());
    for (int i = 0; i < expectedStarts.size(); ++i) {
        const QString text = document.findBlockByNumber(i).text();
        // Every string starts with the empty string, so an empty entry needs a check of its own or
        // any text would pass.
        if (expectedStarts[i].isEmpty())
            EXPECT_TRUE(text.isEmpty()) << "block " << i << ": " << text.toStdString();
        else
            EXPECT_TRUE(text.startsWith(expectedStarts[i]))
                << "block " << i << ": " << text.toStdString();
    }
    EXPECT_EQ(document.firstBlock().text(),
              QStringLiteral("ORVEL USB-ZQ12-08 Series Setup Program"));
    // Text blocks have even numbers: 8 is the fifth paragraph, 12 the seventh and 14 the eighth.
    // Each is joined from two pieces of the document, and these checks look across the seam or at
    // the end of the second piece.
    EXPECT_TRUE(document.findBlockByNumber(8).text().contains(
        "the card is installed. Repeat the setup circles (using"));
    EXPECT_TRUE(document.findBlockByNumber(12).text().contains("on-screen. You can have all"));
    EXPECT_TRUE(document.findBlockByNumber(14).text().endsWith("on your device."));
}

TEST_F(ShownHelpText, EachRunHasTheSizeWeightAndColorOfItsGroup)
{
    // The same values as the document's colour table, in its order.
    const QColor white(255, 255, 255), yellow(255, 255, 64), blue(64, 64, 255), red(255, 64, 64);
    struct Run {
        const char* text;
        double points;
        bool bold;
        QColor color;
        // The text that stands right before the run, for words that occur more than once: "setup"
        // is also in "setup circles", and only "popups for " picks out the later one.
        const char* after = "";
    };
    const Run runs[] = {
        {"ORVEL USB-ZQ12-08 Series Setup Program", 12, false, white},
        {"This program will help you", 12, false, white},
        {"Yellow circles", 16, true, yellow},
        {" provide information", 12, false, white},
        {"Blue circles", 16, true, blue},
        {"Red circles", 16, true, red},
        {" handle calibration", 12, false, white},
        {"setup circles", 12, false, yellow},
        {" (using the same", 12, false, white},
        {"calibration circles", 12, false, red},
        {"General Tips:", 16, true, white},
        {"setup", 12, false, yellow, "popups for "},
        {"features", 12, false, blue, "popups for setup, "},
        {", and ", 12, false, white, "popups for setup, "},
        {"calibration", 12, false, red, "popups for setup, features, and "},
        {"Note:", 16, true, white},
        {" Make sure", 12, false, white},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.after) + run.text);
        const QTextCharFormat format =
            FormatOf(document, QLatin1String(run.text), QLatin1String(run.after));
        EXPECT_DOUBLE_EQ(format.fontPointSize(), run.points);
        EXPECT_EQ(format.fontWeight(), run.bold ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(format.foreground().color(), run.color);
        // The expected name goes through MapFontFamily as well, so the check follows the program's
        // font mapping instead of insisting on Verdana itself.
        EXPECT_EQ(Family(format), MapFontFamily(QStringLiteral("Verdana")));
    }
}

TEST_F(ShownHelpText, EmptyParagraphsKeepTheBodySize)
{
    // Block 1 is the empty one after the title. It has no characters to carry a format, so the
    // block's own character format is read, and that decides how high the empty line is.
    const QTextCharFormat format = document.findBlockByNumber(1).charFormat();
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12);
    EXPECT_EQ(Family(format), MapFontFamily(QStringLiteral("Verdana")));
}

TEST_F(ShownHelpText, EmDashStandsBetweenSpaces)
{
    // The source has two spaces after \emdash. The first only ends the control word, and the
    // second is the space shown.
    EXPECT_TRUE(document.toPlainText().contains(
        QStringLiteral("option group \u2014 the configuration options")));
}

TEST_F(ShownHelpText, ViewIsReadOnlyOnDarkGreenAndWrapsWithAVerticalScrollBarOnly)
{
    EXPECT_EQ(help.HelpRich->palette().color(QPalette::Base), QColor(0, 32, 0));
    EXPECT_TRUE(help.HelpRich->isReadOnly());
    EXPECT_EQ(help.HelpRich->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(help.HelpRich->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Wrapping at the widget's width goes with the missing horizontal bar: a line wider than the
    // view could not be scrolled to.
    EXPECT_EQ(help.HelpRich->lineWrapMode(), QTextEdit::WidgetWidth);
}

TEST(HelpForm, TheTextOpensAtItsBeginning)
{
    // A screen height of 300 keeps the window at 305 x 138, too small for the whole text, so there
    // is something to scroll.
    THelpForm help(nullptr, 300);
    help.SetHelpDocument(THelpForm::HelpDocument(QStringLiteral("ORVEL"),
                                                 QStringLiteral("USB-ZQ12-08"), true, true, true));
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    // What showing the window queued has run, the text is laid out for its shown width.
    ASSERT_TRUE(WaitForPostedEvents());
    // Without a scroll range the bar's value would be 0 whatever the window did, and the next
    // check would prove nothing.
    ASSERT_TRUE(WaitUntil([&] { return help.HelpRich->verticalScrollBar()->maximum() > 0; }));
    EXPECT_EQ(help.HelpRich->verticalScrollBar()->value(), 0);
    EXPECT_EQ(help.HelpRich->textCursor().position(), 0);
}

TEST(HelpForm, ClientSizeScalesWithTheScreenHeight)
{
    for (const ScaledSize& c : ScaledSizes) {
        SCOPED_TRACE(c.screenHeight);
        EXPECT_EQ(THelpForm::ScaledClientSize({305, 138}, c.screenHeight),
                  QSize(c.width, c.height));
        // The window must arrive at the same size as the bare calculation, already when
        // constructed and without being shown.
        THelpForm help(nullptr, c.screenHeight);
        EXPECT_EQ(help.ClientWidth(), c.width);
        EXPECT_EQ(help.ClientHeight(), c.height);
    }
}

TEST(HelpForm, ResizingKeepsTheTextFullAndTheButtonsNearThirdsOfTheWidthAlongTheBottom)
{
    // The text keeps its top at 24 and is 65 lower than the window; the buttons sit 33 above the
    // bottom edge. Their left edges fit centres at 101/305 and 203/305 of the width, less 36,
    // rounded: at 400 wide, 132.5 - 36 gives 96 and 266.2 - 36 gives 230.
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
    // One window goes through all the sizes, growing, shrinking and growing again, so positions
    // worked out from the previous layout instead of the current size would drift and fail.
    THelpForm help(nullptr, 300);
    help.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        help.SetClientSize(c.width, c.height);
        // A shown window may take its new size only after events have run, so the geometry is read
        // once the width has arrived.
        EXPECT_TRUE(WaitUntil([&] { return help.ClientWidth() == c.width; }));
        EXPECT_EQ(help.HelpRich->geometry(), c.rich);
        EXPECT_EQ(help.CloseButton->geometry(), c.close);
        EXPECT_EQ(help.StartButton->geometry(), c.start);
        EXPECT_EQ(help.HelpLabel->geometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(help.HelpLabel->width(), c.width);
        // As high as a line of its font, whatever the window's size.
        EXPECT_EQ(help.HelpLabel->height(), QFontMetrics(help.HelpLabel->font()).height());
    }

    // Scaling to the screen moves the controls the same way.
    const struct {
        int screenHeight;
        QRect rich, close, start;
    } scaledCases[] = {
        {768, {0, 24, 781, 288}, {223, 320, 73, 25}, {484, 320, 73, 25}},
        // 381 x 172: the buttons at 126.2 and 253.6 less half their width.
        {375, {0, 24, 381, 107}, {90, 139, 73, 25}, {218, 139, 73, 25}},
    };
    for (const auto& c : scaledCases) {
        SCOPED_TRACE(c.screenHeight);
        // A fresh window that is never shown: the controls must be in place from construction,
        // without a show or resize from outside.
        THelpForm scaled(nullptr, c.screenHeight);
        EXPECT_EQ(scaled.HelpRich->geometry(), c.rich);
        EXPECT_EQ(scaled.CloseButton->geometry(), c.close);
        EXPECT_EQ(scaled.StartButton->geometry(), c.start);
    }
}

TEST(HelpForm, IsAHiddenStayOnTopWindowScaledForThePrimaryScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const int screenHeight = screen->geometry().height();
    const auto expected =
        std::find_if(std::begin(ScaledSizes), std::end(ScaledSizes),
                     [&](const ScaledSize& c) { return c.screenHeight == screenHeight; });
    // A height missing from the table ends the test with a message, and keeps the end iterator
    // from being dereferenced below.
    ASSERT_NE(expected, std::end(ScaledSizes))
        << "no expected size for a screen " << screenHeight << " pixels high";

    // No screen height is passed here, so the window has to find the primary screen's by itself.
    THelpForm help;
    EXPECT_EQ(help.Caption(), QStringLiteral("Help"));
    EXPECT_TRUE(help.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(help.ClientWidth(), expected->width);
    EXPECT_EQ(help.ClientHeight(), expected->height);
    EXPECT_EQ(help.HelpLabel->text(), QStringLiteral("How to use this program"));
    EXPECT_EQ(help.HelpLabel->font().family(), MapFontFamily(QStringLiteral("Arial")));
    EXPECT_EQ(help.HelpLabel->font().pointSize(), 12);
    EXPECT_TRUE(help.HelpLabel->font().bold());
    EXPECT_EQ(help.CloseButton->text(), QStringLiteral("Close"));
    EXPECT_EQ(help.StartButton->text(), QStringLiteral("Start"));
    // Both buttons answer to Cancel, so these flags alone do not tell which one Escape presses;
    // EscapePressesCloseEvenWhenStartHasTheFocus checks that.
    EXPECT_TRUE(help.CloseButton->Cancel());
    EXPECT_TRUE(help.StartButton->Cancel());
    EXPECT_FALSE(help.isVisible());
}

TEST(HelpForm, OpensCentredOverTheMainWindowOnlyAtItsFirstShowing)
{
    TestBoardProgram program;
    // Wide enough to leave room on both sides. Frames aside, on a screen 800 high the help window
    // is 813 x 368 and opens at x = 60 + (1200 - 813) / 2 = 253 and y = 20 + (900 - 368) / 2 =
    // 286.
    program.Main->SetClientSize(1200, 900);
    program.Main->move(60, 20);
    ASSERT_TRUE(WaitUntil([&] { return program.Main->ClientWidth() == 1200; }));
    const QRect main = program.Main->frameGeometry();

    // Declared after program, so it is destroyed first, while the main window it was given still
    // exists.
    THelpForm help(program.Main.get());
    help.setVisible(true);
    ASSERT_TRUE(WaitUntil([&] { return help.isVisible(); }));
    const QRect own = help.frameGeometry();
    EXPECT_EQ(own.x(), main.x() + (main.width() - own.width()) / 2);
    EXPECT_EQ(own.y(), main.y() + (main.height() - own.height()) / 2);
    // Holds only if the help window is narrower than the main one, so the centring was not cut off
    // at the screen's edge.
    EXPECT_GT(own.x(), main.x());

    // Later showings leave it where it is, wherever the main window went.
    help.move(5, 7);
    help.setVisible(false);
    // The main window moves while the help window is hidden, so centring again at the next showing
    // would give another position than 5, 7.
    program.Main->move(200, 100);
    help.setVisible(true);
    EXPECT_EQ(help.pos(), QPoint(5, 7));
    // Asking for a window that is already visible must not move it either.
    help.setVisible(true);
    EXPECT_EQ(help.pos(), QPoint(5, 7));
}

TEST(HelpForm, NeverOpensAboveOrLeftOfTheScreenOrigin)
{
    TestBoardProgram program;
    // Smaller than the help window, so centring gives negative positions: on a screen 800 high, x
    // = 10 + (300 - 813) / 2 = -246 and y = 10 + (200 - 368) / 2 = -74, both raised to 0. This
    // needs a screen that scales the window up enough; at 305 wide it would open at x = 8.
    program.Main->SetClientSize(300, 200);
    program.Main->move(10, 10);
    THelpForm help(program.Main.get());
    help.setVisible(true);
    EXPECT_EQ(help.frameGeometry().topLeft(), QPoint(0, 0));
}

TEST(HelpForm, StartHidesTheWindowThenStartsTheTourOnTheFirstBoardImage)
{
    TestBoardProgram program;
    // A plain widget comes first among the client's children, so the board image has to be found
    // by its type and not by taking the first child.
    new QWidget(program.Main->Client());
    auto* first = new RecordingBoardImage(program.Main->Client());
    auto* second = new RecordingBoardImage(program.Main->Client());
    THelpForm help(program.Main.get());
    // Only the first image is told about the window, as it is the one that must get the start.
    first->Help = &help;
    help.show();
    ASSERT_TRUE(WaitUntil([&] { return help.isVisible(); }));

    QTest::mouseClick(help.StartButton, Qt::LeftButton);
    EXPECT_FALSE(help.isVisible());
    // Read straight after the click with no wait, so hiding and starting both have to be done by
    // the time the click returns.
    EXPECT_EQ(first->Starts, 1);
    EXPECT_TRUE(first->HelpHiddenAtStart);
    EXPECT_EQ(second->Starts, 0);
}

TEST(HelpForm, StartWithoutABoardImageOnlyHidesTheWindow)
{
    TestBoardProgram program;
    // A board image that is not a direct child of the client does not count.
    auto* panel = new QWidget(program.Main->Client());
    // Its parent is the panel, so a search that went below the client's direct children would find
    // it and count a start.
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
    // Here the help window is the supporter's own rather than one built by the test, and it
    // appears some time after the first idle, hence the longer wait below.
    program.RunFirstIdle();
    auto* help = static_cast<THelpForm*>(program.SetSup->HelpForm());
    ASSERT_TRUE(WaitUntil([&] { return help->isVisible(); }, 3000));
    help->activateWindow();
    // The hardest case: the key goes to Start, which has Cancel set too, yet Close must be the
    // button pressed.
    help->StartButton->setFocus();
    QTest::keyClick(help->StartButton, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
    // Either button would hide the window; the missing start is what shows that Close was pressed.
    EXPECT_EQ(board->Starts, 0);

    // Shown again from the menu, Escape from the text closes it as well.
    help->setVisible(true);
    help->HelpRich->setFocus();
    // The key is sent to the text view, so it has to get past that view to the window's buttons
    // and not be used up there.
    QTest::keyClick(help->HelpRich, Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}

} // namespace
