/*
 * Finds the texts in a parsed description and looks up their translations under one key: the
 * component's class name as context and the property's name as disambiguation. Texts collects the
 * entries from the node tree, while TranslateText and TranslateTexts serve a live object, storing
 * the untranslated text on it before they translate. SourceText reads that record back. Collecting
 * and translating must build the key alike, or a collected entry would not be found at run time.
 */
#include "DescriptionTexts.h"

#include "DescriptionParser.h"

#include <QCoreApplication>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace Description {

namespace {

// Where an object keeps the untranslated text of a property, beside the property.
QByteArray SourceKey(const QByteArray& property)
{
    // Caption gives source:Caption. No declared property can have a colon in its name, so
    // setProperty makes a dynamic property and leaves the real one alone.
    return "source:" + property;
}

void AddTexts(const Node& node, const QMetaObject* mo, const ClassLookup& findClass,
              QList<Text>& texts)
{
    // Without a class the node's own properties are passed over, but its children are still
    // visited.
    if (mo) {
        const QByteArray context(mo->className());
        for (const Property& p : node.properties) {
            // A dotted name such as Font.Name matches no declared property, gives -1 and is
            // skipped.
            const int index = mo->indexOfProperty(p.name.toLatin1().constData());
            if (index < 0 || !IsText(mo->property(index))) continue;
            QStringList sources;
            if (p.value.kind == Value::String)
                sources << p.value.text;
            else if (p.value.kind == Value::List)
                sources = p.value.items;
            for (const QString& source : sources)
                if (!source.isEmpty()) texts.append({context, source, p.name, node.name, p.line});
        }
    }
    for (const auto& child : node.children)
        AddTexts(*child, findClass(child->className.toLatin1()), findClass, texts);
}

} // namespace

bool IsText(const QMetaProperty& property)
{
    const int type = property.metaType().id();
    return type == QMetaType::QString || type == QMetaType::QStringList;
}

QString Translate(const QMetaObject& componentClass, const QString& property, const QString& text)
{
    if (text.isEmpty()) return text;
    const QByteArray source = text.toUtf8();
    const QString translated = QCoreApplication::translate(
        componentClass.className(), source.constData(), property.toUtf8().constData());
    // Untranslated, the text itself is set, not its round trip through UTF-8.
    return translated == QString::fromUtf8(source) ? text : translated;
}

QString TranslateText(QObject* object, const QString& property, const QString& text)
{
    // Only the record is written here; the translation is returned, not set on the property.
    object->setProperty(SourceKey(property.toLatin1()).constData(), text);
    return Translate(*object->metaObject(), property, text);
}

QStringList TranslateTexts(QObject* object, const QString& property, const QStringList& texts)
{
    object->setProperty(SourceKey(property.toLatin1()).constData(), texts);
    QStringList translated;
    for (const QString& text : texts)
        translated << Translate(*object->metaObject(), property, text);
    return translated;
}

QString SourceText(const QObject* object, const char* property)
{
    // An empty text that was recorded is still a valid variant, so it comes back empty; only a
    // missing record falls back to the current value.
    const QVariant source = object->property(SourceKey(property).constData());
    return source.isValid() ? source.toString() : object->property(property).toString();
}

void SetSourceText(QObject* object, const char* property, const QString& text)
{
    object->setProperty(SourceKey(property).constData(), text);
}

QList<Text> Texts(const Node& root, const QMetaObject& formClass, const ClassLookup& findClass)
{
    QList<Text> texts;
    AddTexts(root, &formClass, findClass, texts);
    return texts;
}

} // namespace Description
