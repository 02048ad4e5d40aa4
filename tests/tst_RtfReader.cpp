/*
 * Feeds small RTF byte strings into an empty QTextDocument and compares the resulting blocks and
 * character formats with hand-written expectations. Cases about text go through ReadText, which
 * reads into a temporary document and flattens it with DocumentText. Cases about formatting keep
 * the document and look up a run by its text with FormatOf. Tables of inputs cover escapes, group
 * scoping, malformed data and nesting depth. The last test goes the other way: it escapes plain
 * text and reads it back.
 */
#include "RtfReader.h"
#include "TextFormats.h"

#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

// Failure messages show strings as text.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << text.toStdString();
}

namespace {

// Every block's text, joined by '\n', characters kept as the document holds them.
QString DocumentText(const QTextDocument& document)
{
    // toPlainText() would turn U+2028 into '\n' and a no-break space into a plain space, hiding
    // differences the cases below check. A document that ends in a paragraph break has an empty
    // last block, so the joined text then ends in '\n'.
    QStringList blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        blocks << block.text();
    return blocks.join(QLatin1Char('\n'));
}

QString ReadText(const QByteArray& rtf)
{
    QTextDocument document;
    RtfReader::Read(rtf, document);
    return DocumentText(document);
}

TEST(RtfReader, HeaderWordsAndSourceLineBreaksLeaveNoTrace)
{
    QTextDocument document;
    RtfReader::Read(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\\viewkind4\\uc1\\pard\\f0\\fs24"
        "\\cf0\r\nTitle\\par\\par\r\nOne sentence. \r\nThe same paragraph.\\par\\par\r\n}",
        document);
    EXPECT_EQ(DocumentText(document), "Title\n\nOne sentence. The same paragraph.\n\n");
    // Four \par words make five blocks: the title, an empty one, the sentence and two empty ones
    // at the end.
    EXPECT_EQ(document.blockCount(), 5);
    // \fs counts half-points, so \fs24 is 12 points.
    EXPECT_DOUBLE_EQ(FormatOf(document, "Title").fontPointSize(), 12);
}

TEST(RtfReader, BoldRunInAGroupTakesItsSizeAndColorThenTheTextAfterItReturns)
{
    QTextDocument document;
    // The colour table has no empty first entry here, so \cf0 is a real colour, white, and \cf1 is
    // yellow. The space after \b only ends the word, while the spaces before the brace and after
    // the closing one are text.
    RtfReader::Read(R"({\rtf1{\fonttbl{\f0\fswiss\fprq2\fcharset0 Verdana;}})"
                    R"({\colortbl\red255\green255\blue255;\red255\green255\blue64;})"
                    R"(\pard\f0\fs24\cf0 Before {\cf1\fs32\b Bold run} after})",
                    document);
    EXPECT_EQ(DocumentText(document), "Before Bold run after");
    const QColor white(255, 255, 255), yellow(255, 255, 64);
    struct Run {
        const char* text;
        double points;
        bool bold;
        QColor color;
    };
    const Run runs[] = {
        {"Before ", 12, false, white},
        {"Bold run", 16, true, yellow},
        {" after", 12, false, white},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.text);
        const QTextCharFormat format = FormatOf(document, run.text);
        EXPECT_DOUBLE_EQ(format.fontPointSize(), run.points);
        EXPECT_EQ(format.fontWeight(), run.bold ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(format.foreground().color(), run.color);
        EXPECT_EQ(Family(format), "DejaVu Sans");
    }
}

TEST(RtfReader, EmptyParagraphsKeepTheCurrentFontAndSize)
{
    QTextDocument document;
    RtfReader::Read(R"({\rtf1{\fonttbl{\f0\fswiss Verdana;}}\f0\fs24 Title\par\par Body})",
                    document);
    // Fatal, because the checks after it look into block 1.
    ASSERT_EQ(document.blockCount(), 3);
    EXPECT_TRUE(document.findBlockByNumber(1).text().isEmpty());
    // An empty block has no characters to carry a format, so the font has to be stored on the
    // block itself.
    const QTextCharFormat format = document.findBlockByNumber(1).charFormat();
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12);
    EXPECT_EQ(Family(format), "DejaVu Sans");
}

TEST(RtfReader, ReadsTextEscapesAndSpecialCharacters)
{
    struct Case {
        const char* rtf;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {R"({\rtf1 a\\b\{c\}})", "a\\b{c}"},
        {R"({\rtf1 caf\'e9 \'80\'96\'93x\'94\'E9})", "café €–“x”é"},
        {"{\\rtf1 a\r\nb\rc\nd}", "abcd"},
        {"{\\rtf1 a\\par b\\par\\par c}", "a\nb\n\nc"},
        {"{\\rtf1 a\\\nb}", "a\nb"},
        {R"({\rtf1 a\tab b\line c})", "a\tb\u2028c"},
        {R"({\rtf1 group \emdash  the})", "group \u2014 the"},
        {R"({\rtf1 \emdash\endash\bullet\lquote\rquote\ldblquote\rdblquote})",
         "\u2014\u2013\u2022\u2018\u2019\u201C\u201D"},
        {R"({\rtf1 a\~b\-c\_d})", "a\u00A0b\u00ADc\u2011d"},
        {R"({\rtf1 \u8212? x})", "\u2014 x"},
        {R"({\rtf1 \u-10179?\u-8704?!})", "\U0001F600!"},
        {R"({\rtf1 \uc2\u233ab c})", "é c"},
        {R"({\rtf1 \uc0\u233 x})", "éx"},
        {R"({\rtf1 \u233\'3f x})", "é x"},
        {R"({\rtf1 {\uc3\u233}abc})", "éabc"},
        {R"({\rtf1 a\foo123 b\bar c\zz-4d})", "abcd"},
        {R"({\rtf1 a\' b\'7 c})", "a b c"},
        {R"({\rtf1 a{\*\unknown hidden {nested} text}b})", "ab"},
        {R"({\rtf1 a{\info{\title T}x}b{\stylesheet{\s0 Normal;}}c})", "abc"},
        {R"({\rtf1 a{\pict\bin3 {{{}b{\*\fonttbl{\f0 X;}}c})", "abc"},
        {R"({\rtf1 a{\fonttbl{\f0 Verdana;}}{\colortbl;\red1;}b})", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadText(c.rtf), QString::fromUtf8(c.text)) << c.rtf;
}

TEST(RtfReader, GroupsRestoreTheFormattingTheyChange)
{
    QTextDocument document;
    RtfReader::Read(R"({\rtf1{\colortbl;\red255\green0\blue0;\red0\green0\blue255;})"
                    R"(\fs20 a{\b\i\ul\cf1\fs40 b{\b0\cf2 c}d}e\b f\plain g})",
                    document);
    // Table entries 1 and 2; entry 0 is the empty one before the first semicolon.
    const QColor red(255, 0, 0), blue(0, 0, 255);
    struct Run {
        const char* text;
        double points;
        bool bold;
        bool italic;
        QColor color; // invalid: the view's own colour
    };
    // \b0 and \cf2 hold up to their own closing brace, so "d" is bold and red again. \plain puts
    // the size back to 12 points, not to the 10 that \fs20 had set.
    const Run runs[] = {
        {"a", 10, false, false, QColor()}, {"b", 20, true, true, red},
        {"c", 20, false, true, blue},      {"d", 20, true, true, red},
        {"e", 10, false, false, QColor()}, {"f", 10, true, false, QColor()},
        {"g", 12, false, false, QColor()},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.text);
        const QTextCharFormat format = FormatOf(document, run.text);
        EXPECT_DOUBLE_EQ(format.fontPointSize(), run.points);
        EXPECT_EQ(format.fontWeight() == QFont::Bold, run.bold);
        EXPECT_EQ(format.fontItalic(), run.italic);
        EXPECT_EQ(format.fontUnderline(), run.italic);
        // An unset brush also reports black as its colour, so the property itself has to be
        // checked to tell "no colour" from an explicit black.
        if (run.color.isValid())
            EXPECT_EQ(format.foreground().color(), run.color);
        else
            EXPECT_FALSE(format.hasProperty(QTextFormat::ForegroundBrush));
    }
}

TEST(RtfReader, ColorIndexOutsideTheColorTableIsIgnored)
{
    QTextDocument document;
    RtfReader::Read(R"({\rtf1{\colortbl;\red255\green0\blue0;}\cf1 a\cf2 b\cf-1 c\cf0 d})",
                    document);
    // Only indexes 0 and 1 exist, so \cf2 and \cf-1 leave red in force and the three letters share
    // one format.
    EXPECT_EQ(FormatOf(document, "abc").foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(FormatOf(document, "d").hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfReader, FontsComeFromTheFontTableThroughTheFontMap)
{
    QTextDocument document;
    RtfReader::Read(R"({\rtf1\deff1{\fonttbl{\f0\fswiss Verdana;}{\f1 Arial;})"
                    R"({\f2\froman{\*\panose 0}Times New Roman;}\f3 Frutiger;})"
                    R"(a\f0 b\f2 c\f3 d\f9 e})",
                    document);
    // Nothing selects a font before "a", so \deff1 decides: entry 1, Arial, which the font map
    // turns into Liberation Sans.
    EXPECT_EQ(Family(FormatOf(document, "a")), "Liberation Sans");
    EXPECT_EQ(Family(FormatOf(document, "b")), "DejaVu Sans");
    EXPECT_EQ(FormatOf(document, "b").fontStyleHint(), QFont::SansSerif);
    // The nested \panose group must not leak into the font name, or the map would not find Times
    // New Roman.
    EXPECT_EQ(Family(FormatOf(document, "c")), "Liberation Serif");
    // A name the map has no substitute for is kept as it stands.
    EXPECT_EQ(Family(FormatOf(document, "d")), "Frutiger");
    // \f9 is not in the table: the text goes back to the default font instead of staying in
    // Frutiger.
    EXPECT_EQ(Family(FormatOf(document, "e")), "Liberation Sans");
}

TEST(RtfReader, MalformedInputReadsAsFarAsItMakesSense)
{
    struct Case {
        // A byte array and not a C string, because one case holds a NUL byte; its length of 16 is
        // given so that the bytes after the NUL count.
        QByteArray rtf;
        const char* text; // UTF-8
    };
    const Case cases[] = {
        {"{\\rtf1 a}}}b", "ab"},
        {"{\\rtf1 {{a", "a"},
        {"}{\\rtf1 a", "a"},
        {"plain", "plain"},
        {"{\\rtf1 a\\", "a"},
        {"{\\rtf1 a\\'", "a"},
        {"{\\rtf1 a\\'4", "a"},
        {"{\\rtf1 a\\'4g}", "ag"},
        {"{\\rtf1 a\\fs", "a"},
        {"{\\rtf1 a\\fs-", "a-"},
        {"{\\rtf1 \\fs99999999999999999999 a\\b-99999999999999999999 b}", "ab"},
        {"{\\rtf1 a\\bin99999999999999 xyz}", "a"},
        {"{\\rtf1 a\\bin-5 b\\bin c}", "abc"},
        {QByteArray("{\\rtf1 a\0b\\'00c}", 16), "abc"},
        {"{\\rtf1 \\u99999999?x\\u-99999?y}", "\uFFFDx\uFFFDy"},
        {"{\\rtf1 \\u-10179?x\\u-8704?y}", "\uFFFDx\uFFFDy"},
        {"{\\rtf1 \\uc99999999999\\u233 abc{d}}", "éd"},
        {"{\\rtf1 \\u8233?a\\u65533?\\u64976?}", "\u2028a\uFFFD\uFFFD"},
        {"{\\rtf1{\\colortbl\\red999\\green-5\\blue1;\\red;}\\cf1 a}", "a"},
        {"{\\rtf1{\\fonttbl\\f0 Verdana;\\f1 Arial}{\\colortbl\\red9", ""},
        {"{\\rtf1 \\" + QByteArray(5000, 'x') + " y}", "y"},
    };
    // The message is cut to 80 bytes because one input holds a control word of 5000 letters.
    for (const Case& c : cases)
        EXPECT_EQ(ReadText(c.rtf), QString::fromUtf8(c.text)) << c.rtf.left(80).toStdString();

    QTextDocument document;
    RtfReader::Read("{\\rtf1{\\colortbl;\\red999\\green-5\\blue1;}\\cf1\\fs99999999999 a}",
                    document);
    // Values out of range are clamped and not dropped: 999 becomes 255 and -5 becomes 0.
    EXPECT_EQ(FormatOf(document, "a").foreground().color(), QColor(255, 0, 1));
    EXPECT_DOUBLE_EQ(FormatOf(document, "a").fontPointSize(), 1638);
}

TEST(RtfReader, DeepNestingKeepsTextAndScoping)
{
    constexpr int huge = 100000;
    // A reader that called itself once per brace could run out of stack here. Braces beyond the
    // depth limit still have to be matched, so that "after" is read as text.
    EXPECT_EQ(ReadText(QByteArray(huge, '{') + "deep" + QByteArray(huge, '}') + "after"),
              "deepafter");
    EXPECT_EQ(ReadText(QByteArray(huge, '{') + "\\b unclosed"), "unclosed");

    // Below the depth limit formatting applies; beyond it only text does. Either way
    // the text after the groups is back to the outer formatting.
    for (const int depth : {900, 1200}) {
        SCOPED_TRACE(depth);
        QTextDocument document;
        RtfReader::Read("{\\rtf1 " + QByteArray(depth, '{') + "\\b x\\par" +
                            QByteArray(depth, '}') + "y}",
                        document);
        // \par still breaks the paragraph at 1200 levels, where \b no longer has an effect.
        EXPECT_EQ(DocumentText(document), "x\ny");
        // 900 and 1200 lie well to either side of the limit, so its exact value is not pinned down
        // here.
        EXPECT_EQ(FormatOf(document, "x").fontWeight() == QFont::Bold, depth < 1000);
        EXPECT_EQ(FormatOf(document, "y").fontWeight(), QFont::Normal);
    }
}

TEST(RtfReader, EscapedTextReadsBackUnchanged)
{
    const QString texts[] = {
        QStringLiteral("back\\slash \\par not a word"),
        QStringLiteral("{braces} and }{ reversed"),
        QString::fromUtf8("Caf\u00e9 M\u00fcller"),
        QString::fromUtf8("\u20ac 5, \u2014 dash"),
        QString::fromUtf8("emoji \U0001F600 end"),
        QString::fromUtf8("\\u233? {\\b} \u00e9\U0001F600}"),
        QStringLiteral("tab\there"),
        QStringLiteral("  spaces  "),
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString escaped = RtfReader::Escape(text);
        // The escaped text is cut down to Latin-1 bytes below; a character above 0x7F left in it
        // would then depend on the code page.
        for (const QChar c : escaped)
            EXPECT_LT(c.unicode(), 0x80);
        // The space after \rtf1 ends that word, so leading spaces of the text itself survive.
        EXPECT_EQ(ReadText("{\\rtf1 " + escaped.toLatin1() + "}"), text);
    }
    EXPECT_EQ(RtfReader::Escape(QString::fromUtf8("\u00e9\U0001F600")),
              "\\u233?\\u-10179?\\u-8704?");
    // Line breaks are not among the texts above because they come back changed: "\r\n" and "\n"
    // each turn into one U+2028, a break inside the paragraph.
    EXPECT_EQ(ReadText("{\\rtf1 " + RtfReader::Escape("a\r\nb\nc").toLatin1() + "}"),
              QString::fromUtf8("a\u2028b\u2028c"));
}

} // namespace
