#include "DescriptionParser.h"

#include "DescriptionError.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Description {

namespace {

struct Decoded {
    char32_t code = 0;
    int length = 0; // in bytes; 0 where the bytes are no UTF-8
};

// The character whose UTF-8 bytes start at pos. No UTF-8 are a stray or missing
// continuation byte, a sequence cut short, an overlong form, a surrogate and a code past
// U+10FFFF: what a decoder would turn into replacement characters.
Decoded DecodeUtf8(const QByteArray& text, qsizetype pos)
{
    const uchar lead = uchar(text[pos]);
    if (lead < 0x80) return {lead, 1};
    int length = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        least = 0x10000;
    } else {
        return {};
    }
    if (pos + length > text.size()) return {};
    char32_t code = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        const uchar next = uchar(text[pos + i]);
        if ((next & 0xC0) != 0x80) return {};
        code = code << 6 | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {};
    return {code, length};
}

// The value of a digit in the base, or -1.
int DigitValue(char c, int base)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Works on the bytes as read, so that every place it records is a byte offset whatever
// the text holds before it; only names and strings are decoded.
class Parser {
public:
    explicit Parser(const QByteArray& text)
        : m_text(text)
    {
        // A byte order mark, as some editors write one: skipped, yet counted in every place.
        if (m_text.startsWith("\xEF\xBB\xBF")) m_pos = 3;
        CheckUtf8();
    }

    std::unique_ptr<Node> ParseRoot()
    {
        auto root = ParseObject(0);
        SkipSpace();
        if (m_pos < m_text.size()) Fail(QStringLiteral("text after the last 'end'"));
        return root;
    }

private:
    static constexpr int MaxDepth = 64;

    [[noreturn]] void Fail(const QString& what) const { throw EDescriptionError(what, m_line); }

    // The whole text at once: the parser then decodes without a check, and a file in
    // another encoding is told at the line of its first foreign byte, comments included.
    void CheckUtf8() const
    {
        int line = 1;
        for (qsizetype pos = m_pos; pos < m_text.size();) {
            const char c = m_text[pos];
            if (uchar(c) < 0x80) {
                if (c == '\n') ++line;
                ++pos;
                continue;
            }
            const int length = DecodeUtf8(m_text, pos).length;
            if (length == 0)
                throw EDescriptionError(
                    QStringLiteral("byte 0x%1 is not UTF-8: save the description as UTF-8 text")
                        .arg(QString::number(uchar(c), 16).toUpper()),
                    line);
            pos += length;
        }
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool At(char c) const { return !AtEnd() && m_text[m_pos] == c; }
    char32_t Code() const { return DecodeUtf8(m_text, m_pos).code; }

    void SkipSpace()
    {
        while (!AtEnd()) {
            if (At('\n')) {
                ++m_line;
                ++m_pos;
            } else if (At('/') && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '/') {
                while (!AtEnd() && !At('\n'))
                    ++m_pos;
            } else {
                const Decoded d = DecodeUtf8(m_text, m_pos);
                if (!QChar::isSpace(d.code)) break;
                m_pos += d.length;
            }
        }
    }

    bool Peek(char c)
    {
        SkipSpace();
        return At(c);
    }

    void Expect(char c)
    {
        if (!Peek(c)) Fail(QStringLiteral("expected '%1'").arg(QLatin1Char(c)));
        ++m_pos;
    }

    static bool IsIdentStart(char32_t c) { return QChar::isLetter(c) || c == '_'; }
    static bool IsIdentPart(char32_t c) { return QChar::isLetterOrNumber(c) || c == '_'; }

    bool PeekIdent()
    {
        SkipSpace();
        return !AtEnd() && IsIdentStart(Code());
    }

    // A name, possibly dotted (Font.Name).
    QString Ident()
    {
        if (!PeekIdent()) Fail(QStringLiteral("expected a name"));
        const qsizetype start = m_pos;
        while (!AtEnd()) {
            const Decoded d = DecodeUtf8(m_text, m_pos);
            if (!IsIdentPart(d.code) && d.code != '.') break;
            m_pos += d.length;
        }
        return QString::fromUtf8(m_text.constData() + start, m_pos - start);
    }

    bool PeekString()
    {
        SkipSpace();
        return At('\'') || At('#');
    }

    // Whether one of the characters comes next, after blanks and comments. If none does,
    // the place stays at the end of what was read: a value ends at its last character.
    bool Follows(QByteArrayView any)
    {
        const qsizetype pos = m_pos;
        const int line = m_line;
        SkipSpace();
        if (!AtEnd() && any.contains(m_text[m_pos])) return true;
        m_pos = pos;
        m_line = line;
        return false;
    }

    void QuotedString(QString& result)
    {
        ++m_pos;
        QByteArray bytes;
        while (true) {
            if (AtEnd() || At('\n')) Fail(QStringLiteral("unterminated string"));
            const char c = m_text[m_pos++];
            if (c == '\'') {
                if (!At('\'')) break;
                ++m_pos;
            }
            bytes += c;
        }
        result += QString::fromUtf8(bytes);
    }

    // #247, or #$F7 in hex: one UTF-16 code unit, as the format writes a character that
    // is not ASCII; a character past U+FFFF is two, its surrogates, side by side.
    void CharacterCode(QString& result)
    {
        const qsizetype start = m_pos++;
        const int base = At('$') ? 16 : 10;
        if (base == 16) ++m_pos;
        const qsizetype digits = m_pos;
        int code = 0;
        for (int digit; !AtEnd() && (digit = DigitValue(m_text[m_pos], base)) >= 0; ++m_pos)
            code = std::min(code * base + digit, 0x10000);
        if (m_pos == digits)
            Fail(base == 16 ? QStringLiteral("expected hex digits after '#$'")
                            : QStringLiteral("expected digits after '#'"));
        if (code > 0xFFFF)
            Fail(QStringLiteral("character code %1 is out of range 0..65535")
                     .arg(QString::fromLatin1(m_text.mid(start, m_pos - start))));
        if (QChar::isSurrogate(char32_t(code)))
            m_codedSurrogates.emplace_back(result.size(), m_line);
        result += QChar(char16_t(code));
    }

    // Quoted strings and character codes side by side are one string: 'T'#283'lesa'.
    void StringPieces(QString& result)
    {
        if (!PeekString()) Fail(QStringLiteral("expected a string"));
        while (true) {
            if (At('\''))
                QuotedString(result);
            else if (At('#'))
                CharacterCode(result);
            else
                break;
        }
    }

    // One or more strings joined with '+'.
    QString StringExpression()
    {
        m_codedSurrogates.clear();
        QString s;
        StringPieces(s);
        while (Follows("+")) {
            ++m_pos;
            StringPieces(s);
        }
        // A surrogate written as a code must stand beside its other half: one alone is no
        // character, and no catalogue or screen could carry it.
        for (const auto& [index, line] : m_codedSurrogates) {
            const QChar c = s[index];
            const bool paired = c.isHighSurrogate()
                                    ? index + 1 < s.size() && s[index + 1].isLowSurrogate()
                                    : index > 0 && s[index - 1].isHighSurrogate();
            if (!paired)
                throw EDescriptionError(QStringLiteral("character code #%1 is half of a "
                                                       "surrogate pair without its other half")
                                            .arg(c.unicode()),
                                        line);
        }
        return s;
    }

    bool Digits()
    {
        const qsizetype start = m_pos;
        while (!AtEnd() && DigitValue(m_text[m_pos], 10) >= 0)
            ++m_pos;
        return m_pos > start;
    }

    // An integer, or a number with a fraction or an exponent (1.5, -2.5E-3).
    void Number(Value& v)
    {
        const qsizetype start = m_pos;
        if (At('-')) ++m_pos;
        bool real = false;
        if (!Digits()) Fail(QStringLiteral("bad number"));
        if (At('.')) {
            ++m_pos;
            if (!Digits()) Fail(QStringLiteral("bad number"));
            real = true;
        }
        if (At('e') || At('E')) {
            ++m_pos;
            if (At('+') || At('-')) ++m_pos;
            if (!Digits()) Fail(QStringLiteral("bad number"));
            real = true;
        }
        // A number that runs into a name or a dot (5px, 1.2.3) is none.
        if (!AtEnd() && (IsIdentPart(Code()) || At('.'))) Fail(QStringLiteral("bad number"));
        const QByteArray written = m_text.mid(start, m_pos - start);
        bool ok = false;
        if (real) {
            v.kind = Value::Real;
            v.real = written.toDouble(&ok);
            ok = ok && std::isfinite(v.real);
        } else {
            v.kind = Value::Integer;
            v.integer = written.toLongLong(&ok);
            ok = ok && v.integer >= INT_MIN && v.integer <= UINT_MAX;
        }
        if (!ok) Fail(QStringLiteral("bad number"));
    }

    // < item NAME = VALUE ... end item ... end >
    void Collection(Value& v, int depth)
    {
        if (depth >= MaxDepth) Fail(QStringLiteral("collections nested too deeply"));
        ++m_pos;
        v.kind = Value::Collection;
        while (!Peek('>')) {
            if (!PeekIdent() || Ident() != QLatin1String("item"))
                Fail(QStringLiteral("expected 'item' or '>' in a collection"));
            std::vector<Property> item;
            while (true) {
                if (!PeekIdent())
                    Fail(QStringLiteral("expected a property or 'end' in a collection item"));
                const qsizetype offset = m_pos;
                const int line = m_line;
                const QString word = Ident();
                if (word == QLatin1String("end")) break;
                item.push_back(ParseProperty(word, offset, line, depth + 1));
            }
            v.collection.push_back(std::move(item));
        }
        ++m_pos;
    }

    // { hex digits, two a byte, over as many lines as they take }
    void BinaryData(Value& v)
    {
        const int line = m_line;
        ++m_pos;
        QByteArray digits;
        while (true) {
            if (AtEnd())
                throw EDescriptionError(QStringLiteral("binary data not closed with '}'"), line);
            const char c = m_text[m_pos];
            if (c == '}') break;
            if (c == '\n')
                ++m_line;
            else if (DigitValue(c, 16) >= 0)
                digits += c;
            else if (c != ' ' && c != '\t' && c != '\r')
                Fail(QStringLiteral("expected hex digits or '}' in binary data"));
            ++m_pos;
        }
        ++m_pos;
        if (digits.size() % 2)
            throw EDescriptionError(QStringLiteral("binary data with an odd number of hex digits"),
                                    line);
        v.kind = Value::Binary;
        v.bytes = QByteArray::fromHex(digits);
    }

    Value ParseValue(int depth)
    {
        SkipSpace();
        if (AtEnd()) Fail(QStringLiteral("expected a value"));
        Value v;
        if (At('\'') || At('#')) {
            v.kind = Value::String;
            v.text = StringExpression();
        } else if (At('-') || DigitValue(m_text[m_pos], 10) >= 0) {
            Number(v);
        } else if (At('[')) {
            ++m_pos;
            v.kind = Value::Set;
            if (!Peek(']')) {
                v.items << Ident();
                while (Peek(',')) {
                    ++m_pos;
                    v.items << Ident();
                }
            }
            Expect(']');
        } else if (At('(')) {
            ++m_pos;
            v.kind = Value::List;
            while (!Peek(')')) {
                if (!PeekString()) Fail(QStringLiteral("expected a string or ')'"));
                v.items << StringExpression();
            }
            ++m_pos;
        } else if (At('<')) {
            Collection(v, depth);
        } else if (At('{')) {
            BinaryData(v);
        } else if (IsIdentStart(Code())) {
            v.text = Ident();
            v.kind = Value::Ident;
            if (Follows("'#")) {
                v.kind = Value::Graphic;
                v.graphicClass = v.text;
                v.text = StringExpression();
            }
        } else {
            const char32_t c = Code();
            Fail(QStringLiteral("unexpected '%1'").arg(QString::fromUcs4(&c, 1)));
        }
        return v;
    }

    Property ParseProperty(const QString& name, qsizetype offset, int line, int depth)
    {
        Property p;
        p.name = name;
        p.line = line;
        p.offset = offset;
        Expect('=');
        SkipSpace();
        p.valueOffset = m_pos;
        p.value = ParseValue(depth);
        p.valueLength = m_pos - p.valueOffset;
        return p;
    }

    std::unique_ptr<Node> ParseObject(int depth)
    {
        if (depth > MaxDepth) Fail(QStringLiteral("components nested too deeply"));
        SkipSpace();
        auto node = std::make_unique<Node>();
        node->line = m_line;
        node->offset = m_pos;
        if (Ident() != QLatin1String("object")) Fail(QStringLiteral("expected 'object'"));
        node->name = Ident();
        Expect(':');
        node->className = Ident();
        while (true) {
            if (!PeekIdent()) Fail(QStringLiteral("expected a property, 'object' or 'end'"));
            const qsizetype save = m_pos;
            const int saveLine = m_line;
            const QString word = Ident();
            if (word == QLatin1String("end")) {
                node->endOffset = save;
                node->endLine = saveLine;
                break;
            }
            if (word == QLatin1String("object")) {
                m_pos = save;
                m_line = saveLine;
                node->children.push_back(ParseObject(depth + 1));
                continue;
            }
            node->properties.push_back(ParseProperty(word, save, saveLine, 0));
        }
        return node;
    }

    const QByteArray m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    // The surrogates that character codes wrote into the string being read: where in it,
    // and at which line.
    std::vector<std::pair<qsizetype, int>> m_codedSurrogates;
};

} // namespace

std::unique_ptr<Node> Parse(const QByteArray& text)
{
    return Parser(text).ParseRoot();
}

} // namespace Description
