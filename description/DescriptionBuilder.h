#pragma once
// Makes a form from a parsed description (DescriptionParser.h), all through Qt's
// meta-object system:
//
// 1. creates the components by class name, in the description's order, with the form
//    as their owner, and sets their properties by name;
// 2. resolves references between components by name and binds events to the form's
//    handlers (the public slots its own class declares) by name;
// 3. fills the form's published component fields: every QObject-pointer Q_PROPERTY
//    that the form's class declares below TForm takes the component of its own name,
//    so a name is written once, in the description and in the field;
// 4. links the controls in tab order.
//
// The document, when given, learns which object of the tree made each component.
//
// Any fault (an unknown class, property, component or handler, a value of the wrong
// kind or out of its range, a picture that cannot be read, a field without its
// component, a value a component refuses: see DescribedComponent.h) raises
// EDescriptionError naming the component, the property or field, what is wrong and the
// line. A number's range is the class info "Range:NAME" = "MIN..MAX" of its class where
// it declares one; places and sizes lie in ScreenLimits.h.

#include <QByteArray>
#include <QStringList>
#include <functional>

class DescriptionDocument;
class PictureResolver;
class QMetaObject;
class TForm;

namespace Description {

struct Node;

// The class of the given name that a description may create, or null.
using ClassLookup = std::function<const QMetaObject*(const QByteArray& className)>;

// Pictures are read through the resolver, when given, and otherwise as the description
// names them. The class names, when given, are offered when a description names an
// unknown class.
void Build(TForm* form, const Node& root, const ClassLookup& findClass,
           PictureResolver* pictures = nullptr, DescriptionDocument* document = nullptr,
           const QStringList& classNames = {});

} // namespace Description
