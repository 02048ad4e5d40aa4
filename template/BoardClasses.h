#pragma once
// The classes a board description may name.

#include <QList>

class QMetaObject;

QList<const QMetaObject*> BoardClasses();
