#pragma once
// Public header of the board makers' kit.
//
// Every class of the kit a board description may name: the components of the board view,
// the parts and their controls, the supporter, menus, pictures and labels. A board that
// adds none of its own registers these and never edits C++ to use one of them.

#include <QList>

class QMetaObject;

QList<const QMetaObject*> KitClasses();
