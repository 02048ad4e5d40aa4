#pragma once
// The readers of a description's values, shared by a class's own properties and those
// every control has alike, so that a value is spelt the same wherever it is written.
// Each throws EDescriptionError naming the component, the property, what is wrong and
// the line, as every fault of a description is told.

#include <QMetaEnum>
#include <QString>
#include <optional>

namespace Description {

struct Node;
struct Property;

[[noreturn]] void Fail(const Node& node, const QString& property, int line, const QString& what);
// At the property's line, or at the component's own line without a property.
[[noreturn]] void Fail(const Node& node, const Property* p, const QString& what);

// Refuses the kinds of value the format has but no property here takes: a number with a
// fraction, a collection and binary data. The message names what was written, where a
// property's own reader would only say what it expected.
void RefuseForeignKinds(const Node& node, const Property& p);

// True and False, also written in lower case.
bool Boolean(const Node& node, const Property& p);

qint64 Integer(const Node& node, const Property& p);

struct Range {
    qint64 min;
    qint64 max;
};

// A number within its range.
qint64 Integer(const Node& node, const Property& p, Range range);

// The range of a property by its name: the places and sizes that every control and a
// form have, and whatever range a class declares for its own as its class info
// "Range:NAME" = "MIN..MAX".
std::optional<Range> RangeOf(const QMetaObject& mo, const QString& name);

// An enumeration value by its name, or a set of flags by theirs.
int EnumValue(const Node& node, const Property& p, const QMetaEnum& e);

QMetaEnum Enumerator(const QMetaObject& mo, const char* name);

} // namespace Description
