#pragma once
// Reads a form's textual description into a tree of components and their property
// values, each with the line it stands on and where it lies in the text, so that a
// value can be written back in place. It knows no classes and no properties: what a
// name means is the builder's business (DescriptionBuilder.h).
//
// Places in the text are byte offsets into the text as given to Parse(), a byte order
// mark at its start included. The text must be UTF-8: a byte that is not is refused at
// its line, so that a file saved in another encoding never shows its texts garbled.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace Description {

struct Property;

struct Value {
    enum Kind { Integer, String, Ident, Set, List, Graphic, Real, Collection, Binary };
    Kind kind = Integer;
    qint64 integer = 0;
    double real = 0;      // Real: a number with a fraction or an exponent (1.5, 2E3)
    QString text;         // String, Ident, Graphic's resource path
    QString graphicClass; // Graphic
    QStringList items;    // Set (identifiers), List (strings)
    QByteArray bytes;     // Binary: the bytes its hex digits write
    // Collection: each item's properties, in the order written.
    std::vector<std::vector<Property>> collection;
};

struct Property {
    QString name; // possibly dotted: Font.Name
    Value value;
    int line = 0;
    qsizetype offset = 0;      // where the name starts
    qsizetype valueOffset = 0; // where the value starts
    qsizetype valueLength = 0; // the value's bytes, up to its last character
};

struct Node {
    QString name;
    QString className;
    int line = 0;
    qsizetype offset = 0;    // where 'object' starts
    qsizetype endOffset = 0; // where its 'end' starts
    int endLine = 0;
    std::vector<Property> properties;
    std::vector<std::unique_ptr<Node>> children;
};

// The root component and everything inside it. A text that is no description raises
// EDescriptionError with the line of the fault.
std::unique_ptr<Node> Parse(const QByteArray& text);

} // namespace Description
