/*
 * Reads one key of a registry export into memory and answers queries from there. OpenKey fetches
 * and decodes the whole text, ParseKey walks its lines and stores the values of the wanted section
 * under case-folded names, and the read methods look them up through Find. A malformed value does
 * not stop the parse: its problem is stored with it and thrown when that value is asked for.
 * OpenKey has to succeed before a read; otherwise ReadInteger throws and ReadBinaryData returns 0.
 */
#include "RegFileStore.h"

#include "Errors.h"

#include <QFile>
#include <QStringDecoder>
#include <QtEndian>
#include <cstring>

namespace {

constexpr uint32_t RegSz = 1;
constexpr uint32_t RegBinary = 3;
constexpr uint32_t RegDword = 4;

// The registry names string, expanded string, raw-bytes and integer types; every other
// type number is unclassified and reads as raw bytes.
bool IsClassified(uint32_t type)
{
    return type >= 1 && type <= 4;
}

// Returns -1 for anything but an ASCII hex digit; callers test for a negative result.
int HexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// A character as it can stand in a message, even when it is a control character.
QString Printable(QChar c)
{
    if (c.isPrint()) return QString(c);
    return QStringLiteral("U+%1").arg(static_cast<uint>(c.unicode()), 4, 16, QLatin1Char('0'));
}

std::optional<uint32_t> ParseHexNumber(QStringView digits)
{
    // Eight digits fill the 32 bits exactly, so the shifts below lose nothing. "1f" becomes 1,
    // then 1 * 16 + 15 = 31.
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    uint32_t number = 0;
    for (const QChar c : digits) {
        const int digit = HexValue(c);
        if (digit < 0) return std::nullopt;
        number = number << 4 | static_cast<uint32_t>(digit);
    }
    return number;
}

// Reads the quoted string at the start of text; end is set past its closing quote.
std::optional<QString> ParseQuoted(QStringView text, qsizetype& end)
{
    QString content;
    // Starts at 1 because callers have already seen the opening quote at index 0.
    for (qsizetype i = 1; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            end = i + 1;
            return content;
        }
        if (c == u'\\') {
            // Only a backslash or a quote may follow a backslash. The six characters "a\"b"
            // therefore yield a"b and set end to 6; on failure end keeps its old value.
            if (++i == text.size() || (text[i] != u'\\' && text[i] != u'"')) return std::nullopt;
            content += text[i];
        } else {
            content += c;
        }
    }
    return std::nullopt;
}

// Splits the text at commas, so "0a,ff" gives the bytes 0x0A and 0xFF. Blank text is a valid value
// of no bytes, but an empty part, as in "01,,02" or after a trailing comma, is a problem. Whenever
// the result is empty-handed (nullopt), problem says why.
std::optional<QByteArray> ParseHexBytes(QStringView text, QString& problem)
{
    QByteArray bytes;
    text = text.trimmed();
    if (text.isEmpty()) return bytes;
    // Two digits and a comma make three characters a byte, with no comma after the last:
    // "01,02,03" has 8 characters, and 8 / 3 + 1 = 3.
    bytes.reserve(text.size() / 3 + 1);
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = text.indexOf(u',', start);
        const QStringView part =
            text.sliced(start, (comma < 0 ? text.size() : comma) - start).trimmed();
        if (part.isEmpty()) {
            problem = QStringLiteral("empty byte in the hex list");
            return std::nullopt;
        }
        for (const QChar c : part) {
            if (HexValue(c) < 0) {
                problem = QStringLiteral("'%1' is not a hex digit").arg(Printable(c));
                return std::nullopt;
            }
        }
        // Comes after the digit check, so "0g1" is reported for its 'g' and not for its length.
        // The part is cut to 16 characters to keep the message short.
        if (part.size() != 2) {
            problem = part.size() % 2 != 0 ? QStringLiteral("odd number of hex digits in '%1'")
                                           : QStringLiteral("more than one byte in '%1'");
            problem = problem.arg(part.left(16));
            return std::nullopt;
        }
        bytes.append(static_cast<char>(HexValue(part[0]) << 4 | HexValue(part[1])));
        if (comma < 0) return bytes;
        start = comma + 1;
    }
}

// A value line being read, possibly over several lines.
struct PendingValue {
    // Stays empty for the key's default value, which the file writes as @.
    QString Name;
    int Line = 0;
    // False for a value outside the wanted section. It is still followed to its end, so that its
    // continuation lines are not read as entries.
    bool Wanted = false;
    bool Delete = false;
    bool IsHex = false;
    uint32_t Type = 0;
    QByteArray Data;
    // Collected as text across lines and converted only when the value is complete.
    QString HexText;
    // Empty while the value is sound. The first problem found stays; later steps check for it
    // before they set another.
    QString Problem;
};

// Reads the data part of a value line (after '=', without a continuing backslash).
void ParseData(QStringView data, bool continues, PendingValue& value)
{
    if (data == u"-") {
        value.Delete = true;
    } else if (data.startsWith(u'"')) {
        // The string is checked for form but its text is not kept; both read methods refuse this
        // type.
        qsizetype end = 0;
        value.Type = RegSz;
        if (!ParseQuoted(data, end))
            value.Problem =
                QStringLiteral("unterminated string, or an escape other than \\\\ and \\\"");
        else if (end != data.size())
            value.Problem = QStringLiteral("text after the closing quote");
    } else if (data.startsWith(u"dword:", Qt::CaseInsensitive)) {
        value.Type = RegDword;
        const std::optional<uint32_t> number = ParseHexNumber(data.sliced(6).trimmed());
        if (!number) {
            value.Problem = QStringLiteral("a dword needs 1 to 8 hex digits");
        } else {
            // Stored as the file's hex form would give it: "dword:0000000a" and
            // "hex(4):0a,00,00,00" both end up as the bytes 0A 00 00 00.
            value.Data.resize(4);
            qToLittleEndian(*number, value.Data.data());
        }
    } else if (data.startsWith(u"hex:", Qt::CaseInsensitive)) {
        value.Type = RegBinary;
        value.IsHex = true;
        value.HexText = data.sliced(4).toString();
    } else if (data.startsWith(u"hex(", Qt::CaseInsensitive)) {
        // In "hex(b):01" the bracket closes at 5, so the type is the one digit "b" (11) and the
        // bytes start at 7. The size test below must come before the look at the character after
        // the bracket.
        const qsizetype close = data.indexOf(u')');
        const std::optional<uint32_t> type =
            close < 0 ? std::nullopt : ParseHexNumber(data.sliced(4, close - 4));
        if (!type || close + 1 == data.size() || data[close + 1] != u':') {
            value.Problem = QStringLiteral("hex( needs a type of 1 to 8 hex digits and ):");
        } else {
            value.Type = *type;
            value.IsHex = true;
            value.HexText = data.sliced(close + 2).toString();
        }
    } else {
        value.Problem = QStringLiteral("unknown data format");
    }
    if (continues && !value.IsHex && value.Problem.isEmpty())
        value.Problem = QStringLiteral("only hex data continues on the next line");
}

// Chooses the encoding by the leading mark: FF FE means little-endian UTF-16, FE FF is refused,
// and the rest is read as UTF-8. The mark is cut off because ParseKey compares the first line
// exactly.
std::optional<QString> DecodeText(const QByteArray& raw)
{
    if (raw.startsWith("\xFF\xFE")) {
        // The mark itself takes two bytes, so an odd total means that the last code unit is cut in
        // half.
        if (raw.size() % 2 != 0) return std::nullopt;
        QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        return QString(decoder(QByteArrayView(raw).sliced(2)));
    }
    if (raw.startsWith("\xFE\xFF")) return std::nullopt;
    if (raw.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(QByteArrayView(raw).sliced(3));
    return QString::fromUtf8(raw);
}

std::optional<QByteArray> ReadFileLimited(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Asking for one byte beyond the limit tells a file that is too large from one of exactly the
    // limit, without loading the rest.
    QByteArray content = file.read(RegFileStore::MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError || content.size() > RegFileStore::MaxFileSize)
        return std::nullopt;
    return content;
}

} // namespace

RegFileStore::RegFileStore(const QString& path)
    : m_source(path)
{
}

// The source name serves only for messages here: OpenKey takes m_content when it is set and does
// not open a file.
std::unique_ptr<RegFileStore> RegFileStore::FromContent(const QByteArray& content,
                                                        const QString& sourceName)
{
    auto store = std::make_unique<RegFileStore>(sourceName);
    store->m_content = content;
    return store;
}

bool RegFileStore::OpenKey(const QString& key, bool canCreate)
{
    // ParseKey adds to the values it is given, so those of the previous key must go first.
    CloseKey();
    std::optional<QByteArray> raw = m_content ? m_content : ReadFileLimited(m_source);
    // Content handed over in memory has passed no size check yet, so the limit is applied here for
    // both origins.
    if (raw && raw->size() > MaxFileSize) raw.reset();
    const std::optional<QString> text = raw ? DecodeText(*raw) : std::nullopt;
    const bool exists =
        text && ParseKey(*text, QStringLiteral("HKEY_LOCAL_MACHINE\\") + key, m_source, m_values);
    // An unreadable source, a bad encoding and an absent key all count as "does not exist". With
    // canCreate the key opens even then, without values.
    m_isOpen = exists || canCreate;
    return m_isOpen;
}

void RegFileStore::CloseKey()
{
    m_isOpen = false;
    m_values.clear();
}

int32_t RegFileStore::ReadInteger(const QString& name)
{
    if (!m_isOpen)
        throw ERegistryException(
            QStringLiteral("Unable to read value '%1': no registry key is open").arg(name));
    const Value* value = Find(name);
    if (!value)
        throw ERegistryException(
            QStringLiteral("Unable to read value '%1': the value does not exist").arg(name));
    if (value->Type != RegDword)
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    // The type alone does not settle the size, since a "hex(4):" list can hold a different number
    // of bytes.
    if (value->Data.size() != 4)
        throw ERegistryException(QStringLiteral("Invalid data size for '%1'").arg(name));
    // The bits are read as signed: "dword:ffffffff" gives -1.
    return qFromLittleEndian<int32_t>(value->Data.constData());
}

// Returns the number of bytes copied, which is 0 for a closed key, a missing value and an empty
// one alike. Data larger than room throws and copies nothing; a negative room counts as 0.
int RegFileStore::ReadBinaryData(const QString& name, void* buffer, int room)
{
    const Value* value = m_isOpen ? Find(name) : nullptr;
    if (!value) return 0;
    const bool isBytes = value->Type == RegBinary || !IsClassified(value->Type);
    if (!isBytes || value->Data.size() > qMax(room, 0))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
    if (!value->Data.isEmpty()) std::memcpy(buffer, value->Data.constData(), value->Data.size());
    return static_cast<int>(value->Data.size());
}

// Returns null for a missing value and throws for a malformed one, so callers get sound values
// only. The pointer leads into m_values and must not be kept across OpenKey or CloseKey.
const RegFileStore::Value* RegFileStore::Find(const QString& name) const
{
    const auto found = m_values.constFind(name.toCaseFolded());
    if (found == m_values.cend()) return nullptr;
    if (!found->Problem.isEmpty())
        throw ERegistryException(
            QStringLiteral("Malformed registry value '%1' in %2").arg(name, found->Problem));
    return &*found;
}

// Applies the lines in file order and returns whether the key exists at the end: a later section
// of the same key adds to the values, and a deletion of the key discards what came before.
bool RegFileStore::ParseKey(QStringView text, const QString& keyPath, const QString& source,
                            QHash<QString, Value>& values)
{
    enum class Section { None, Wanted, Other };
    Section section = Section::None;
    bool exists = false;
    std::optional<PendingValue> pending;

    // Takes a completed value. A repeated name replaces the earlier entry, even when the later one
    // is malformed. A deletion with a problem removes nothing and is stored as a malformed value
    // instead.
    const auto finish = [&](PendingValue& pendingValue) {
        if (!pendingValue.Wanted) return;
        const QString key = pendingValue.Name.toCaseFolded();
        if (pendingValue.Delete && pendingValue.Problem.isEmpty()) {
            values.remove(key);
            return;
        }
        Value value;
        value.Type = pendingValue.Type;
        value.Data = pendingValue.Data;
        if (pendingValue.IsHex && pendingValue.Problem.isEmpty()) {
            if (const std::optional<QByteArray> bytes =
                    ParseHexBytes(pendingValue.HexText, pendingValue.Problem))
                value.Data = *bytes;
        }
        if (!pendingValue.Problem.isEmpty()) {
            value.Data.clear();
            value.Problem =
                QStringLiteral("%1, line %2: %3")
                    .arg(source, QString::number(pendingValue.Line), pendingValue.Problem);
        }
        values.insert(key, value);
    };

    int lineNumber = 0;
    qsizetype position = 0;
    while (position < text.size()) {
        const qsizetype newline = text.indexOf(u'\n', position);
        const qsizetype lineEnd = newline < 0 ? text.size() : newline;
        QStringView line = text.sliced(position, lineEnd - position);
        position = lineEnd + 1;
        if (line.endsWith(u'\r')) line.chop(1);
        ++lineNumber;
        const bool tooLong = line.size() > MaxLineLength;
        QStringView trimmed = line.trimmed();

        // The first line must be one of the two headers, in exact case; otherwise nothing is read.
        if (lineNumber == 1) {
            if (trimmed != QStringView(u"Windows Registry Editor Version 5.00") &&
                trimmed != QStringView(u"REGEDIT4"))
                return false;
            continue;
        }

        // Has to precede the tests for blank lines, comments and sections: after a trailing
        // backslash the next line belongs to the value whatever it looks like. A line without a
        // backslash, even a blank one, completes it.
        if (pending) {
            const bool continues = trimmed.endsWith(u'\\');
            if (continues) trimmed.chop(1);
            if (pending->Wanted && pending->Problem.isEmpty()) {
                if (tooLong)
                    pending->Problem = QStringLiteral("continuation line %1 is longer than %2 "
                                                      "characters")
                                           .arg(lineNumber)
                                           .arg(MaxLineLength);
                else if (pending->HexText.size() + trimmed.size() > MaxValueLength)
                    pending->Problem = QStringLiteral("the value is longer than %1 characters")
                                           .arg(MaxValueLength);
                else
                    pending->HexText += trimmed;
            }
            if (!continues) {
                finish(*pending);
                pending.reset();
            }
            continue;
        }

        if (trimmed.isEmpty() || trimmed.startsWith(u';')) continue;

        if (trimmed.startsWith(u'[')) {
            // Reset before the header is checked, so that entries after a malformed header do not
            // fall into the section above it.
            section = Section::None;
            if (tooLong || !trimmed.endsWith(u']')) continue;
            const QStringView path = trimmed.sliced(1, trimmed.size() - 2);
            // "[-path]" deletes the key. The section stays None, so entries that follow are
            // ignored until the next header.
            if (path.startsWith(u'-')) {
                if (path.sliced(1).compare(keyPath, Qt::CaseInsensitive) == 0) {
                    values.clear();
                    exists = false;
                }
            } else if (path.compare(keyPath, Qt::CaseInsensitive) == 0) {
                section = Section::Wanted;
                exists = true;
            } else {
                section = Section::Other;
            }
            continue;
        }

        PendingValue value;
        // Fits the single character @; for a quoted name ParseQuoted moves it past the closing
        // quote.
        qsizetype nameEnd = 1;
        if (trimmed.startsWith(u'"')) {
            const std::optional<QString> name = ParseQuoted(trimmed, nameEnd);
            if (!name) continue;
            value.Name = *name;
        } else if (!trimmed.startsWith(u'@')) {
            continue;
        }
        QStringView data = trimmed.sliced(nameEnd).trimmed();
        if (!data.startsWith(u'=')) continue;
        data = data.sliced(1).trimmed();
        const bool continues = data.endsWith(u'\\');
        if (continues) data.chop(1);
        value.Line = lineNumber;
        value.Wanted = section == Section::Wanted;
        if (tooLong)
            value.Problem =
                QStringLiteral("the line is longer than %1 characters").arg(MaxLineLength);
        else
            ParseData(data.trimmed(), continues, value);
        // Holds even for a value that already has a problem: its continuation lines must be
        // consumed with it.
        if (continues)
            pending = std::move(value);
        else
            finish(value);
    }

    // The last line ended in a backslash, so the value is stored as malformed, not as a shorter
    // sound one.
    if (pending) {
        if (pending->Problem.isEmpty())
            pending->Problem = QStringLiteral("the file ends where the value should continue");
        finish(*pending);
    }
    return exists;
}
