#pragma once
// Whether an object's class is exactly the named one. Components find one another by
// comparing class names, and a derived class does not match: a circle on a panel
// derived from the board image has no linked circles and no menu. So this is an exact
// name, not QObject::inherits().

#include <QObject>

inline bool IsExactly(const QObject* object, const char* className)
{
    return object && qstrcmp(object->metaObject()->className(), className) == 0;
}
