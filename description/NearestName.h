#pragma once
// The name a misspelt one was most likely meant to be, for a description maker's
// message: the candidate fewest single-letter edits away (letters inserted, removed,
// changed or two neighbours swapped; case counts as no difference), and only when it
// is close enough to be a slip rather than another word. Empty when none is.

#include <QString>
#include <QStringList>

QString NearestName(const QString& name, const QStringList& candidates);
