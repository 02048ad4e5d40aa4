#pragma once
// Writes new integer values (a placement: Left, Top, Width, Height) of one component
// back into the description file it was loaded from. Only the bytes of those numbers
// change; comments, order, indentation and line ends stay as they were. A property the
// description does not write yet gets a line of its own among the component's
// properties, indented like them. The places come from the parser's offsets; before a
// number is replaced, the bytes there are checked to be that number.
//
// Every placement goes on an undo stack; Undo() gives the file back byte for byte, an
// inserted line included. Nothing is written to a file that changed on disk since it
// was read (its bytes differ from what this edit last read or wrote), nor to a file
// that is read-only or cannot be written: the refusal says why, and the file stays. A
// write that fails on the way (a full disk) leaves the file byte for byte and the undo
// stack as it was, so that Ctrl+Z works once the disk takes it.

#include "DescriptionDocument.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QObject;

class DescriptionEdit {
public:
    // A property and its new value.
    struct Integer {
        QString property;
        qint64 value = 0;
    };

    // Edits the file the document was read from (DescriptionDocument::Source()).
    explicit DescriptionEdit(std::shared_ptr<const DescriptionDocument> document);

    const QString& File() const { return m_file; }
    // The file's text as this edit last read or wrote it.
    const QByteArray& Text() const { return m_text; }

    // Takes the document of a form loaded again from the same file, keeping the undo
    // stack, when its text is what this edit last read or wrote; returns whether it did.
    bool Follow(std::shared_ptr<const DescriptionDocument> document);

    // Whether the document came from a file that can be edited: not a resource
    // (":/..."), nor a text given directly. Returns an empty string or why not.
    QString CannotEdit() const;

    // Writes the component's new values into the file and remembers the placement.
    // Returns an empty string, or the refusal (with the file's name and line).
    [[nodiscard]] QString Place(const QObject* component, const QList<Integer>& values);

    // The integer the file's text now writes for the component's property, if it writes
    // one: the base a placement adds its movement to.
    std::optional<qint64> IntegerOf(const QObject* component, const QString& property) const;

    bool CanUndo() const { return !m_undo.empty(); }
    // Gives the file back as it was before the last placement: the text before it is
    // kept on the stack and written back whole, once the file is checked to be what
    // the placement wrote. Returns an empty string, or the refusal.
    [[nodiscard]] QString Undo();

    // The text with the node's properties set to the values: root is the tree parsed
    // from the text, node one of its objects. Throws EDescriptionError (with the line)
    // when a value's bytes are not the number the tree holds, or the result would not
    // read back as the same description with only those values changed. source becomes
    // the error's source.
    static QByteArray WithIntegers(const QByteArray& text, const Description::Node& root,
                                   const Description::Node& node, const QList<Integer>& values,
                                   const QString& source = {});

private:
    // Where a node lies in its tree: the index of each child on the way from the root.
    using NodePath = std::vector<size_t>;
    static bool FindPath(const Description::Node& from, const Description::Node* node,
                         NodePath& path);
    // The component's object in a tree parsed from the current text, or null.
    const Description::Node* CurrentNode(const Description::Node& root,
                                         const QObject* component) const;
    QString Write(const QByteArray& newText);

    std::shared_ptr<const DescriptionDocument> m_document;
    QString m_file;
    QByteArray m_text;
    std::vector<QByteArray> m_undo; // the text before each placement, the last on top
};
