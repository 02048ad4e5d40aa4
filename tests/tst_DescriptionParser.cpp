// Reading a description's text into its tree: every kind of value the form text format
// writes, places counted in bytes of the file as read, and faults of the text told at
// their line.

#include "DescriptionError.h"
#include "DescriptionParser.h"

#include <gtest/gtest.h>

namespace {

using Description::Value;

// Failures print texts, not bytes.
std::string Show(const QString& text)
{
    // toStdString gives UTF-8, and the quotes make an empty text or a blank at either end visible
    // in the message.
    return '"' + text.toStdString() + '"';
}

// The text of an object with one property V of the value written, on line 2.
QByteArray WithValue(const QByteArray& written)
{
    return "object A: T\n  V = " + written + "\n  W = 1\nend\n";
}

// Each row is parsed in a text of its own and then compared with every field of the value, not
// just the one its kind uses. A row for a number therefore also proves that text, items and bytes
// stayed empty.
TEST(DescriptionParser, EveryKindOfValueReadsAsWritten)
{
    // Rows are filled by position and the fields from text on have defaults, so a row names them
    // only as far as the one it needs. A Real row has to pass {} for text and items to reach real.
    const struct {
        const char* what;
        QByteArray written;
        Value::Kind kind;
        QString text{};      // String, Ident, Graphic's path
        QStringList items{}; // List
        double real = 0;     // Real
        // Expected bytes that contain a zero need their length given, as in the row with four
        // bytes: built from a plain C string, the array would stop before the 00.
        QByteArray bytes{};  // Binary
    } cases[] = {
        {"character codes between quoted strings", "'T'#283'lesa'", Value::String,
         QStringLiteral("T\u011Blesa")},
        {"a character code alone", "#247", Value::String, QStringLiteral("\u00F7")},
        {"character codes in hex", "#$54#$11b#0", Value::String,
         QStringLiteral("T\u011B") + QChar(u'\0')},
        {"a quote written twice beside a code", "'it''s'#13#10", Value::String,
         QStringLiteral("it's\r\n")},
        {"codes joined with '+' over lines", "'a' +\n    #98 + #$63", Value::String,
         QStringLiteral("abc")},
        {"a character past U+FFFF as two codes", "#55357#56832", Value::String,
         QStringLiteral("\U0001F600")},
        {"the two halves of a pair split by '+'", "#55357 +\n    #56832", Value::String,
         QStringLiteral("\U0001F600")},
        {"UTF-8 of every length", "'\xC3\xA4\xE2\x9C\x93\xF4\x8F\xBF\xBF'", Value::String,
         QStringLiteral("\u00E4\u2713\U0010FFFF")},
        {"codes in a list of strings",
         "('a'#13 #10'b')",
         Value::List,
         {},
         {QStringLiteral("a\r"), QStringLiteral("\nb")}},
        {"a name", "True", Value::Ident, QStringLiteral("True")},
        {"a picture", "TBitmap 'a' +\n    #98", Value::Graphic, QStringLiteral("ab")},
        {"a number with a fraction", "1.000000000000000000", Value::Real, {}, {}, 1.0},
        {"a negative fraction", "-0.25", Value::Real, {}, {}, -0.25},
        {"an exponent", "1.5E3", Value::Real, {}, {}, 1500.0},
        {"a negative exponent", "-25e-4", Value::Real, {}, {}, -0.0025},
        {"an exponent with its sign", "7E+2", Value::Real, {}, {}, 700.0},
        {"an empty collection", "<>", Value::Collection},
        {"binary data over lines",
         "{\n    0A0b\n    FF00\n  }",
         Value::Binary,
         {},
         {},
         0,
         QByteArray("\x0A\x0B\xFF\x00", 4)},
        {"empty binary data", "{}", Value::Binary},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray text = WithValue(c.written);
        const auto root = Description::Parse(text);
        // Both properties are indexed below, so the count is asserted and not just expected. A
        // failed ASSERT leaves the whole test, and the rows after it do not run.
        ASSERT_EQ(root->properties.size(), 2u);
        const Description::Property& p = root->properties[0];
        const Value& v = p.value;
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.text, c.text) << Show(v.text);
        EXPECT_EQ(v.items, c.items);
        // The comparison is exact, with no tolerance: -25e-4 has to give the very double the
        // compiler makes of -0.0025, so a result even one rounding step away fails.
        EXPECT_EQ(v.real, c.real);
        EXPECT_EQ(v.bytes, c.bytes);
        // This holds for the Collection row as well, since its value is '<>'. Collections with
        // items are covered by the next test.
        EXPECT_TRUE(v.collection.empty());
        // The value's place is the bytes it was written in, however many lines it takes,
        // and the property after it keeps its line.
        EXPECT_EQ(text.mid(p.valueOffset, p.valueLength), c.written);
        EXPECT_EQ(root->properties[1].line, 3 + int(c.written.count('\n')));
    }
}

TEST(DescriptionParser, ACollectionHoldsItsItemsPropertiesWithTheirLines)
{
    const QByteArray text = "object A: T\n"
                            "  Params = <\n"
                            "    item\n"
                            "      Name = 'first'\n"
                            "      Size = 1.5\n"
                            "    end\n"
                            "    item end\n"
                            "    item\n"
                            "      Inner = <item Deep = {00} end>\n"
                            "    end>\n"
                            "  Left = 3\n"
                            "end\n";
    const auto root = Description::Parse(text);
    ASSERT_EQ(root->properties.size(), 2u);
    const Value& params = root->properties[0].value;
    ASSERT_EQ(params.kind, Value::Collection);
    // Three items, because 'item end' counts as one even though it holds nothing.
    ASSERT_EQ(params.collection.size(), 3u);

    const auto& first = params.collection[0];
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].name, QStringLiteral("Name"));
    EXPECT_EQ(first[0].value.text, QStringLiteral("first"));
    EXPECT_EQ(first[0].line, 4);
    EXPECT_EQ(first[1].name, QStringLiteral("Size"));
    EXPECT_EQ(first[1].value.real, 1.5);
    EXPECT_EQ(first[1].line, 5);
    // Places inside a collection count from the start of the whole text, not from the start of the
    // item or the collection, so the same mid() works at any depth.
    EXPECT_EQ(text.mid(first[1].valueOffset, first[1].valueLength), "1.5");

    EXPECT_TRUE(params.collection[1].empty());

    const auto& third = params.collection[2];
    ASSERT_EQ(third.size(), 1u);
    ASSERT_EQ(third[0].value.kind, Value::Collection);
    ASSERT_EQ(third[0].value.collection.size(), 1u);
    const Description::Property& deep = third[0].value.collection[0].at(0);
    EXPECT_EQ(deep.name, QStringLiteral("Deep"));
    // One zero byte differs from no bytes at all, so the expected array is built from a count and
    // a character; a literal "\0" would compare as empty.
    EXPECT_EQ(deep.value.bytes, QByteArray(1, '\0'));
    EXPECT_EQ(deep.line, 9);

    EXPECT_EQ(root->properties[1].name, QStringLiteral("Left"));
    EXPECT_EQ(root->properties[1].line, 11);
    EXPECT_EQ(root->endLine, 12);
}

// Every place is a byte offset into the text as given, whatever stands before it.
TEST(DescriptionParser, PlacesAreBytesOfTheTextAsRead)
{
    // Each row ends with the same object A and its Left = 10, and only what stands before or
    // between them changes. The characters of two, three and four bytes take 9 bytes but 4 UTF-16
    // units, so an offset counted in a QString would come out 5 short.
    const struct {
        const char* what;
        QByteArray text;
    } cases[] = {
        {"a byte order mark",
         "\xEF\xBB\xBFobject F: T\n  object A: T\n    Left = 10\n  end\nend\n"},
        {"CRLF line ends", "object F: T\r\n  object A: T\r\n    Left = 10\r\n  end\r\nend\r\n"},
        {"characters of two, three and four bytes before",
         "object F: T\n  Caption = '\xC3\xA4\xE2\x9C\x93\xF0\x9F\x98\x80'\n  object A: T\n"
         "    Left = 10\n  end\nend\n"},
        {"a name and a comment that are not ASCII",
         "\xEF\xBB\xBF// \xE2\x86\x90\r\nobject F: T\r\n  object \xC3\x84: T\r\n  end\r\n"
         "  object A: T\r\n    Left = 10\r\n  end\r\nend\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto root = Description::Parse(c.text);
        // The expected places are searched in the same bytes that were parsed, so none is counted
        // by hand. After a byte order mark the root starts at 3, not at 0.
        EXPECT_EQ(root->offset, c.text.indexOf("object F"));
        EXPECT_EQ(root->endOffset, c.text.lastIndexOf("end"));
        // A is the last child and not always the first: in the row with the name that is not
        // ASCII, another object comes before it.
        const Description::Node& a = *root->children.back();
        EXPECT_EQ(a.name, QStringLiteral("A"));
        EXPECT_EQ(a.offset, c.text.indexOf("object A"));
        // The search starts at Left because an earlier sibling may have an 'end' of its own, which
        // a search from the start would find first.
        EXPECT_EQ(a.endOffset, c.text.indexOf("end", c.text.indexOf("Left")));
        const Description::Property& left = a.properties.at(0);
        // With CRLF line ends Left stands at 13 + 15 + 4 = 32; counting each line end as one byte
        // would give 30.
        EXPECT_EQ(left.offset, c.text.indexOf("Left"));
        EXPECT_EQ(left.valueOffset, c.text.indexOf("10"));
        EXPECT_EQ(left.valueLength, 2);
    }
}

// The rule covers the whole text, comments and whatever follows the last 'end' included. The limit
// is exact: F4 90 80 80 is refused here as U+110000, while F4 8F BF BF, U+10FFFF, is read in the
// first test.
TEST(DescriptionParser, ATextThatIsNotUtf8IsRefusedAtTheLineOfItsFirstForeignByte)
{
    const struct {
        const char* what;
        QByteArray text;
        int line;
        // The byte named is the one that begins the bad sequence, not the one where decoding gets
        // stuck: for E2 9C followed by a quote it is E2. It is written as the two upper-case hex
        // digits the message shows.
        const char* byte;
    } cases[] = {
        {"a letter of a code page in a string", "object A: T\n  Caption = 'T\xECsla'\nend\n", 2,
         "EC"},
        {"a letter of a code page in a comment", "// caf\xE9\nobject A: T\nend\n", 1, "E9"},
        {"after a byte order mark", "\xEF\xBB\xBFobject A: T\r\n\r\n  // \x80\r\nend\r\n", 3, "80"},
        {"a sequence without its last byte", "object A: T\n  Caption = '\xE2\x9C'\nend\n", 2, "E2"},
        {"a sequence cut short by the end", "object A: T\nend\n\xF0\x9F\x98", 3, "F0"},
        {"an overlong '/'", "object A: T\n\xC0\xAF\nend\n", 2, "C0"},
        {"an encoded surrogate", "object A: T\n  Caption = '\xED\xA0\x80'\nend\n", 2, "ED"},
        {"a code past U+10FFFF", "object A: T\nend // \xF4\x90\x80\x80\n", 2, "F4"},
        {"a byte no UTF-8 has", "object A: T\nend\n\xFF", 3, "FF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ADD_FAILURE records the failure and goes on, so a text wrongly accepted does not keep
        // the later rows from running.
        try {
            (void)Description::Parse(c.text);
            ADD_FAILURE() << "read without error";
        } catch (const EDescriptionError& e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("byte 0x%1 is not UTF-8: save the description as UTF-8 text")
                          .arg(QLatin1String(c.byte)));
            EXPECT_EQ(e.Line(), c.line);
        }
    }
}

TEST(DescriptionParser, AFaultOfAValueIsToldAtItsLine)
{
    const struct {
        const char* what;
        QByteArray written; // the value of V, on line 2
        int line;
        QString message;
    } cases[] = {
        {"'#' without digits", "#'a'", 2, QStringLiteral("expected digits after '#'")},
        {"'#$' without hex digits", "'a'#$G", 2, QStringLiteral("expected hex digits after '#$'")},
        {"a code past one UTF-16 unit", "#65536", 2,
         QStringLiteral("character code #65536 is out of range 0..65535")},
        {"a hex code past one UTF-16 unit", "'a' +\n    #$10000", 3,
         QStringLiteral("character code #$10000 is out of range 0..65535")},
        {"the first half of a pair alone", "'a' +\n    #55357'b'", 3,
         QStringLiteral(
             "character code #55357 is half of a surrogate pair without its other half")},
        {"the second half of a pair alone", "#56832", 2,
         QStringLiteral(
             "character code #56832 is half of a surrogate pair without its other half")},
        {"the halves of a pair the wrong way round", "#56832#55357", 2,
         QStringLiteral(
             "character code #56832 is half of a surrogate pair without its other half")},
        {"'+' before no string", "'a' + 5", 2, QStringLiteral("expected a string")},
        {"a list that is not closed", "('a'\n  'b'\nend", 4,
         QStringLiteral("expected a string or ')'")},
        {"a fraction without digits", "1.", 2, QStringLiteral("bad number")},
        {"a number with two points", "1.5.3", 2, QStringLiteral("bad number")},
        {"an exponent without digits", "1E", 2, QStringLiteral("bad number")},
        {"a number that runs into a name", "12px", 2, QStringLiteral("bad number")},
        {"a number past any double", "1E999", 2, QStringLiteral("bad number")},
        {"a collection without items", "<Left = 1>", 2,
         QStringLiteral("expected 'item' or '>' in a collection")},
        {"a collection whose item is not closed", "<\n    item\n      Left = 1\n  >", 5,
         QStringLiteral("expected a property or 'end' in a collection item")},
        {"binary data that is not hex", "{\n    0A0G\n  }", 3,
         QStringLiteral("expected hex digits or '}' in binary data")},
        {"binary data of an odd number of digits", "{\n    0A0\n  }", 2,
         QStringLiteral("binary data with an odd number of hex digits")},
        {"a value nothing begins with", "$FF", 2, QStringLiteral("unexpected '$'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            (void)Description::Parse(WithValue(c.written));
            ADD_FAILURE() << "read without error";
        } catch (const EDescriptionError& e) {
            EXPECT_EQ(e.Message(), c.message) << Show(e.Message());
            EXPECT_EQ(e.Line(), c.line);
        }
    }
}

TEST(DescriptionParser, UnclosedBinaryDataIsToldAtItsStartAndNestingIsBounded)
{
    try {
        (void)Description::Parse("object A: T\n  Data = {\n    0A0B\n\n");
        ADD_FAILURE() << "read without error";
    } catch (const EDescriptionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("binary data not closed with '}'"));
        EXPECT_EQ(e.Line(), 2);
    }
    // The innermost '<>' counts as depth 1, so the loop starts at 1 and adds depth - 1 layers:
    // nested(2) writes <item V = <> end>.
    auto nested = [](int depth) {
        QByteArray value = "<>";
        for (int i = 1; i < depth; ++i)
            value = "<item V = " + value + " end>";
        return WithValue(value);
    };
    // 64 and 65 stand on either side of the limit, so moving it by one in either direction fails
    // this test.
    EXPECT_NO_THROW(Description::Parse(nested(64)));
    try {
        (void)Description::Parse(nested(65));
        ADD_FAILURE() << "read without error";
    } catch (const EDescriptionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("collections nested too deeply"));
    }
}

} // namespace
