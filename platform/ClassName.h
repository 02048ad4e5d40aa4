#pragma once
// Whether an object is exactly of the class T, not of a class derived from it: its
// meta-object is T's own. The class is named as a type, so that a renamed class is a
// compile error rather than a test that is silently never true.

#include <QObject>

template <class T> bool IsExactly(const QObject* object)
{
    return object && object->metaObject() == &T::staticMetaObject;
}
