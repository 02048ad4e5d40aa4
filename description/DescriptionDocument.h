#pragma once
// A board description as it was loaded into a form: the text, where it came from, its
// parsed tree and which component each object of the tree made. The form keeps it, so
// that what was built can be traced back to its lines: a checker's warnings name them,
// and a placement can write new numbers back into the text at the right bytes.

#include "DescriptionParser.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>

class QObject;

class DescriptionDocument {
public:
    DescriptionDocument(QString source, QByteArray text, std::unique_ptr<Description::Node> root);

    // The file or resource the text was read from; empty for a text given directly.
    const QString& Source() const { return m_source; }
    const QByteArray& Text() const { return m_text; }
    const Description::Node& Root() const { return *m_root; }

    // The object of the description that made the component, or null for a component
    // that the description did not make (a popup window, say).
    const Description::Node* NodeOf(const QObject* component) const;
    // The component's property of that name as the description writes it, or null.
    const Description::Property* PropertyOf(const QObject* component, const QString& name) const;
    // The line that describes the component, or 0.
    int LineOf(const QObject* component) const;
    // The line of the component's property, or else of the component, or 0.
    int LineOf(const QObject* component, const QString& property) const;

    void SetNodeOf(const QObject* component, const Description::Node* node);

private:
    QString m_source;
    QByteArray m_text;
    std::unique_ptr<Description::Node> m_root;
    QHash<const QObject*, const Description::Node*> m_nodes;
};
