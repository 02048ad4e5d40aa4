#include "DescriptionEdit.h"

#include "DescriptionError.h"
#include "TDescriptionLoader.h"
#include "WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

namespace {

using Description::Node;
using Description::Property;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The number as the description writes it: an optional minus and decimal digits, the
// bytes of nothing but the number the tree holds.
bool IsWrittenNumber(const QByteArray& bytes, qint64 number)
{
    if (bytes.isEmpty()) return false;
    const qsizetype digits = bytes.startsWith('-') ? 1 : 0;
    if (digits == bytes.size()) return false;
    for (qsizetype i = digits; i < bytes.size(); ++i)
        if (bytes[i] < '0' || bytes[i] > '9') return false;
    bool ok = false;
    return bytes.toLongLong(&ok) == number && ok;
}

qsizetype LineStart(const QByteArray& text, qsizetype pos)
{
    while (pos > 0 && text[pos - 1] != '\n')
        --pos;
    return pos;
}

// The blanks in front of pos on its line, or nothing when something else stands there.
std::optional<QByteArray> IndentBefore(const QByteArray& text, qsizetype pos)
{
    const qsizetype start = LineStart(text, pos);
    for (qsizetype i = start; i < pos; ++i)
        if (text[i] != ' ' && text[i] != '\t') return std::nullopt;
    return text.mid(start, pos - start);
}

// The line end the text uses where it breaks after pos, so that an inserted line ends
// like its neighbours.
QByteArray LineEndAfter(const QByteArray& text, qsizetype pos)
{
    qsizetype newline = text.indexOf('\n', pos);
    if (newline < 0) newline = text.lastIndexOf('\n');
    return newline > 0 && text[newline - 1] == '\r' ? QByteArrayLiteral("\r\n")
                                                    : QByteArrayLiteral("\n");
}

QByteArray IndentOfMembers(const QByteArray& text, const Node& node)
{
    for (auto p = node.properties.rbegin(); p != node.properties.rend(); ++p)
        if (auto indent = IndentBefore(text, p->offset)) return *indent;
    for (const auto& child : node.children)
        if (auto indent = IndentBefore(text, child->offset)) return *indent;
    // No member to copy: one step in from the object's own line, in its kind of blank.
    const QByteArray outer = IndentBefore(text, node.offset).value_or(QByteArray());
    return outer + (outer.contains('\t') ? QByteArrayLiteral("\t") : QByteArrayLiteral("  "));
}

struct Splice {
    qsizetype at = 0;
    qsizetype remove = 0;
    QByteArray insert;
};

// New lines go right after the line of the last property, when nothing but blanks or a
// comment follows it there and the object's 'end' is further on; otherwise just before
// the 'end'.
Splice NewLinesPlace(const QByteArray& text, const Node& node, const QByteArray& lines)
{
    const QByteArray eol = LineEndAfter(text, node.endOffset);
    if (!node.properties.empty()) {
        const Property& last = *std::max_element(
            node.properties.begin(), node.properties.end(),
            [](const Property& a, const Property& b) { return a.offset < b.offset; });
        qsizetype pos = last.valueOffset + last.valueLength;
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
        if (text.mid(pos, 2) == "//") pos = text.indexOf('\n', pos);
        if (pos >= 0 && pos < node.endOffset && text[pos] == '\n') return {pos + 1, 0, lines};
    }
    if (IndentBefore(text, node.endOffset)) return {LineStart(text, node.endOffset), 0, lines};
    return {node.endOffset, 0, eol + lines};
}

bool SameValue(const Description::Value& a, const Description::Value& b);

bool SameProperties(const std::vector<Property>& a, const std::vector<Property>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Property& p, const Property& q) {
                          return p.name == q.name && SameValue(p.value, q.value);
                      });
}

bool SameValue(const Description::Value& a, const Description::Value& b)
{
    return a.kind == b.kind && a.integer == b.integer && a.real == b.real && a.text == b.text &&
           a.graphicClass == b.graphicClass && a.items == b.items && a.bytes == b.bytes &&
           std::equal(a.collection.begin(), a.collection.end(), b.collection.begin(),
                      b.collection.end(), SameProperties);
}

// Whether after reads as before with only the edited node's values changed: the same
// objects, the same properties in the same order and, on the edited node, the new
// values in place and the properties it lacked after its last one.
bool SameExceptEdit(const Node& before, const Node& after, const Node* edited,
                    const QList<DescriptionEdit::Integer>& values)
{
    if (before.name != after.name || before.className != after.className ||
        before.children.size() != after.children.size())
        return false;
    std::vector<std::pair<QString, Description::Value>> expected;
    for (const Property& p : before.properties)
        expected.emplace_back(p.name, p.value);
    if (&before == edited) {
        for (const DescriptionEdit::Integer& v : values) {
            Description::Value number;
            number.integer = v.value;
            auto last = std::find_if(before.properties.rbegin(), before.properties.rend(),
                                     [&](const Property& p) { return p.name == v.property; });
            if (last != before.properties.rend())
                expected[size_t(before.properties.rend() - last - 1)].second = number;
            else
                expected.emplace_back(v.property, number);
        }
    }
    if (expected.size() != after.properties.size()) return false;
    for (size_t i = 0; i < expected.size(); ++i)
        if (expected[i].first != after.properties[i].name ||
            !SameValue(expected[i].second, after.properties[i].value))
            return false;
    for (size_t i = 0; i < before.children.size(); ++i)
        if (!SameExceptEdit(*before.children[i], *after.children[i], edited, values)) return false;
    return true;
}

} // namespace

DescriptionEdit::DescriptionEdit(std::shared_ptr<const DescriptionDocument> document)
    : m_document(std::move(document))
    , m_file(m_document->Source())
    , m_text(m_document->Text())
{
}

bool DescriptionEdit::Follow(std::shared_ptr<const DescriptionDocument> document)
{
    if (!document || document->Source() != m_file || document->Text() != m_text) return false;
    m_document = std::move(document);
    return true;
}

QString DescriptionEdit::CannotEdit() const
{
    if (m_file.isEmpty())
        return QStringLiteral(
            "The board description was not read from a file: placements cannot be written back.");
    if (m_file.startsWith(QLatin1String(":/")) || m_file.startsWith(QLatin1String("qrc:")))
        return LocatedMessage(m_file, 0,
                              QStringLiteral("the board description is built into the program; "
                                             "run the board from its description file to place "
                                             "circles and popups."));
    if (!QFileInfo(m_file).isFile())
        return LocatedMessage(m_file, 0,
                              QStringLiteral("not a file; placements cannot be written back."));
    return {};
}

bool DescriptionEdit::FindPath(const Node& from, const Node* node, NodePath& path)
{
    if (&from == node) return true;
    for (size_t i = 0; i < from.children.size(); ++i) {
        path.push_back(i);
        if (FindPath(*from.children[i], node, path)) return true;
        path.pop_back();
    }
    return false;
}

const Node* DescriptionEdit::CurrentNode(const Node& root, const QObject* component) const
{
    const Node* node = m_document->NodeOf(component);
    NodePath path;
    if (!node || !FindPath(m_document->Root(), node, path)) return nullptr;
    // Placements since the document was read changed numbers and added properties, but
    // no objects: the object stands at the same place in the tree.
    const Node* current = &root;
    for (size_t i : path) {
        if (i >= current->children.size()) return nullptr;
        current = current->children[i].get();
    }
    return current;
}

std::optional<qint64> DescriptionEdit::IntegerOf(const QObject* component,
                                                 const QString& property) const
{
    // The text was read as a description or written and read back by this edit: it
    // parses.
    const auto root = Description::Parse(m_text);
    const Node* node = CurrentNode(*root, component);
    if (!node) return std::nullopt;
    for (auto p = node->properties.rbegin(); p != node->properties.rend(); ++p)
        if (p->name == property && p->value.kind == Description::Value::Integer)
            return p->value.integer;
    return std::nullopt;
}

QString DescriptionEdit::Place(const QObject* component, const QList<Integer>& values)
{
    if (QString why = CannotEdit(); !why.isEmpty()) return why;
    try {
        const auto root = Description::Parse(m_text);
        const Node* node = CurrentNode(*root, component);
        if (!node)
            return LocatedMessage(
                m_file, 0,
                QStringLiteral("%1 is not an object of the description; it cannot be placed.")
                    .arg(component->objectName()));
        const QByteArray newText = WithIntegers(m_text, *root, *node, values, m_file);
        if (newText == m_text) return {};
        const QByteArray before = m_text;
        if (QString refused = Write(newText); !refused.isEmpty()) return refused;
        m_undo.push_back(before);
        return {};
    } catch (EDescriptionError& e) {
        // The refusal is shown on its own, in the bar: it must tell the file and the line.
        if (e.Source().isEmpty()) e.SetSource(m_file);
        return e.Located();
    }
}

QString DescriptionEdit::Undo()
{
    if (m_undo.empty())
        return LocatedMessage(m_file, 0, QStringLiteral("there is no placement to undo."));
    if (QString refused = Write(m_undo.back()); !refused.isEmpty()) return refused;
    m_undo.pop_back();
    return {};
}

QString DescriptionEdit::Write(const QByteArray& newText)
{
    QFile current(m_file);
    if (!current.open(QIODevice::ReadOnly))
        return LocatedMessage(
            m_file, 0,
            QStringLiteral("cannot be read (%1); nothing was written.").arg(current.errorString()));
    if (current.read(TDescriptionLoader::MaxDescriptionBytes + 1) != m_text)
        return LocatedMessage(m_file, 0,
                              QStringLiteral("the file changed on disk since it was loaded; "
                                             "nothing was written. Load it again to place."));
    current.close();
    // The owner's write bit is what an editor shows as read-only; a process that may
    // write anyway (root) must not overrule the board maker's choice.
    if (!(QFile::permissions(m_file) & QFileDevice::WriteOwner))
        return LocatedMessage(m_file, 0,
                              QStringLiteral("the file is read-only; nothing was written."));
    // A failure half-way leaves the old file, and the text undo compares the file with
    // stays what is on disk.
    if (QString why; !WriteWholeFile(m_file, newText, &why))
        return LocatedMessage(
            m_file, 0,
            QStringLiteral("cannot be written (%1); the file was left as it was.").arg(why));
    m_text = newText;
    return {};
}

QByteArray DescriptionEdit::WithIntegers(const QByteArray& text, const Node& root, const Node& node,
                                         const QList<Integer>& values, const QString& source)
{
    auto fail = [&](int line, const QString& property, const QString& what) {
        EDescriptionError error(QStringLiteral("%1.%2: %3").arg(node.name, property, what), line);
        error.SetSource(source);
        throw error;
    };

    // A property given twice takes the last value given.
    QList<Integer> unique;
    for (const Integer& v : values) {
        auto earlier = std::find_if(unique.begin(), unique.end(),
                                    [&](const Integer& u) { return u.property == v.property; });
        if (earlier != unique.end())
            earlier->value = v.value;
        else
            unique.append(v);
    }

    std::vector<Splice> splices;
    QByteArray newLines;
    const QByteArray indent = IndentOfMembers(text, node);
    const QByteArray eol = LineEndAfter(text, node.endOffset);
    for (const Integer& v : unique) {
        // A property written twice takes its last value: that is the one to change.
        auto p = std::find_if(node.properties.rbegin(), node.properties.rend(),
                              [&](const Property& p) { return p.name == v.property; });
        if (p == node.properties.rend()) {
            newLines += indent + v.property.toUtf8() + " = " + QByteArray::number(v.value) + eol;
            continue;
        }
        // Only a plain integer is rewritten: a number with a fraction, a string or a
        // collection is refused, and so is any place whose bytes are not that number.
        const QByteArray there = text.mid(p->valueOffset, p->valueLength);
        if (p->value.kind != Description::Value::Integer ||
            !IsWrittenNumber(there, p->value.integer))
            fail(p->line, v.property,
                 QStringLiteral("the value is not written as a plain number where the "
                                "description was read; not changed"));
        splices.push_back({p->valueOffset, p->valueLength, QByteArray::number(v.value)});
    }
    if (!newLines.isEmpty()) splices.push_back(NewLinesPlace(text, node, newLines));

    std::sort(splices.begin(), splices.end(),
              [](const Splice& a, const Splice& b) { return a.at > b.at; });
    QByteArray result = text;
    for (const Splice& s : splices)
        result.replace(s.at, s.remove, s.insert);

    // What was written must read back as the same description with only these values
    // changed; anything else means the places were wrong.
    bool same = false;
    try {
        same = SameExceptEdit(root, *Description::Parse(result), &node, unique);
    } catch (const EDescriptionError&) {
        // A result that no longer reads at all is refused below like any other mismatch.
    }
    if (!same)
        fail(node.line, values.isEmpty() ? QString() : values.first().property,
             QStringLiteral("the new values could not be written in place; not changed"));
    return result;
}
