#include "DescriptionParser.h"

#include "DescriptionError.h"

#include <climits>

namespace Description {

namespace {

class Parser {
public:
    explicit Parser(const QByteArray& text)
        : m_text(QString::fromUtf8(text))
    {
    }

    // The byte offset in the UTF-8 text of a place in the decoded text. Places are asked
    // for mostly in order, so a cursor walks forward from the last one. A text that is no
    // valid UTF-8 decodes with replacement characters, whose bytes differ: whoever writes
    // at an offset checks what stands there first.
    qsizetype ByteOffset(int pos)
    {
        if (pos < m_cursorChar) m_cursorChar = m_cursorByte = 0;
        for (; m_cursorChar < pos; ++m_cursorChar) {
            const char16_t c = m_text[m_cursorChar].unicode();
            if (c < 0x80)
                m_cursorByte += 1;
            else if (c < 0x800)
                m_cursorByte += 2;
            else if (QChar::isHighSurrogate(c))
                m_cursorByte += 4;
            else if (!QChar::isLowSurrogate(c))
                m_cursorByte += 3;
        }
        return m_cursorByte;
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

    void SkipSpace()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == QLatin1Char('\n')) {
                ++m_line;
                ++m_pos;
            } else if (c.isSpace()) {
                ++m_pos;
            } else if (c == QLatin1Char('/') && m_pos + 1 < m_text.size() &&
                       m_text[m_pos + 1] == QLatin1Char('/')) {
                while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('\n'))
                    ++m_pos;
            } else {
                break;
            }
        }
    }

    bool Peek(QChar c)
    {
        SkipSpace();
        return m_pos < m_text.size() && m_text[m_pos] == c;
    }

    void Expect(QChar c)
    {
        if (!Peek(c)) Fail(QStringLiteral("expected '%1'").arg(c));
        ++m_pos;
    }

    static bool IsIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
    static bool IsIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

    bool PeekIdent()
    {
        SkipSpace();
        return m_pos < m_text.size() && IsIdentStart(m_text[m_pos]);
    }

    // A name, possibly dotted (Font.Name).
    QString Ident()
    {
        if (!PeekIdent()) Fail(QStringLiteral("expected a name"));
        const int start = m_pos;
        while (m_pos < m_text.size() &&
               (IsIdentPart(m_text[m_pos]) || m_text[m_pos] == QLatin1Char('.')))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString StringLiteral()
    {
        Expect(QLatin1Char('\''));
        QString result;
        while (true) {
            if (m_pos >= m_text.size() || m_text[m_pos] == QLatin1Char('\n'))
                Fail(QStringLiteral("unterminated string"));
            const QChar c = m_text[m_pos++];
            if (c == QLatin1Char('\'')) {
                if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\'')) {
                    result += c;
                    ++m_pos;
                    continue;
                }
                break;
            }
            result += c;
        }
        return result;
    }

    // One or more string literals joined with '+'.
    QString StringExpression()
    {
        QString s = StringLiteral();
        while (Peek(QLatin1Char('+'))) {
            ++m_pos;
            s += StringLiteral();
        }
        return s;
    }

    Value ParseValue()
    {
        SkipSpace();
        if (m_pos >= m_text.size()) Fail(QStringLiteral("expected a value"));
        Value v;
        const QChar c = m_text[m_pos];
        if (c == QLatin1Char('\'')) {
            v.kind = Value::String;
            v.text = StringExpression();
        } else if (c == QLatin1Char('-') || c.isDigit()) {
            const int start = m_pos++;
            while (m_pos < m_text.size() && m_text[m_pos].isDigit())
                ++m_pos;
            bool ok = false;
            v.integer = m_text.mid(start, m_pos - start).toLongLong(&ok);
            if (!ok || v.integer < INT_MIN || v.integer > UINT_MAX)
                Fail(QStringLiteral("bad number"));
            v.kind = Value::Integer;
        } else if (c == QLatin1Char('[')) {
            ++m_pos;
            v.kind = Value::Set;
            if (!Peek(QLatin1Char(']'))) {
                v.items << Ident();
                while (Peek(QLatin1Char(','))) {
                    ++m_pos;
                    v.items << Ident();
                }
            }
            Expect(QLatin1Char(']'));
        } else if (c == QLatin1Char('(')) {
            ++m_pos;
            v.kind = Value::List;
            while (!Peek(QLatin1Char(')')))
                v.items << StringExpression();
            Expect(QLatin1Char(')'));
        } else if (IsIdentStart(c)) {
            v.text = Ident();
            v.kind = Value::Ident;
            if (Peek(QLatin1Char('\''))) {
                v.kind = Value::Graphic;
                v.graphicClass = v.text;
                v.text = StringLiteral();
            }
        } else {
            Fail(QStringLiteral("unexpected '%1'").arg(c));
        }
        return v;
    }

    std::unique_ptr<Node> ParseObject(int depth)
    {
        if (depth > MaxDepth) Fail(QStringLiteral("components nested too deeply"));
        SkipSpace();
        auto node = std::make_unique<Node>();
        node->line = m_line;
        node->offset = ByteOffset(m_pos);
        if (Ident() != QLatin1String("object")) Fail(QStringLiteral("expected 'object'"));
        node->name = Ident();
        Expect(QLatin1Char(':'));
        node->className = Ident();
        while (true) {
            if (!PeekIdent()) Fail(QStringLiteral("expected a property, 'object' or 'end'"));
            const int save = m_pos, saveLine = m_line;
            const QString word = Ident();
            if (word == QLatin1String("end")) {
                node->endOffset = ByteOffset(save);
                node->endLine = saveLine;
                break;
            }
            if (word == QLatin1String("object")) {
                m_pos = save;
                m_line = saveLine;
                node->children.push_back(ParseObject(depth + 1));
                continue;
            }
            Property p;
            p.name = word;
            p.line = m_line;
            p.offset = ByteOffset(save);
            Expect(QLatin1Char('='));
            SkipSpace();
            const int valueStart = m_pos;
            p.valueOffset = ByteOffset(valueStart);
            p.value = ParseValue();
            p.valueLength = ByteOffset(m_pos) - p.valueOffset;
            node->properties.push_back(std::move(p));
        }
        return node;
    }

    QString m_text;
    int m_pos = 0;
    int m_line = 1;
    int m_cursorChar = 0;
    qsizetype m_cursorByte = 0;
};

} // namespace

std::unique_ptr<Node> Parse(const QByteArray& text)
{
    return Parser(text).ParseRoot();
}

} // namespace Description
