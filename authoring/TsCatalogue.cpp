#include "TsCatalogue.h"

#include "DescriptionError.h"
#include "WholeFile.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

using Message = TsCatalogue::Message;
using Attribute = TsCatalogue::Attribute;

// The elements of a message the kit reads and writes, in the order it writes them; a
// markup it does not read is written after the one it followed in the file.
enum Slot {
    Start = -1,
    LocationSlot,
    SourceSlot,
    CommentSlot,
    ExtraCommentSlot,
    TranslatorCommentSlot,
    TranslationSlot
};

// The three parts with the lengths of the first two, so that no two texts share a key.
QString Key(const QByteArray& context, const QString& source, const QString& comment)
{
    const QString name = TsCatalogue::FromUtf8(context);
    return QStringLiteral("%1:%2%3:%4%5")
        .arg(QString::number(name.size()), name, QString::number(source.size()), source, comment);
}

QString Key(const Message& m)
{
    return Key(m.context, m.source, m.comment);
}

// The character that starts at i, a surrogate pair whole; half of one alone as itself.
char32_t CharacterAt(QStringView text, qsizetype i, qsizetype* size)
{
    *size = 1;
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        *size = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    return c.unicode();
}

// Whether XML can carry the character in a document at all.
bool XmlCarries(char32_t c)
{
    return c == '\t' || c == '\n' || c == '\r' || (c >= 0x20 && c <= 0xd7ff) ||
           (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
}

QString CodeName(char32_t c)
{
    return QStringLiteral("U+%1").arg(
        QString::number(uint(c), 16).toUpper().rightJustified(4, u'0'));
}

// The five entities, as Qt Linguist writes them; false for any other character.
bool AppendEntity(QString& out, char32_t c)
{
    switch (c) {
    case '&':
        out += QLatin1String("&amp;");
        return true;
    case '<':
        out += QLatin1String("&lt;");
        return true;
    case '>':
        out += QLatin1String("&gt;");
        return true;
    case '"':
        out += QLatin1String("&quot;");
        return true;
    case '\'':
        out += QLatin1String("&apos;");
        return true;
    default:
        return false;
    }
}

// A source, a translation or a comment as Qt Linguist writes it: a character XML cannot
// carry, and a carriage return, which a reader would take as a line feed, as a <byte>
// element, which the kit and lrelease read as the character.
QString EscapedText(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0, size = 1; i < text.size(); i += size) {
        const char32_t c = CharacterAt(text, i, &size);
        if (AppendEntity(escaped, c)) continue;
        if (!XmlCarries(c) || c == '\r')
            escaped += QStringLiteral("<byte value=\"x%1\"/>").arg(uint(c), 0, 16);
        else
            escaped += text.mid(i, size);
    }
    return escaped;
}

// A context's name or an attribute's value: a carriage return (and in an attribute a tab
// or a line feed, which a reader would take as a blank) as a character reference. No
// reader takes a <byte> element there; a character XML cannot carry at all is written as
// a reference readers refuse, which is why Uncarried tells it first.
QString EscapedMarkup(QStringView text, bool attribute)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0, size = 1; i < text.size(); i += size) {
        const char32_t c = CharacterAt(text, i, &size);
        if (AppendEntity(escaped, c)) continue;
        if (!XmlCarries(c) || c == '\r' || (attribute && (c == '\t' || c == '\n')))
            escaped += QStringLiteral("&#x%1;").arg(QString::number(uint(c), 16).toUpper());
        else
            escaped += text.mid(i, size);
    }
    return escaped;
}

QString Attributes(const QList<Attribute>& attributes)
{
    QString text;
    for (const Attribute& a : attributes)
        text += QStringLiteral(" %1=\"%2\"").arg(a.name, EscapedMarkup(a.value, true));
    return text;
}

// Whether the element of the slot is written for the message.
bool Writes(const Message& m, int slot)
{
    switch (slot) {
    case LocationSlot:
        return !m.locations.isEmpty();
    case CommentSlot:
        return !m.comment.isEmpty();
    case ExtraCommentSlot:
        return !m.extraComment.isEmpty();
    case TranslatorCommentSlot:
        return !m.translatorComment.isEmpty();
    default:
        return true;
    }
}

// Each markup after the nearest element before it that is written, in the order they
// are written, so that the catalogue reads back as it was.
void Settle(Message& m)
{
    for (TsCatalogue::Markup& markup : m.markup)
        while (markup.after > Start && !Writes(m, markup.after))
            --markup.after;
    std::stable_sort(m.markup.begin(), m.markup.end(),
                     [](const auto& a, const auto& b) { return a.after < b.after; });
}

// Reads a catalogue's text and knows where each token begins, so that markup the kit
// does not read is taken as it stands in the file.
class Reader {
public:
    explicit Reader(const QString& text)
        : m_text(text)
        , m_xml(text)
    {
        // Attributes are kept by their names as written, xmlns among them.
        m_xml.setNamespaceProcessing(false);
    }

    QXmlStreamReader& Xml() { return m_xml; }

    QXmlStreamReader::TokenType Next()
    {
        m_tokenStart = m_xml.characterOffset();
        return m_xml.readNext();
    }

    // The element, comment or processing instruction the reader stands on, as it stands
    // in the file; an element is read to its end.
    QString Raw()
    {
        const qsizetype start = TokenStart();
        if (m_xml.isStartElement()) m_xml.skipCurrentElement();
        return m_text.mid(start, m_xml.characterOffset() - start);
    }

    // The text of the element the reader stands on as lrelease reads it: its characters
    // and <byte> elements, or with variants its <lengthvariant> children's texts joined
    // by U+009C, the empty ones left out; of <numerusform> children the first. Tells
    // whether it holds more than text.
    QString ReadText(bool variants, bool* markup)
    {
        QString text;
        QStringList lengths;
        QStringList forms;
        while (!m_xml.atEnd()) {
            switch (Next()) {
            case QXmlStreamReader::Characters:
            case QXmlStreamReader::EntityReference:
                text += m_xml.text();
                break;
            case QXmlStreamReader::StartElement: {
                const QStringView name = m_xml.name();
                if (name == QLatin1String("byte")) {
                    AppendByte(text);
                    m_xml.skipCurrentElement();
                    break;
                }
                *markup = true;
                bool inner = false;
                if (name == QLatin1String("lengthvariant") && variants) {
                    const QString length = ReadText(false, &inner);
                    if (!length.isEmpty()) lengths << length;
                } else if (name == QLatin1String("numerusform")) {
                    forms << ReadText(IsYes(QLatin1String("variants")), &inner);
                } else {
                    m_xml.skipCurrentElement();
                }
                break;
            }
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                *markup = true;
                break;
            case QXmlStreamReader::EndElement:
                if (!forms.isEmpty()) return forms.first();
                return variants ? lengths.join(QChar(0x9c)) : text;
            default:
                break;
            }
        }
        return text;
    }

    QString ReadText()
    {
        bool markup = false;
        return ReadText(false, &markup);
    }

    // Reads a <translation>; of two in a message, the last one counts.
    void ReadTranslation(Message& m)
    {
        m.type.clear();
        m.translationAttributes.clear();
        m.translationXml.clear();
        for (const QXmlStreamAttribute& a : m_xml.attributes()) {
            if (a.qualifiedName() == QLatin1String("type"))
                m.type = a.value().toString();
            else
                m.translationAttributes.append(
                    {a.qualifiedName().toString(), a.value().toString()});
        }
        const bool variants = IsYes(QLatin1String("variants"));
        const qint64 contentStart = m_xml.characterOffset();
        bool markup = false;
        m.translation = ReadText(variants, &markup);
        // The end tag is the token just read: the content ends where it begins.
        if (markup && !m_xml.hasError())
            m.translationXml = m_text.mid(contentStart, TokenStart() - contentStart);
    }

    // Reads one <message>; the reader stands on its start tag.
    Message ReadMessage(const QByteArray& context)
    {
        Message m;
        m.context = context;
        for (const QXmlStreamAttribute& a : m_xml.attributes())
            m.attributes.append({a.qualifiedName().toString(), a.value().toString()});
        int after = Start;
        while (!m_xml.atEnd()) {
            switch (Next()) {
            case QXmlStreamReader::StartElement: {
                const QStringView name = m_xml.name();
                if (name == QLatin1String("location")) {
                    const QXmlStreamAttributes a = m_xml.attributes();
                    m.locations.append({a.value(QLatin1String("filename")).toString(),
                                        a.value(QLatin1String("line")).toInt()});
                    m_xml.skipCurrentElement();
                    after = LocationSlot;
                } else if (name == QLatin1String("source")) {
                    m.source = ReadText();
                    after = SourceSlot;
                } else if (name == QLatin1String("comment")) {
                    m.comment = ReadText();
                    after = CommentSlot;
                } else if (name == QLatin1String("extracomment")) {
                    m.extraComment = ReadText();
                    after = ExtraCommentSlot;
                } else if (name == QLatin1String("translatorcomment")) {
                    m.translatorComment = ReadText();
                    after = TranslatorCommentSlot;
                } else if (name == QLatin1String("translation")) {
                    ReadTranslation(m);
                    after = TranslationSlot;
                } else {
                    m.markup.append({after, Raw()});
                }
                break;
            }
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                m.markup.append({after, Raw()});
                break;
            case QXmlStreamReader::EndElement:
                Settle(m);
                return m;
            default:
                break;
            }
        }
        return m;
    }

private:
    // Where the token just read begins: after a text the reader has taken in the '<'
    // that ends it.
    qsizetype TokenStart() const
    {
        return m_text.indexOf(QLatin1Char('<'), std::max<qint64>(m_tokenStart - 1, 0));
    }

    bool IsYes(QLatin1String attribute) const
    {
        return m_xml.attributes().value(attribute) == QLatin1String("yes");
    }

    // A <byte> element's character, in hexadecimal ("x1f") or decimal, as lrelease reads
    // it: U+0000 is left out, as lrelease leaves it out.
    void AppendByte(QString& text)
    {
        const QStringView value = m_xml.attributes().value(QLatin1String("value"));
        bool ok = false;
        const uint code =
            value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16) : value.toUInt(&ok);
        if (!ok || code > 0xffff) {
            m_xml.raiseError(QStringLiteral("a <byte> element whose value '%1' is no character "
                                            "code from 0 to xffff")
                                 .arg(value));
            return;
        }
        if (code != 0) text += QChar(char16_t(code));
    }

    const QString& m_text;
    QXmlStreamReader m_xml;
    qint64 m_tokenStart = 0;
};

// The first byte at which the text is not UTF-8, or -1.
qsizetype FirstNonUtf8(const QByteArray& bytes)
{
    const QByteArray again = TsCatalogue::FromUtf8(bytes).toUtf8();
    if (again == bytes) return -1;
    qsizetype i = 0;
    while (i < bytes.size() && i < again.size() && bytes[i] == again[i])
        ++i;
    return i;
}

} // namespace

TsCatalogue::TsCatalogue(QString language)
    : m_language(std::move(language))
{
}

QString TsCatalogue::FromUtf8(QByteArrayView text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(text);
}

QString TsCatalogue::Uncarried(QStringView text, Place place)
{
    for (qsizetype i = 0, size = 1; i < text.size(); i += size) {
        const char32_t c = CharacterAt(text, i, &size);
        if (place == Place::Name) {
            if (!XmlCarries(c))
                return QStringLiteral("%1, which XML cannot carry in a name or an attribute")
                    .arg(CodeName(c));
        } else if (c == 0) {
            return QStringLiteral("%1, which lrelease leaves out and which ends a text where "
                                  "the program looks it up")
                .arg(CodeName(c));
        } else if (QChar::isSurrogate(c)) {
            return QStringLiteral("%1, half of a surrogate pair, which has no form in the "
                                  "UTF-8 a compiled catalogue looks its texts up in")
                .arg(CodeName(c));
        }
    }
    return {};
}

bool TsCatalogue::Read(const QString& path, QString* error)
{
    *this = TsCatalogue(m_language);
    QFile file(path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            LocatedMessage(path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return false;
    }
    return ReadXml(file.readAll(), path, error);
}

bool TsCatalogue::ReadXml(const QByteArray& bytes, const QString& path, QString* error)
{
    *this = TsCatalogue(m_language);
    // A byte order mark, as some editors write one, is not part of the text.
    const QByteArray body = bytes.startsWith("\xef\xbb\xbf") ? bytes.mid(3) : bytes;
    const qsizetype broken = FirstNonUtf8(body);
    if (broken >= 0) {
        *error = LocatedMessage(path, int(body.left(broken).count('\n')) + 1,
                                QStringLiteral("not a Qt Linguist catalogue: not UTF-8, as Qt "
                                               "Linguist writes one"));
        return false;
    }
    const QString text = FromUtf8(body);
    Reader reader(text);
    QXmlStreamReader& xml = reader.Xml();
    auto refuse = [&](int line, const QString& what) {
        *error = LocatedMessage(path, line, what);
        *this = TsCatalogue(m_language);
        return false;
    };
    auto fail = [&](const QString& what) {
        return refuse(int(xml.lineNumber()),
                      QStringLiteral("not a Qt Linguist catalogue: %1").arg(what));
    };
    while (!xml.atEnd() && !xml.isStartElement()) {
        switch (reader.Next()) {
        case QXmlStreamReader::StartDocument:
            if (!xml.documentEncoding().isEmpty() &&
                xml.documentEncoding().compare(QLatin1String("utf-8"), Qt::CaseInsensitive) != 0)
                return fail(QStringLiteral("written in %1, not in UTF-8 as Qt Linguist writes one")
                                .arg(xml.documentEncoding()));
            break;
        case QXmlStreamReader::DTD:
            // Declared entities and default attributes would not be written back.
            if (xml.text().contains(QLatin1Char('[')))
                return fail(QStringLiteral("its document type declares markup of its own"));
            break;
        default:
            break;
        }
    }
    if (xml.hasError()) return fail(xml.errorString());
    if (!xml.isStartElement()) return fail(QStringLiteral("no element"));
    if (xml.name() != QLatin1String("TS"))
        return fail(QStringLiteral("the file starts with <%1>, not <TS>").arg(xml.name()));
    for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.qualifiedName() == QLatin1String("language")) {
            if (!a.value().isEmpty()) m_language = a.value().toString();
        } else if (a.qualifiedName() != QLatin1String("version")) {
            m_attributes.append({a.qualifiedName().toString(), a.value().toString()});
        }
    }
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.Next();
        if (token == QXmlStreamReader::EndElement) break;
        if (token == QXmlStreamReader::Comment ||
            token == QXmlStreamReader::ProcessingInstruction ||
            (token == QXmlStreamReader::StartElement && xml.name() != QLatin1String("context"))) {
            m_markup << reader.Raw();
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        QByteArray context;
        QStringList markup;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType inContext = reader.Next();
            if (inContext == QXmlStreamReader::EndElement) break;
            if (inContext == QXmlStreamReader::StartElement &&
                xml.name() == QLatin1String("name")) {
                context = xml.readElementText().toUtf8();
            } else if (inContext == QXmlStreamReader::StartElement &&
                       xml.name() == QLatin1String("message")) {
                const qint64 line = xml.lineNumber();
                Message m = reader.ReadMessage(context);
                if (xml.hasError()) break;
                if (m.source.isEmpty())
                    return refuse(int(line), QStringLiteral("a message without its source text"));
                m_messages.append(m);
            } else if (inContext == QXmlStreamReader::StartElement ||
                       inContext == QXmlStreamReader::Comment ||
                       inContext == QXmlStreamReader::ProcessingInstruction) {
                markup << reader.Raw();
            }
        }
        if (!markup.isEmpty()) m_contextMarkup[context] += markup;
    }
    // What follows the catalogue is only read for its faults.
    while (!xml.atEnd())
        reader.Next();
    if (xml.hasError()) return fail(xml.errorString());
    return true;
}

TsCatalogue::Counts TsCatalogue::Update(const QList<Description::Text>& texts,
                                        const QString& descriptionPath)
{
    QHash<QString, Message> old;
    for (const Message& m : std::as_const(m_messages))
        old.insert(Key(m), m);

    Counts counts;
    QList<Message> active;
    QHash<QString, qsizetype> placeOf;
    for (const Description::Text& text : texts) {
        const QString key = Key(text.context, text.source, text.comment);
        const auto place = placeOf.constFind(key);
        if (place != placeOf.cend()) {
            Message& m = active[*place];
            m.locations.append({descriptionPath, text.line});
            if (!m.extraComment.split(QLatin1String(", ")).contains(text.component))
                m.extraComment += QLatin1String(", ") + text.component;
            continue;
        }
        Message m;
        const auto known = old.constFind(key);
        if (known != old.cend()) {
            m = *known;
            ++counts.kept;
            // A text that comes back is what it was: its translation still fits, finished
            // if it was (kept as vanished), unfinished if not (kept as obsolete).
            if (!m.IsActive())
                m.type = m.type == QLatin1String("vanished") && !m.translation.isEmpty()
                             ? QString()
                             : QStringLiteral("unfinished");
            old.remove(key);
        } else {
            m.context = text.context;
            m.source = text.source;
            m.comment = text.comment;
            m.type = QStringLiteral("unfinished");
            ++counts.added;
        }
        m.extraComment = text.component;
        m.locations = {{descriptionPath, text.line}};
        placeOf.insert(key, active.size());
        active.append(m);
    }

    QList<Message> gone;
    for (const Message& m : std::as_const(m_messages)) {
        if (!old.contains(Key(m))) continue;
        if (m.translation.isEmpty()) {
            ++counts.dropped;
            continue;
        }
        // Its mark goes with it, as Qt's lupdate keeps it: a finished text is vanished, an
        // unfinished one obsolete; neither is compiled.
        Message v = m;
        if (v.IsActive()) {
            v.type = v.type.isEmpty() ? QStringLiteral("vanished") : QStringLiteral("obsolete");
            ++counts.vanished;
        }
        v.locations.clear();
        gone.append(v);
    }
    for (const Message& m : std::as_const(active))
        if (m.type == QLatin1String("unfinished")) ++counts.unfinished;

    // Contexts by name; in each, the description's order, then what has gone.
    QList<QByteArray> contexts;
    for (const QList<Message>* list : {&active, &gone})
        for (const Message& m : *list)
            if (!contexts.contains(m.context)) contexts.append(m.context);
    std::sort(contexts.begin(), contexts.end());
    m_messages.clear();
    for (const QByteArray& context : std::as_const(contexts))
        for (const QList<Message>* list : {&active, &gone})
            for (const Message& m : *list)
                if (m.context == context) m_messages.append(m);
    // The locations and the components have changed where the markup stands among them.
    for (Message& m : m_messages)
        Settle(m);
    for (auto c = m_contextMarkup.begin(); c != m_contextMarkup.end();)
        c = contexts.contains(c.key()) ? std::next(c) : m_contextMarkup.erase(c);
    return counts;
}

QByteArray TsCatalogue::ToXml() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                  "<TS version=\"2.1\" language=\"%1\"")
                       .arg(EscapedMarkup(m_language, true));
    if (std::none_of(m_attributes.begin(), m_attributes.end(),
                     [](const Attribute& a) { return a.name == QLatin1String("sourcelanguage"); }))
        text += QLatin1String(" sourcelanguage=\"en\"");
    text += Attributes(m_attributes) + QLatin1String(">\n");
    for (const QString& markup : m_markup)
        text += QLatin1String("    ") + markup + QLatin1Char('\n');
    auto element = [&text](const char* name, const QString& value) {
        text +=
            QStringLiteral("        <%1>%2</%1>\n").arg(QLatin1String(name), EscapedText(value));
    };
    for (qsizetype i = 0; i < m_messages.size();) {
        const QByteArray& context = m_messages[i].context;
        text += QStringLiteral("<context>\n    <name>%1</name>\n")
                    .arg(EscapedMarkup(FromUtf8(context), false));
        for (const QString& markup : m_contextMarkup.value(context))
            text += QLatin1String("    ") + markup + QLatin1Char('\n');
        for (; i < m_messages.size() && m_messages[i].context == context; ++i) {
            const Message& m = m_messages[i];
            auto markupAfter = [&text, &m](int slot) {
                for (const Markup& markup : m.markup)
                    if (markup.after == slot)
                        text += QLatin1String("        ") + markup.xml + QLatin1Char('\n');
            };
            text += QStringLiteral("    <message%1>\n").arg(Attributes(m.attributes));
            markupAfter(Start);
            for (const Location& l : m.locations)
                text += QStringLiteral("        <location filename=\"%1\" line=\"%2\"/>\n")
                            .arg(EscapedMarkup(l.file, true))
                            .arg(l.line);
            markupAfter(LocationSlot);
            element("source", m.source);
            markupAfter(SourceSlot);
            if (!m.comment.isEmpty()) element("comment", m.comment);
            markupAfter(CommentSlot);
            if (!m.extraComment.isEmpty()) element("extracomment", m.extraComment);
            markupAfter(ExtraCommentSlot);
            if (!m.translatorComment.isEmpty()) element("translatorcomment", m.translatorComment);
            markupAfter(TranslatorCommentSlot);
            QList<Attribute> attributes = m.translationAttributes;
            if (!m.type.isEmpty()) attributes.prepend({QStringLiteral("type"), m.type});
            text += QStringLiteral("        <translation%1>%2</translation>\n")
                        .arg(Attributes(attributes), m.translationXml.isEmpty()
                                                         ? EscapedText(m.translation)
                                                         : m.translationXml);
            markupAfter(TranslationSlot);
            text += QLatin1String("    </message>\n");
        }
        text += QLatin1String("</context>\n");
    }
    text += QLatin1String("</TS>\n");
    return text.toUtf8();
}

bool TsCatalogue::Write(const QString& path, QString* error) const
{
    QString why;
    if (!WriteWholeFile(path, ToXml(), &why)) {
        *error = LocatedMessage(path, 0, QStringLiteral("cannot be written: %1").arg(why));
        return false;
    }
    return true;
}

QString TsCatalogue::Translation(const QByteArray& context, const QString& source,
                                 const QString& comment) const
{
    for (const Message& m : m_messages)
        if (m.IsActive() && m.context == context && m.source == source && m.comment == comment)
            return m.translation;
    return {};
}
