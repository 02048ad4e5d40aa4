#pragma once
// Font names written for Windows, mapped onto fonts installed here with the same
// metrics, so that text keeps the width it was laid out for.

#include <QFont>
#include <QString>

// Returns the installed family standing in for the Windows font `windowsName`
// ("Verdana" -> "DejaVu Sans", "Arial" -> "Liberation Sans", ...). The match ignores
// case and surrounding spaces; a name without a stand-in comes back trimmed.
QString MapFontFamily(const QString& windowsName);

// The font a form starts with, made from a description or at run time: "MS Sans Serif",
// 11 pixels high (8 points at 96 pixels per inch), regular.
QFont DefaultFormFont();
