#pragma once
// The texts of a description that people read, and their translation through Qt's
// translation system (QCoreApplication::translate and the translators installed).
//
// A text is the value of a property of type QString or QStringList that a component's
// class declares (a caption, a title, a panel's lines, a supporter's names); each item
// of a list is a text of its own. Names, references, handlers, pictures and fonts are
// not texts: they are identifiers, pictures or properties every control has.
//
// A text is looked up with the component's class name as its context and the property's
// name as its disambiguation, so "&Help" as a menu item's caption and as a label's
// caption are two entries, while equal titles of circles, which link the circles, are one.

#include "DescriptionBuilder.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QMetaObject;
class QMetaProperty;
class QObject;

namespace Description {

struct Node;

// Whether the property holds texts people read.
bool IsText(const QMetaProperty& property);

// The text as the installed translators give it for a property of an object of the
// class; the text itself where none translates it.
QString Translate(const QMetaObject& componentClass, const QString& property, const QString& text);

// Translates a text the description gives the object's property and remembers the
// description's own text (SourceText).
QString TranslateText(QObject* object, const QString& property, const QString& text);
QStringList TranslateTexts(QObject* object, const QString& property, const QStringList& texts);

// The text the description (or the code, through SetSourceText) gave the property,
// before translation; the property's value where none was recorded. Code that finds a
// component by its text compares this, so it finds it in every language.
QString SourceText(const QObject* object, const char* property);
void SetSourceText(QObject* object, const char* property, const QString& text);

// One text of a description, where it stands.
struct Text {
    QByteArray context; // the component's class
    QString source;
    QString comment; // the property
    QString component;
    int line = 0;
};

// The texts of a description in the order they stand. The form's class is the root's;
// a component of a class the lookup does not know is skipped (loading it fails anyway).
QList<Text> Texts(const Node& root, const QMetaObject& formClass, const ClassLookup& findClass);

} // namespace Description
