#pragma once
// The properties every control of a description has besides its class's own: its place
// and size, visibility, tab order, anchors and alignment, size constraints
// (Constraints.MinWidth and the like) and font (Font.Name and the like). Properties a
// class declares itself are set through the meta-object system instead and come first.

#include <QStringList>

class QObject;

namespace Description {

struct Node;
struct Property;

// Sets one of these properties on a control. False when the object is no control or
// the name is none of them; a bad value throws EDescriptionError (DescriptionValues.h).
bool SetControlProperty(QObject* object, const Node& node, const Property& p);

// Their names, for the suggestion when a description names an unknown property.
QStringList ControlPropertyNames();

} // namespace Description
