#pragma once
// The classes the example board's description may name.

#include <QList>

class QMetaObject;

QList<const QMetaObject*> BoardClasses();
