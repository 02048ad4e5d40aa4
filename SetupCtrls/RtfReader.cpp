/*
 * Turns RTF bytes into formatted text in a QTextDocument in a single forward pass, and escapes
 * plain text for the reverse direction. Control words change the current group state, while
 * characters go to whatever destination that state names: the document, the font table, the colour
 * table or nowhere. Document text collects in a run that is inserted when the look changes, a
 * paragraph ends or the input ends. Fonts are looked up when a run is inserted but colours when
 * they are selected, so a colour table has to come before the text that uses it.
 */
#include "RtfReader.h"

#include "FontMap.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::size_t maxGroupDepth = 1000;
// Longer names are treated as unknown without a lookup, so a run of letters of any length costs
// one scan and no hashing.
constexpr std::size_t maxWordLength = 32;
// Further characters of a font name are dropped, so an entry that lacks its ';' cannot gather the
// rest of the input as a name.
constexpr qsizetype maxFontNameLength = 256;
// Sizes are kept in half points as \fs gives them: 24 is 12 pt, and the limits below are 1 pt and
// 1638 pt.
constexpr int defaultHalfPoints = 24;
constexpr int minHalfPoints = 2;
constexpr int maxHalfPoints = 3276;
constexpr char16_t replacementChar = 0xFFFD;

// Bytes 0x80 to 0x9F of Windows-1252; the five bytes it leaves undefined keep their
// own value, as Windows decodes them, and are dropped later as control characters.
constexpr char16_t cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes outside 0x80 to 0x9F have the same value in Windows-1252 and Unicode, so the table covers
// just that range: 0x93 takes entry 19, the left double quote U+201C. The parameter is unsigned
// because a plain char may be negative and would then miss the range test.
char16_t DecodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0) return cp1252High[byte - 0x80];
    return byte;
}

// Tests ASCII alone, independent of the locale, since control words are made of ASCII letters and
// a byte such as 0xE9 has to end the word.
bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns -1 for a character that is no hex digit, which ReadSymbol uses to stop after fewer than
// two digits.
int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Where Text sends characters. Skip is sticky: nested groups inherit it, and EnterDestination
// refuses to leave it, until the group that set it closes.
enum class Destination { Text, FontTable, ColorTable, Skip };

enum class Word {
    Unknown,
    FontTable,
    ColorTable,
    SkipGroup,
    DefaultFont,
    Plain,
    Font,
    FontSize,
    Color,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    FallbackCount,
    FamilyHint,
    Red,
    Green,
    Blue,
    Par,
    Character,
    Unicode,
    Binary,
};

// What a control word means to Apply. The character is used with Word::Character and the hint with
// Word::FamilyHint; other words leave both at their defaults.
struct Keyword {
    Word word = Word::Unknown;
    char16_t character = 0;
    QFont::StyleHint hint = QFont::AnyStyle;
};

// Returns a reference into a table that lives as long as the program, so the caller may keep it.
// Names are case-sensitive, and an unlisted one yields Word::Unknown, which Apply ignores.
const Keyword& FindKeyword(std::string_view name)
{
    static const Keyword unknown;
    // Built once, at the first call. The keys are views of string literals, so they stay valid; a
    // key made from a temporary string would dangle.
    static const std::unordered_map<std::string_view, Keyword> keywords = [] {
        std::unordered_map<std::string_view, Keyword> map = {
            {"fonttbl", {Word::FontTable}},
            {"colortbl", {Word::ColorTable}},
            {"deff", {Word::DefaultFont}},
            {"plain", {Word::Plain}},
            {"f", {Word::Font}},
            {"fs", {Word::FontSize}},
            {"cf", {Word::Color}},
            {"b", {Word::Bold}},
            {"i", {Word::Italic}},
            {"ul", {Word::Underline}},
            {"ulnone", {Word::UnderlineNone}},
            {"uc", {Word::FallbackCount}},
            {"fnil", {Word::FamilyHint, 0, QFont::AnyStyle}},
            {"froman", {Word::FamilyHint, 0, QFont::Serif}},
            {"fswiss", {Word::FamilyHint, 0, QFont::SansSerif}},
            {"fmodern", {Word::FamilyHint, 0, QFont::TypeWriter}},
            {"fscript", {Word::FamilyHint, 0, QFont::Cursive}},
            {"fdecor", {Word::FamilyHint, 0, QFont::Decorative}},
            {"red", {Word::Red}},
            {"green", {Word::Green}},
            {"blue", {Word::Blue}},
            {"par", {Word::Par}},
            {"line", {Word::Character, 0x2028}},
            {"tab", {Word::Character, u'\t'}},
            {"emdash", {Word::Character, 0x2014}},
            {"endash", {Word::Character, 0x2013}},
            {"emspace", {Word::Character, 0x2003}},
            {"enspace", {Word::Character, 0x2002}},
            {"bullet", {Word::Character, 0x2022}},
            {"lquote", {Word::Character, 0x2018}},
            {"rquote", {Word::Character, 0x2019}},
            {"ldblquote", {Word::Character, 0x201C}},
            {"rdblquote", {Word::Character, 0x201D}},
            {"u", {Word::Unicode}},
            {"bin", {Word::Binary}},
        };
        // Groups whose contents are not document text.
        for (std::string_view name : {"info",       "stylesheet", "pict",
                                      "object",     "objdata",    "header",
                                      "headerl",    "headerr",    "headerf",
                                      "footer",     "footerl",    "footerr",
                                      "footerf",    "footnote",   "annotation",
                                      "atnid",      "atnauthor",  "fldinst",
                                      "filetbl",    "listtable",  "listoverridetable",
                                      "revtbl",     "rsidtbl",    "generator",
                                      "xmlnstbl",   "falt",       "panose",
                                      "nonshppict", "shp",        "pn",
                                      "txe",        "xe",         "tc",
                                      "bkmkstart",  "bkmkend",    "template",
                                      "comment",    "author",     "title",
                                      "subject",    "keywords",   "operator",
                                      "doccomm",    "company",    "creatim",
                                      "revtim",     "printim",    "buptim",
                                      "private",    "datafield",  "ftnsep",
                                      "ftnsepc",    "ftncn",      "aftnsep",
                                      "aftnsepc",   "aftncn"})
            map.emplace(name, Keyword{Word::SkipGroup});
        return map;
    }();
    if (name.size() > maxWordLength) return unknown;
    const auto found = keywords.find(name);
    return found == keywords.end() ? unknown : found->second;
}

// An entry of the colour table. While isAuto is true, rgb has no meaning and CharFormat sets no
// foreground, which leaves the colour to the view.
struct Color {
    bool isAuto = true;
    QRgb rgb = 0;
    bool operator==(const Color&) const = default;
};

// The character formatting that a group saves and restores.
struct Look {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = defaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    Color color;
    bool operator==(const Look&) const = default;
};

// What '{' saves and '}' restores. Parser state outside this struct, such as the font table or a
// waiting surrogate, carries across group borders.
struct GroupState {
    Look look;
    Destination destination = Destination::Text;
    int fallbackCount = 1;
};

struct FontEntry {
    QString family;
    QFont::StyleHint hint = QFont::AnyStyle;
};

// Holds a bare pointer into the byte array and a cursor on the document, so both have to outlive
// it. Run consumes the input, so an instance serves for one document.
class Parser {
public:
    Parser(const QByteArray& rtf, QTextDocument& document)
        : m_data(rtf.constData())
        , m_size(rtf.size())
        , m_cursor(&document)
    {
    }

    void Run()
    {
        // Outside an edit block every insert lays out the current paragraph again to
        // place the cursor, which makes long paragraphs quadratic.
        m_cursor.beginEditBlock();
        while (m_pos < m_size) {
            const char c = m_data[m_pos++];
            switch (c) {
            case '{':
                m_pendingFallback = 0;
                OpenGroup();
                break;
            case '}':
                m_pendingFallback = 0;
                CloseGroup();
                break;
            case '\\':
                ReadControl();
                break;
            case '\r':
            case '\n':
                break;
            default:
                if (!SkipFallback()) Text(DecodeByte(static_cast<unsigned char>(c)));
                break;
            }
        }
        // The input may end on a high surrogate or inside a run. The surrogate goes first, since
        // it adds its replacement character to the run that Flush then inserts.
        EndSurrogate();
        Flush();
        m_cursor.endEditBlock();
    }

private:
    void OpenGroup()
    {
        // Once one group has overflowed, those inside it must be counted too, even though the
        // stack has not grown; otherwise the closing braces would pop the wrong states. The 1001st
        // nested group is the first to be counted here.
        if (m_overflowDepth > 0 || m_groups.size() >= maxGroupDepth) {
            ++m_overflowDepth;
            return;
        }
        m_groups.push_back(m_state);
    }

    void CloseGroup()
    {
        if (m_overflowDepth > 0) {
            --m_overflowDepth;
            return;
        }
        // A surplus '}' is ignored and the current state stays in force.
        if (m_groups.empty()) return;
        // A font entry may end with its group instead of a ';'.
        if (m_state.destination == Destination::FontTable) CommitFont();
        // The run is not flushed here. Put compares looks when the next character arrives, so a
        // group that shows no text does not split a run.
        m_state = m_groups.back();
        m_groups.pop_back();
    }

    // After \uN the next \ucN characters are the fallback for readers without
    // Unicode and must not show.
    bool SkipFallback()
    {
        if (m_pendingFallback <= 0) return false;
        --m_pendingFallback;
        return true;
    }

    // Reads what follows a backslash: a symbol, or a word of letters with an optional signed
    // number and one optional space. A backslash at the very end of the input is dropped.
    void ReadControl()
    {
        if (m_pos >= m_size) return;
        const char c = m_data[m_pos];
        if (!IsLetter(c)) {
            ++m_pos;
            ReadSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_size && IsLetter(m_data[m_pos]))
            ++m_pos;
        const std::string_view name(m_data + start, static_cast<std::size_t>(m_pos - start));

        bool negative = false;
        // A '-' belongs to the word only when a digit follows; otherwise it stays in the input and
        // is shown as text.
        if (m_pos + 1 < m_size && m_data[m_pos] == '-' && IsDigit(m_data[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        bool hasParam = false;
        int64_t value = 0;
        while (m_pos < m_size && IsDigit(m_data[m_pos])) {
            hasParam = true;
            // Stop growing once past the 32-bit range; the result is clamped below.
            if (value <= INT64_C(0x80000000)) value = value * 10 + (m_data[m_pos] - '0');
            ++m_pos;
        }
        // The digits stop accumulating at roughly 2.1e10 at most, so neither the multiplication
        // nor this negation can overflow 64 bits. An input of 99999999999 ends up clamped to
        // 2147483647.
        if (negative) value = -value;
        const int param = static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
        // One space ends the word and is not text. Of the two spaces in "\b  x" the second is
        // shown.
        if (m_pos < m_size && m_data[m_pos] == ' ') ++m_pos;

        const Keyword& keyword = FindKeyword(name);
        if (keyword.word == Word::Binary) {
            // The data bytes follow whatever the destination, and never count as text.
            const qsizetype length = hasParam ? std::max(param, 0) : 0;
            // The length is cut to what is left, so a count larger than the input ends the parse
            // instead of moving past the buffer. The bytes are jumped over unread, as they may
            // contain braces and backslashes.
            m_pos += std::min(length, m_size - m_pos);
            SkipFallback();
            return;
        }
        // A whole control word, with its number, counts as one fallback character and then has no
        // effect.
        if (SkipFallback()) return;
        Apply(keyword, hasParam, param);
    }

    void ReadSymbol(char c)
    {
        // The digits are consumed before the fallback test, so a skipped \'e9 disappears whole and
        // leaves no "e9" in the text. Without any hex digit nothing is shown.
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_size && HexValue(m_data[m_pos]) >= 0) {
                value = value * 16 + HexValue(m_data[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (SkipFallback() || digits == 0) return;
            Text(DecodeByte(static_cast<unsigned char>(value)));
            return;
        }
        if (SkipFallback()) return;
        switch (c) {
        case '\\':
        case '{':
        case '}':
            Text(static_cast<char16_t>(c));
            break;
        case '~':
            Text(0x00A0);
            break;
        case '-':
            Text(0x00AD);
            break;
        case '_':
            Text(0x2011);
            break;
        // A backslash before a line end means \par. In a CR LF pair the CR makes the break and Run
        // then ignores the LF.
        case '\r':
        case '\n':
            Par();
            break;
        case '*':
            // In a group too deep to save, setting Skip would outlast that group and hide the text
            // after it, so the mark is ignored there.
            if (m_overflowDepth == 0) m_state.destination = Destination::Skip;
            break;
        default:
            break;
        }
    }

    // Carries out a control word that was not used up as fallback. The first switch handles the
    // words that yield text and the second those that change state.
    void Apply(const Keyword& keyword, bool hasParam, int param)
    {
        // Text and paragraph breaks still count in groups too deep to save; formatting
        // there could not be undone at the group's end, so it is ignored.
        switch (keyword.word) {
        case Word::Par:
            Par();
            return;
        case Word::Character:
            Text(keyword.character);
            return;
        case Word::Unicode:
            Unicode(param);
            return;
        default:
            break;
        }
        if (m_overflowDepth > 0) return;

        Look& look = m_state.look;
        switch (keyword.word) {
        case Word::FontTable:
            EnterDestination(Destination::FontTable);
            break;
        case Word::ColorTable:
            // Tested before the colours are cleared, so that a table inside a skipped group does
            // not wipe the one in use.
            if (m_state.destination == Destination::Skip) break;
            EnterDestination(Destination::ColorTable);
            m_colors.clear();
            ResetColorEntry();
            break;
        case Word::SkipGroup:
            m_state.destination = Destination::Skip;
            break;
        case Word::DefaultFont:
            // May come before the font table, because the number is not looked up until CharFormat
            // needs it.
            m_defaultFont = hasParam ? param : 0;
            break;
        case Word::Plain:
            look = Look();
            break;
        case Word::Font:
            // The same word starts an entry inside the font table and selects a font elsewhere.
            if (m_state.destination == Destination::FontTable)
                StartFont(hasParam ? param : 0);
            else
                look.font = hasParam ? param : 0;
            break;
        case Word::FamilyHint:
            if (m_state.destination == Destination::FontTable) m_fontHint = keyword.hint;
            break;
        case Word::FontSize:
            look.halfPoints =
                hasParam ? std::clamp(param, minHalfPoints, maxHalfPoints) : defaultHalfPoints;
            break;
        case Word::Color: {
            const int index = hasParam ? param : 0;
            // The colour is copied into the look, so a later colour table does not change text
            // already given its colour.
            if (index >= 0 && static_cast<std::size_t>(index) < m_colors.size())
                look.color = m_colors[static_cast<std::size_t>(index)];
            break;
        }
        case Word::Bold:
            // The bare word switches on, and so does a number other than 0: \b and \b1 set bold,
            // \b0 clears it.
            look.bold = !hasParam || param != 0;
            break;
        case Word::Italic:
            look.italic = !hasParam || param != 0;
            break;
        case Word::Underline:
            look.underline = !hasParam || param != 0;
            break;
        case Word::UnderlineNone:
            look.underline = false;
            break;
        case Word::FallbackCount:
            m_state.fallbackCount = hasParam ? std::max(param, 0) : 1;
            break;
        case Word::Red:
            SetColorPart(m_red, param);
            break;
        case Word::Green:
            SetColorPart(m_green, param);
            break;
        case Word::Blue:
            SetColorPart(m_blue, param);
            break;
        default:
            break;
        }
    }

    void EnterDestination(Destination destination)
    {
        // Everything inside a skipped group stays skipped.
        if (m_state.destination == Destination::Skip) return;
        m_state.destination = destination;
    }

    void Text(char16_t c)
    {
        switch (m_state.destination) {
        case Destination::Text:
            AppendToDocument(c);
            break;
        case Destination::FontTable:
            // A ';' separates entries in both tables, so there it is never part of a name.
            if (c == u';')
                CommitFont();
            else if (m_fontName.size() < maxFontNameLength)
                m_fontName += QChar(c);
            break;
        case Destination::ColorTable:
            if (c == u';') CommitColor();
            break;
        case Destination::Skip:
            break;
        }
    }

    void Unicode(int param)
    {
        const int code = param < 0 ? param + 0x10000 : param;
        Text(code >= 0 && code <= 0xFFFF ? static_cast<char16_t>(code) : replacementChar);
        m_pendingFallback = m_state.fallbackCount;
    }

    // Ends the current paragraph. The pending surrogate and run must be written first, or their
    // text would land in the next block.
    void Par()
    {
        if (m_state.destination != Destination::Text) return;
        EndSurrogate();
        Flush();
        // The break carries the formatting in force, which sizes an empty paragraph.
        const QTextCharFormat format = CharFormat(m_state.look);
        // insertBlock gives the new block its format, so the ended block needs its own set again
        // only if the look has changed since. The first block was not made here, so m_blockLook is
        // empty and the comparison is always true for it.
        if (m_blockLook != m_state.look) m_cursor.setBlockCharFormat(format);
        m_cursor.insertBlock(QTextBlockFormat(), format);
        m_blockLook = m_state.look;
    }

    // Surrogates arrive one \u at a time; a pair goes in whole, a lone half as U+FFFD.
    void AppendToDocument(char16_t c)
    {
        if (QChar::isHighSurrogate(c)) {
            EndSurrogate();
            m_highSurrogate = c;
            return;
        }
        if (QChar::isLowSurrogate(c)) {
            if (m_highSurrogate == 0) {
                Put(replacementChar);
            } else {
                // Both halves are put under the same look, so no flush can fall between them and
                // split the pair.
                Put(m_highSurrogate);
                Put(c);
                m_highSurrogate = 0;
            }
            return;
        }
        EndSurrogate();
        // Tab is the one control character kept. The range from 0x7F catches the bytes that
        // Windows-1252 leaves undefined.
        if ((c < 0x20 && c != u'\t') || (c >= 0x7F && c < 0xA0)) return;
        // These would split the block or frame structure of the document.
        if (c == 0x2029) c = 0x2028;
        // QTextDocument uses U+FDD0 and U+FDD1 as frame markers and U+FFFC as the place of an
        // embedded object.
        if (c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC) c = replacementChar;
        Put(c);
    }

    void EndSurrogate()
    {
        if (m_highSurrogate == 0) return;
        m_highSurrogate = 0;
        Put(replacementChar);
    }

    // Text is gathered into runs of one look so the document gets few, long inserts.
    void Put(char16_t c)
    {
        // The flush has to come before m_runLook changes, since it formats the old run with it.
        // "a\b b" becomes two inserts, one normal and one bold.
        if (!m_run.isEmpty() && !(m_runLook == m_state.look)) Flush();
        if (m_run.isEmpty()) m_runLook = m_state.look;
        m_run += QChar(c);
    }

    void Flush()
    {
        if (m_run.isEmpty()) return;
        m_cursor.insertText(m_run, CharFormat(m_runLook));
        m_run.clear();
    }

    // Builds the Qt format from a look. A font number missing from the table falls back to the
    // default font, and if that is missing too, no family is set and the document's own font
    // applies.
    QTextCharFormat CharFormat(const Look& look) const
    {
        QTextCharFormat format;
        auto font = m_fonts.constFind(look.font < 0 ? m_defaultFont : look.font);
        if (font == m_fonts.cend()) font = m_fonts.constFind(m_defaultFont);
        if (font != m_fonts.cend()) {
            format.setFontFamilies(QStringList{font->family});
            format.setFontStyleHint(font->hint);
        }
        format.setFontPointSize(look.halfPoints / 2.0);
        format.setFontWeight(look.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(look.italic);
        format.setFontUnderline(look.underline);
        if (!look.color.isAuto) format.setForeground(QColor::fromRgb(look.color.rgb));
        return format;
    }

    // Commits first, so an entry without a closing ';' is stored under its own number before the
    // next one begins.
    void StartFont(int number)
    {
        CommitFont();
        m_fontNumber = number;
    }

    void CommitFont()
    {
        const QString name = m_fontName.trimmed();
        // An empty name stores nothing, which makes extra calls harmless: the ';' commits an entry
        // and the end of its group then finds no name. A number used twice keeps the later font.
        if (!name.isEmpty())
            m_fonts.insert(m_fontNumber, FontEntry{MapFontFamily(name), m_fontHint});
        m_fontName.clear();
        m_fontHint = QFont::AnyStyle;
    }

    void SetColorPart(int& part, int value)
    {
        // Colour words in ordinary text are ignored, so they cannot leak into a table entry.
        if (m_state.destination != Destination::ColorTable) return;
        part = std::clamp(value, 0, 255);
        m_colorGiven = true;
    }

    void CommitColor()
    {
        Color color;
        // An entry without colour words becomes automatic. In "{\colortbl;\red255;}" the first ';'
        // makes entry 0 automatic and the second makes entry 1 red, which is what \cf1 selects.
        if (m_colorGiven) color = Color{false, qRgb(m_red, m_green, m_blue)};
        m_colors.push_back(color);
        ResetColorEntry();
    }

    void ResetColorEntry()
    {
        m_red = m_green = m_blue = 0;
        m_colorGiven = false;
    }

    const char* m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
    QTextCursor m_cursor;

    GroupState m_state;
    std::vector<GroupState> m_groups;
    int m_overflowDepth = 0;
    // Fallback characters still to skip. Run clears it at braces, and SkipFallback counts it down.
    int m_pendingFallback = 0;
    // A high surrogate waiting for its low half, or 0 when none waits.
    char16_t m_highSurrogate = 0;

    QString m_run;
    // The look of the text in m_run, meaningful while the run is not empty.
    Look m_runLook;
    std::optional<Look> m_blockLook; // the formatting the current block was made with

    QHash<int, FontEntry> m_fonts;
    int m_defaultFont = 0;
    // Number, name and hint of the font entry being read; CommitFont clears the name and the hint
    // but keeps the number.
    int m_fontNumber = 0;
    QString m_fontName;
    QFont::StyleHint m_fontHint = QFont::AnyStyle;

    std::vector<Color> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;
};

} // namespace

void RtfReader::Read(const QByteArray& rtf, QTextDocument& document)
{
    const bool undoRedo = document.isUndoRedoEnabled();
    // Undo is off during the load so the inserts are not recorded. Switching it off also discards
    // the document's undo history, and restoring the flag does not bring that back.
    document.setUndoRedoEnabled(false);
    document.clear();
    Parser(rtf, document).Run();
    document.setUndoRedoEnabled(undoRedo);
}

QString RtfReader::Escape(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        switch (c) {
        case u'\\':
        case u'{':
        case u'}':
            result += QLatin1Char('\\');
            result += QChar(c);
            continue;
        case u'\t':
            result += QLatin1String("\\tab ");
            continue;
        case u'\r':
            // The CR of a CR LF pair is dropped and the LF writes the break, so the pair gives one
            // \line and not two.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) continue;
            result += QLatin1String("\\line ");
            continue;
        case u'\n':
            result += QLatin1String("\\line ");
            continue;
        default:
            break;
        }
        if (c < 0x20 || c == 0x7F) continue;
        if (c < 0x80) {
            result += QChar(c);
            continue;
        }
        result += QLatin1String("\\u");
        result += QString::number(static_cast<int16_t>(c));
        result += QLatin1Char('?');
    }
    return result;
}
