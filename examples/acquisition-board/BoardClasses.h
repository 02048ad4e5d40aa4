#pragma once
// The classes the board description may name.

#include <QList>

class QMetaObject;

QList<const QMetaObject*> BoardClasses();
