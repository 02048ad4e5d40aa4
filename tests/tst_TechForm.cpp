/*
 * Checks the technical support window, first standing alone with a given company and calling
 * hours, then as the supporter builds it. The text is compared both as the static SupportText
 * returns it, with \r\n line ends, and as the memo gives it back, with \n. The remaining tests
 * cover layout, font, scroll position and closing by Escape. The layout figures hang together: the
 * memo takes the height less 33 pixels, and the 73 by 25 button sits at the bottom.
 */
#include "SupporterTestKit.h"
#include "TButton.h"
#include "TTechForm.h"
#include "TestSupport.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Must match the wording inside ProductSupportText exactly, since the test removes these strings
// from it to get the text without names.
const QString Company = QStringLiteral("ORVEL");
const QString CallHow = QStringLiteral("between 8 am and 5 pm Pacific Time at 1-800-555-0199");

// The support text with the product's maker and calling hours.
const QString ProductSupportText = QStringLiteral(
    "There are several ways to get technical support. First and fastest is to skim the relevant "
    "sections of the manual. However, some questions require personal assistance, and ORVEL "
    "stands ready to provide that help. You can call us between 8 am and 5 pm Pacific Time at "
    "1-800-555-0199 for any of your product questions.\r\n\r\nIn order to provide the best and "
    "fastest support possible, we ask that you be at your computer when you call, and have the "
    "ORVEL product manual and Software Master CD at hand.");

TEST(TechForm, SupportTextNamesTheMakerAndTheCallingHours)
{
    // Without a maker and hours only the fixed words stay, with both spaces around each gap.
    QString withoutNames = ProductSupportText;
    // remove() takes out both places where the company stands, so "and ORVEL stands" becomes "and
    // stands" with two spaces.
    withoutNames.remove(CallHow).remove(Company);
    // These guard the expected text itself: if the names no longer matched, nothing would be
    // removed and the second row would be wrong.
    ASSERT_TRUE(withoutNames.contains(QStringLiteral("and  stands ready")));
    ASSERT_TRUE(withoutNames.contains(QStringLiteral("call us  for any")));
    ASSERT_TRUE(withoutNames.contains(QStringLiteral("have the  product manual")));

    struct Case {
        QString company, callHow, text;
    } cases[] = {
        {Company, CallHow, ProductSupportText},
        {QString(), QString(), withoutNames},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.company.toStdString());
        EXPECT_EQ(TTechForm::SupportText(c.company, c.callHow).toStdString(), c.text.toStdString());

        // The memo shows two paragraphs with an empty line between them.
        TTechForm form(nullptr, c.company, c.callHow);
        // The \r\n\r\n between the paragraphs counts as two breaks, so the split gives the first
        // paragraph, an empty string and the second paragraph.
        const QStringList lines = form.TechMemo->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 3);
        EXPECT_TRUE(lines[1].isEmpty());
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("In order to provide")));
    }
}

TEST(TechForm, IsAStayOnTopWindowFittedToItsControls)
{
    TTechForm form(nullptr, QStringLiteral("ORVEL"), QStringLiteral("now"));
    EXPECT_EQ(form.Caption(), QStringLiteral("Technical Support"));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(form.ClientWidth(), 305);
    // 122 is the memo's 89, a gap of 8 and the button's 25. The button's left edge is (305 - 73) /
    // 2 = 116.
    EXPECT_EQ(form.ClientHeight(), 122);
    EXPECT_EQ(form.TechMemo->geometry(), QRect(0, 0, 305, 89));
    EXPECT_EQ(form.CloseButton->geometry(), QRect(116, 97, 73, 25));
    EXPECT_EQ(form.CloseButton->text(), QStringLiteral("Close"));
    // Makes Escape act as a click on this button, on which the Escape test below relies.
    EXPECT_TRUE(form.CloseButton->Cancel());
    EXPECT_TRUE(form.TechMemo->isReadOnly());
    EXPECT_EQ(form.TechMemo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(form.TechMemo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(form.isVisible());
}

TEST(TechForm, ShownTheFirstTimeItStartsAtTheTopOfTheText)
{
    TTechForm form(nullptr, Company, CallHow);
    form.show();
    // The scroll range is settled only after the window is laid out and its pending events have
    // run, so the bar is read after both.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
    const QScrollBar* bar = form.TechMemo->verticalScrollBar();
    // With nothing to scroll, a value of 0 would prove nothing.
    ASSERT_GT(bar->maximum(), 0) << "the text must be longer than the memo";
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(form.TechMemo->textCursor().position(), 0);
    EXPECT_FALSE(form.TechMemo->document()->isModified());
}

TEST(TechForm, ItsTextIsInTheFormsDefaultFontWhateverTheDesktopsFontIs)
{
    const QFont desktopFont = QApplication::font();
    // The form is built while the other font is in force. The old one is put back before the
    // checks, so it does not leak into later tests.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 14));
    TTechForm form(nullptr, QStringLiteral("ORVEL"), QStringLiteral("now"));
    QApplication::setFont(desktopFont);
    for (const QWidget* w : {static_cast<const QWidget*>(form.TechMemo),
                             static_cast<const QWidget*>(form.CloseButton)}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("Liberation Sans"))
            << w->objectName().toStdString();
        EXPECT_EQ(w->font().pixelSize(), 11) << w->objectName().toStdString();
    }
}

TEST(TechForm, ResizingKeepsTheMemoFullAndTheButtonCentredAtTheBottom)
{
    // The rows run in order on one form, so each resize starts from the previous layout. A half
    // pixel may fall either way: (610 - 73) / 2 = 268.5 is placed at 268, but (200 - 73) / 2 =
    // 63.5 at 64.
    struct Case {
        int width, height;
        QSize memo;
        QPoint button;
    } cases[] = {
        {305, 122, {305, 89}, {116, 97}},
        {610, 300, {610, 267}, {268, 275}},
        {400, 150, {400, 117}, {163, 125}},
        {200, 80, {200, 47}, {64, 55}},
    };
    TTechForm form(nullptr, QStringLiteral("ORVEL"), QStringLiteral("now"));
    form.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        form.SetClientSize(c.width, c.height);
        EXPECT_TRUE(WaitUntil([&] { return form.ClientWidth() == c.width; }));
        EXPECT_EQ(form.TechMemo->geometry(), QRect(QPoint(0, 0), c.memo));
        EXPECT_EQ(form.CloseButton->geometry(), QRect(c.button, QSize(73, 25)));
        // Twice the centre plus one is left edge plus right edge, so this compares the two side
        // margins and lets them differ by 2. At width 200 it is 2 * 100 + 1 - 200 = 1.
        EXPECT_LE(std::abs(form.CloseButton->geometry().center().x() * 2 + 1 - c.width), 2);
    }
}

TEST(TechForm, EscapeWhileCloseHasTheFocusHidesTheWindow)
{
    TestBoardProgram program;
    program.RunFirstIdle();
    auto* tech = static_cast<TTechForm*>(program.SetSup->TechForm());
    ASSERT_NE(tech, nullptr);
    // SupportText ends its lines with \r\n while the memo returns \n, so the expected text is
    // converted before comparing.
    EXPECT_EQ(
        tech->TechMemo->toPlainText(),
        TTechForm::SupportText(QStringLiteral("ORVEL"), QStringLiteral("between 8 am and 5 pm"))
            .replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    tech->setVisible(true);
    tech->activateWindow();
    // The key is sent to the button, which should have the focus as it would when a user presses
    // Escape there.
    tech->CloseButton->setFocus();
    QTest::keyClick(tech->CloseButton, Qt::Key_Escape);
    EXPECT_FALSE(tech->isVisible());
}

} // namespace
