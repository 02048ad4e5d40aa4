#include "TsCatalogue.h"

#include "DescriptionError.h"
#include "WholeFile.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>

namespace {

using Message = TsCatalogue::Message;

QString Key(const QByteArray& context, const QString& source, const QString& comment)
{
    return QString::fromUtf8(context) + QChar(0) + source + QChar(0) + comment;
}

QString Key(const Message& m)
{
    return Key(m.context, m.source, m.comment);
}

// A text as Qt Linguist writes it: the five entities, and a control character that XML
// cannot carry as a <byte> element.
QString Escaped(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        case '\'':
            escaped += QLatin1String("&apos;");
            break;
        default:
            if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
                escaped += QStringLiteral("<byte value=\"x%1\"/>").arg(c.unicode(), 0, 16);
            else
                escaped += c;
        }
    }
    return escaped;
}

// The text of the element the reader stands on, with its <byte> elements.
QString ReadText(QXmlStreamReader& xml)
{
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            if (xml.name() == QLatin1String("byte")) {
                const QString value = xml.attributes().value(QLatin1String("value")).toString();
                bool ok = false;
                const uint code = value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16)
                                                                     : value.toUInt(&ok);
                if (ok && code < 0x10000) text += QChar(char16_t(code));
            }
            xml.skipCurrentElement();
            break;
        case QXmlStreamReader::EndElement:
            return text;
        default:
            break;
        }
    }
    return text;
}

// Reads one <message>; the reader stands on its start tag.
Message ReadMessage(QXmlStreamReader& xml, const QByteArray& context)
{
    Message m;
    m.context = context;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("source")) {
            m.source = ReadText(xml);
        } else if (name == QLatin1String("comment")) {
            m.comment = ReadText(xml);
        } else if (name == QLatin1String("extracomment")) {
            m.extraComment = ReadText(xml);
        } else if (name == QLatin1String("translatorcomment")) {
            m.translatorComment = ReadText(xml);
        } else if (name == QLatin1String("translation")) {
            m.type = xml.attributes().value(QLatin1String("type")).toString();
            m.translation = ReadText(xml);
        } else if (name == QLatin1String("location")) {
            const QXmlStreamAttributes a = xml.attributes();
            m.locations.append({a.value(QLatin1String("filename")).toString(),
                                a.value(QLatin1String("line")).toInt()});
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
    return m;
}

} // namespace

TsCatalogue::TsCatalogue(QString language)
    : m_language(std::move(language))
{
}

bool TsCatalogue::Read(const QString& path, QString* error)
{
    m_messages.clear();
    QFile file(path);
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) {
        *error =
            LocatedMessage(path, 0, QStringLiteral("cannot be read: %1").arg(file.errorString()));
        return false;
    }
    QXmlStreamReader xml(&file);
    auto fail = [&](const QString& what) {
        *error = LocatedMessage(path, int(xml.lineNumber()),
                                QStringLiteral("not a Qt Linguist catalogue: %1").arg(what));
        m_messages.clear();
        return false;
    };
    if (!xml.readNextStartElement()) return fail(xml.errorString());
    if (xml.name() != QLatin1String("TS"))
        return fail(QStringLiteral("the file starts with <%1>, not <TS>").arg(xml.name()));
    const QString language = xml.attributes().value(QLatin1String("language")).toString();
    if (!language.isEmpty()) m_language = language;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("context")) {
            xml.skipCurrentElement();
            continue;
        }
        QByteArray context;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText().toUtf8();
            } else if (xml.name() == QLatin1String("message")) {
                const qint64 line = xml.lineNumber();
                Message m = ReadMessage(xml, context);
                if (xml.hasError()) break;
                if (m.source.isEmpty()) {
                    *error = LocatedMessage(path, int(line),
                                            QStringLiteral("a message without its source text"));
                    m_messages.clear();
                    return false;
                }
                m_messages.append(m);
            } else {
                xml.skipCurrentElement();
            }
        }
    }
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
    return counts;
}

QByteArray TsCatalogue::ToXml() const
{
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                  "<TS version=\"2.1\" language=\"%1\" sourcelanguage=\"en\">\n")
                       .arg(Escaped(m_language));
    auto element = [&text](const char* indent, const char* name, const QString& value,
                           const QString& attributes = QString()) {
        text += QStringLiteral("%1<%2%3>%4</%2>\n")
                    .arg(QLatin1String(indent), QLatin1String(name), attributes, Escaped(value));
    };
    for (qsizetype i = 0; i < m_messages.size();) {
        const QByteArray& context = m_messages[i].context;
        text += QLatin1String("<context>\n");
        element("    ", "name", QString::fromUtf8(context));
        for (; i < m_messages.size() && m_messages[i].context == context; ++i) {
            const Message& m = m_messages[i];
            text += QLatin1String("    <message>\n");
            for (const Location& l : m.locations)
                text += QStringLiteral("        <location filename=\"%1\" line=\"%2\"/>\n")
                            .arg(Escaped(l.file))
                            .arg(l.line);
            element("        ", "source", m.source);
            if (!m.comment.isEmpty()) element("        ", "comment", m.comment);
            if (!m.extraComment.isEmpty()) element("        ", "extracomment", m.extraComment);
            if (!m.translatorComment.isEmpty())
                element("        ", "translatorcomment", m.translatorComment);
            element("        ", "translation", m.translation,
                    m.type.isEmpty() ? QString()
                                     : QStringLiteral(" type=\"%1\"").arg(Escaped(m.type)));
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
