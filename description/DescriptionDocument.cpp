/*
 * Traces a built component back to its description: SetNodeOf fills a hash keyed by the
 * component's address, and the property and line lookups all reach it through NodeOf.
 */
#include "DescriptionDocument.h"

DescriptionDocument::DescriptionDocument(QString source, QByteArray text,
                                         std::unique_ptr<Description::Node> root)
    : m_source(std::move(source))
    , m_text(std::move(text))
    , m_root(std::move(root))
{
}

const Description::Node* DescriptionDocument::NodeOf(const QObject* component) const
{
    // An unknown key yields null and adds no entry; the pointer is only compared, never
    // dereferenced.
    return m_nodes.value(component);
}

const Description::Property* DescriptionDocument::PropertyOf(const QObject* component,
                                                             const QString& name) const
{
    const Description::Node* node = NodeOf(component);
    if (!node) return nullptr;
    // A property written twice takes its last value, so the last one is the one in force.
    for (auto p = node->properties.rbegin(); p != node->properties.rend(); ++p)
        if (p->name == name) return &*p;
    return nullptr;
}

int DescriptionDocument::LineOf(const QObject* component) const
{
    const Description::Node* node = NodeOf(component);
    return node ? node->line : 0;
}

int DescriptionDocument::LineOf(const QObject* component, const QString& property) const
{
    if (const Description::Property* p = PropertyOf(component, property)) return p->line;
    return LineOf(component);
}

void DescriptionDocument::SetNodeOf(const QObject* component, const Description::Node* node)
{
    // Stores a bare pointer, replacing any earlier one for this component; the node must outlive
    // its use here, as those under m_root do.
    m_nodes.insert(component, node);
}
