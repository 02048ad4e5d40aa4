#include "BoardClasses.h"

#include "KitClasses.h"

// Every class of the kit; a class of the board's own is added after them.
QList<const QMetaObject*> BoardClasses()
{
    return KitClasses();
}
