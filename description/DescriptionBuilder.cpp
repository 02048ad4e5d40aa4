/*
 * Turns a parsed tree of nodes into live components on an existing form. Build() works in passes:
 * it creates the components depth first and sets their plain values on the way, but puts aside
 * event handlers and references, since these may name something described further down. With the
 * tree complete it resolves what was put aside, lets the components check themselves, fills the
 * form's own pointer fields and links the tab order. The passes share the tables of one Builder,
 * above all the index of names, which is filled during creation and read by the later passes. A
 * failure leaves by an exception, and nothing here takes back the components made until then.
 */
#include "DescriptionBuilder.h"

#include "ControlProperties.h"
#include "DescribedComponent.h"
#include "DescriptionDocument.h"
#include "DescriptionError.h"
#include "DescriptionParser.h"
#include "DescriptionTexts.h"
#include "DescriptionValues.h"
#include "EventKinds.h"
#include "MouseEvents.h"
#include "NearestName.h"
#include "PictureResolver.h"
#include "ScreenLimits.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "TPopupMenu.h"
#include "TabOrder.h"

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <optional>

namespace Description {

namespace {

// A property the component refused: at the line that sets it, or at the component's
// own line when the description leaves it at its default.
[[noreturn]] void Fail(const Node& node, const EPropertyError& error)
{
    for (const Property& p : node.properties)
        if (p.name == error.Property()) Fail(node, &p, error.What());
    Fail(node, error.Property(), node.line, error.What());
}

// Gives the message unchanged when NearestName finds no candidate, so callers can pass any list,
// even an empty one.
QString UnknownWithSuggestion(const QString& what, const QString& name,
                              const QStringList& candidates)
{
    const QString nearest = NearestName(name, candidates);
    return nearest.isEmpty() ? what : QStringLiteral("%1; did you mean '%2'?").arg(what, nearest);
}

// A pointer to a component, which a description gives by name. A picture is a QObject
// too, but the description carries it whole.
bool IsComponentPointer(QMetaType type)
{
    // The test of metaObject() matters to FillFields, which reads the class name of the wanted
    // type without a test of its own.
    return type.flags() & QMetaType::PointerToQObject && type.metaObject() &&
           type != QMetaType::fromType<TPicture*>();
}

// A list of components, which a description gives as names in brackets ([A, B, nil]).
bool IsComponentList(QMetaType type)
{
    // Only the exact type QObjectList counts; a property holding a list of some derived class is
    // not seen as a list of components and ends as a type that cannot be described.
    return type == QMetaType::fromType<QObjectList>();
}

// The names a description may give the object's properties: its class's own, which are
// spelt in capitals (Qt's own are not), and those of every control.
QStringList PropertyNames(const QObject* object)
{
    // The count includes inherited properties, so the capital letter is what keeps out names such
    // as objectName. The test for an empty name has to come before name[0].
    QStringList names;
    const QMetaObject* mo = object->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QString name = QLatin1String(mo->property(i).name());
        if (!name.isEmpty() && name[0].isUpper()) names << name;
    }
    if (object->isWidgetType()) names << ControlPropertyNames();
    return names;
}

// A property whose value waits for Resolve(). The node and property are pointers into the parsed
// tree, so the tree must stay alive and unchanged until Build() is done.
struct Deferred {
    QObject* object;
    const Node* node;
    const Property* property;
};

// Serves a single load: the tables are never cleared, so a second Build() on the same object would
// resolve the first one's deferred properties again.
class Builder {
public:
    Builder(TForm* form, const ClassLookup& findClass, PictureResolver* pictures,
            DescriptionDocument* document, const QStringList& classNames)
        : m_form(form)
        , m_findClass(findClass)
        , m_pictures(pictures)
        , m_document(document)
        , m_classNames(classNames)
    {
    }

    void Build(const Node& root)
    {
        // The names must be equal; a form of a derived class does not pass for its base.
        if (root.className != QLatin1String(m_form->metaObject()->className()))
            Fail(root, nullptr,
                 QStringLiteral("the form is of class %1, not %2")
                     .arg(QLatin1String(m_form->metaObject()->className()), root.className));
        m_form->setObjectName(root.name);
        // What the form's constructor made is indexed before anything is created. References can
        // then name those objects, and Create() refuses a described component that would take one
        // of their names.
        for (QObject* object : m_form->findChildren<QObject*>())
            Index(object);
        if (m_document) m_document->SetNodeOf(m_form, &root);
        SetProperties(m_form, root);
        for (const auto& child : root.children)
            Create(*child, m_form);
        // Every described component exists by now, so two components may name each other,
        // whichever comes first in the description.
        for (const Deferred& d : m_deferred)
            Resolve(d);
        // The order matters: a component may check its values against the components it names,
        // which are only set by the loop above.
        CheckComponents();
        FillFields(root);
        // From the client area on, so that the form's first tab stop takes the focus first.
        QList<QWidget*> chain{m_form->Client()};
        CollectTabOrder(m_form->Client(), chain);
        TabOrder::Link(chain);
    }

private:
    QObject* FindComponent(const QString& name) const
    {
        // The form is not in m_names, hence the separate test. An unknown name, or one whose
        // object has been destroyed since, gives null.
        if (m_form->objectName() == name) return m_form;
        return m_names.value(name);
    }

    // Keeps a named object for FindComponent, unless an earlier one has its name.
    void Index(QObject* object)
    {
        const QString name = object->objectName();
        // The value is tested rather than the presence of the key: an entry whose object is gone
        // reads as null, and a new object may then take over the name.
        if (!name.isEmpty() && !m_names.value(name)) m_names.insert(name, object);
    }

    // Creates one component, sets its plain values and then calls itself for the children, so a
    // parent is fully set up before its first child is made.
    void Create(const Node& node, QObject* parent)
    {
        const QMetaObject* mo = m_findClass(node.className.toLatin1());
        if (!mo)
            Fail(node, nullptr,
                 UnknownWithSuggestion(QStringLiteral("unknown class"), node.className,
                                       m_classNames));
        // The index also holds objects that earlier components made for themselves, so a described
        // name can clash with one that the description never mentions.
        if (node.name.isEmpty() || FindComponent(node.name))
            Fail(node, nullptr, QStringLiteral("a component of this name exists already"));

        QObject* object = nullptr;
        if (mo->inherits(&QWidget::staticMetaObject)) {
            QWidget* parentWidget = nullptr;
            // Controls placed directly on the form go into its client area, which is also where
            // CollectTabOrder starts.
            if (parent == m_form)
                parentWidget = m_form->Client();
            else
                parentWidget = qobject_cast<QWidget*>(parent);
            if (!parentWidget)
                Fail(node, nullptr, QStringLiteral("a control needs a control as its parent"));
            // newInstance finds only an invokable constructor that takes these arguments and gives
            // null otherwise; the test after both branches tells that.
            object = mo->newInstance(Q_ARG(QWidget*, parentWidget));
        } else {
            // A component that is no control belongs to the form however deep it is described. Its
            // place in the tree counts only for menu items, which are added to the menu or item
            // above them.
            object = mo->newInstance(Q_ARG(QObject*, m_form));
            if (auto* item = qobject_cast<TMenuItem*>(object)) {
                if (auto* menu = qobject_cast<TMainMenu*>(parent))
                    menu->Add(item);
                else if (auto* popup = qobject_cast<TPopupMenu*>(parent))
                    popup->Add(item);
                else if (auto* parentItem = qobject_cast<TMenuItem*>(parent))
                    parentItem->Add(item);
                else
                    Fail(node, nullptr, QStringLiteral("a menu item needs a menu as its parent"));
            }
        }
        if (!object) Fail(node, nullptr, QStringLiteral("the class cannot be created by name"));
        // Recorded at creation, so that CollectTabOrder sees the described controls only, not the
        // inner widgets that a control builds for itself.
        if (auto* control = qobject_cast<QWidget*>(object))
            m_controls[control->parentWidget()].append(control);
        object->setObjectName(node.name);
        m_nodes.insert(object, &node);
        m_created.push_back(object);
        if (m_document) m_document->SetNodeOf(object, &node);
        // Set before the indexing below, so that objects made by a property's setter are found by
        // name too. As no described child exists yet, findChildren returns just what the component
        // made itself.
        SetProperties(object, node);
        // The component, and whatever it made of itself, before its described children.
        Index(object);
        for (QObject* made : object->findChildren<QObject*>())
            Index(made);
        // Waits until all the node's properties are set: Left and Width may come in either order,
        // and a check after the first would add it to the other's default.
        if (auto* control = qobject_cast<QWidget*>(object)) CheckEdges(control, node);
        for (const auto& child : node.children)
            Create(*child, object);
    }

    void SetProperties(QObject* object, const Node& node)
    {
        // Values are applied in the order written. A property that the class declares goes before
        // a common one of the same name, which SetControlProperty is then never asked for.
        for (const Property& p : node.properties) {
            const QMetaObject* mo = object->metaObject();
            const int index = mo->indexOfProperty(p.name.toLatin1().constData());
            if (index >= 0) {
                RefuseForeignKinds(node, p);
                const QMetaProperty prop = mo->property(index);
                // Only the addresses are kept here; the kind of the value is checked when
                // Resolve() gets to it.
                if (IsDeferred(prop)) {
                    m_deferred.push_back({object, &node, &p});
                    continue;
                }
                SetMetaProperty(object, node, p, prop);
            } else if (!SetControlProperty(object, node, p)) {
                Fail(node, &p,
                     UnknownWithSuggestion(QStringLiteral("unknown property"), p.name,
                                           PropertyNames(object)));
            }
        }
    }

    // The controls of each parent in tab order, each followed by its own controls.
    void CollectTabOrder(QWidget* parent, QList<QWidget*>& chain) const
    {
        // A parent without described controls gives an empty list, which ends the recursion.
        // Controls outside the tab list still join the chain, after the sorted ones, because
        // controls inside them may take the focus. With a label L and edits A (TabOrder 1) and B
        // (TabOrder 0), the chain goes on with B, A, L.
        QList<QWidget*> inTabList, others;
        for (QWidget* control : m_controls.value(parent))
            (TabOrder::InTabList(control) ? inTabList : others).append(control);
        for (QWidget* control : TabOrder::Sorted(inTabList) + others) {
            chain.append(control);
            CollectTabOrder(control, chain);
        }
    }

    // These values need the whole form: a handler is bound to it, and a name can be looked up only
    // once its component exists.
    static bool IsDeferred(const QMetaProperty& prop)
    {
        return FindEventKind(prop.metaType()) || IsComponentPointer(prop.metaType()) ||
               IsComponentList(prop.metaType());
    }

    // Writes a value that needs no other component. Enumerations and pictures are told apart
    // before the switch on type ids, which handles only the plain types listed and refuses the
    // rest.
    void SetMetaProperty(QObject* object, const Node& node, const Property& p,
                         const QMetaProperty& prop)
    {
        const Value& v = p.value;
        QVariant value;
        if (prop.isEnumType()) {
            value = EnumValue(node, p, prop.enumerator());
        } else if (prop.metaType() == QMetaType::fromType<TPicture*>()) {
            if (v.kind != Value::Graphic)
                Fail(node, &p, QStringLiteral("expected a graphic class and a resource"));
            // The variant holds the address of this local picture, which is gone when the method
            // returns. A property's setter must therefore copy the contents and not keep the
            // pointer.
            TPicture picture;
            try {
                if (m_pictures)
                    m_pictures->Load(picture, v.graphicClass, v.text, p.line);
                else
                    PictureResolver().Load(picture, v.graphicClass, v.text, p.line);
            } catch (const Exception& error) {
                // Told again as a failure of this property, so that the message carries its place
                // in the description.
                Fail(node, &p, error.Message());
            }
            value = QVariant::fromValue(&picture);
            if (!prop.write(object, value)) Fail(node, &p, QStringLiteral("cannot be set"));
            return;
        } else {
            switch (prop.metaType().id()) {
            case QMetaType::Bool:
                value = Boolean(node, p);
                break;
            case QMetaType::Int:
                // A range declared for the property narrows what is taken; without one the limits
                // of int apply, so a larger number is refused rather than cut.
                value = Integer(
                    node, p,
                    RangeOf(*object->metaObject(), p.name).value_or(Range{INT_MIN, INT_MAX}));
                break;
            case QMetaType::UInt:
            case QMetaType::UChar:
            case QMetaType::Short:
            case QMetaType::UShort:
            case QMetaType::LongLong:
                value = Integer(node, p);
                break;
            case QMetaType::QString:
                if (v.kind != Value::String) Fail(node, &p, QStringLiteral("expected a string"));
                value = TranslateText(object, p.name, v.text);
                break;
            case QMetaType::QStringList:
                if (v.kind != Value::List)
                    Fail(node, &p, QStringLiteral("expected a list of strings"));
                value = TranslateTexts(object, p.name, v.items);
                break;
            default:
                Fail(node, &p,
                     QStringLiteral("properties of type %1 cannot be described")
                         .arg(QLatin1String(prop.typeName())));
            }
            // Tested on the number as written, before the conversion below: 300 turned into a byte
            // would become 44.
            if (prop.metaType().id() == QMetaType::UChar && (v.integer < 0 || v.integer > 255))
                Fail(node, &p, QStringLiteral("out of range 0..255"));
            // Brings the value to the property's exact type, such as a wide integer to a short.
            if (!value.convert(prop.metaType()))
                Fail(node, &p, QStringLiteral("value of the wrong kind"));
        }
        if (!prop.write(object, value)) Fail(node, &p, QStringLiteral("cannot be set"));
    }

    // A handler is a public slot that the form's own class declares (not one that it
    // inherits from TForm or Qt), taking the event's arguments.
    QMetaMethod FindHandler(const Node& node, const Property& p, const EventKind& kind) const
    {
        // Qt numbers methods from the base class up, so an index below TForm's count belongs to
        // TForm or its bases. A method of a class between TForm and the form's class lies above
        // that count and passes as the form's own.
        const QMetaObject* mo = m_form->metaObject();
        const QString& name = p.value.text;
        const int ownMethods = TForm::staticMetaObject.methodCount();
        QString fault = QStringLiteral("the form has no handler '%1'").arg(name);
        bool ownSeen = false;
        // From the form's own methods down, so that a fault of its own is the one told.
        for (int i = mo->methodCount() - 1; i >= 0; --i) {
            const QMetaMethod m = mo->method(i);
            if (QLatin1String(m.name()) != name) continue;
            if (i < ownMethods) {
                // An overload of the form's own has been refused already, and its fault tells more
                // than the inherited name would.
                if (ownSeen) break;
                const QMetaObject* owner = mo;
                // Climbs to the class that declares the method, the first whose offset is not
                // above i. With offsets 40, 30 and 5 going up and i = 12, it stops at the third.
                while (owner->superClass() && owner->methodOffset() > i)
                    owner = owner->superClass();
                fault = QStringLiteral("the form has no handler '%1': it is inherited from %2")
                            .arg(name, QLatin1String(owner->className()));
                break;
            }
            ownSeen = true;
            if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Public) {
                fault = QStringLiteral("the form has no handler '%1': it is not a public slot "
                                       "of %2")
                            .arg(name, QLatin1String(mo->className()));
                continue;
            }
            // An overload that does not fit only leaves its fault behind and the search goes on,
            // so a fitting one further down still wins.
            if (HandlerFits(kind, m)) return m;
            if (kind.result.id() == QMetaType::Void && m.returnMetaType().id() == QMetaType::Void)
                fault = QStringLiteral("the form's handler '%1' takes (%2), not (%3)")
                            .arg(name, ArgumentList(m), ArgumentList(kind));
            else
                fault = QStringLiteral("the form's handler '%1' is %2 (%3), not %4 (%5)")
                            .arg(name, QLatin1String(m.returnMetaType().name()), ArgumentList(m),
                                 QLatin1String(kind.result.name()), ArgumentList(kind));
        }
        Fail(node, &p, fault);
    }

    // Looks the property up again by name; the index is valid, as SetProperties deferred it only
    // after finding it. Both a handler and a component are given as a bare name, and the
    // property's type decides which is meant.
    void Resolve(const Deferred& d)
    {
        const Property& p = *d.property;
        const QMetaObject* mo = d.object->metaObject();
        const QMetaProperty prop = mo->property(mo->indexOfProperty(p.name.toLatin1().constData()));
        if (IsComponentList(prop.metaType())) {
            ResolveList(d, prop);
            return;
        }
        if (p.value.kind != Value::Ident) Fail(*d.node, &p, QStringLiteral("expected a name"));
        QVariant value;
        if (const EventKind* kind = FindEventKind(prop.metaType())) {
            value = kind->bind(m_form, FindHandler(*d.node, p, *kind));
        } else {
            QObject* target = FindComponent(p.value.text);
            if (!target)
                Fail(*d.node, &p, QStringLiteral("no component named '%1'").arg(p.value.text));
            const QMetaObject* wanted = prop.metaType().metaObject();
            // Has to come before the variant is made: that takes the pointer's bits as the wanted
            // type, with no cast or check of its own.
            if (wanted && !target->metaObject()->inherits(wanted))
                Fail(*d.node, &p,
                     QStringLiteral("'%1' is a %2, not a %3")
                         .arg(p.value.text, QLatin1String(target->metaObject()->className()),
                              QLatin1String(wanted->className())));
            value = QVariant(prop.metaType(), &target);
        }
        if (!prop.write(d.object, value)) Fail(*d.node, &p, QStringLiteral("cannot be set"));
    }

    // The components of a list in their order; nil keeps a place empty. What kind of
    // component each place takes is the owner's to check (DescribedComponent.h).
    void ResolveList(const Deferred& d, const QMetaProperty& prop)
    {
        const Property& p = *d.property;
        if (p.value.kind != Value::Set)
            Fail(*d.node, &p, QStringLiteral("expected names in brackets, as [A, B]"));
        // Each name fills one place, repeats included: [A, nil, B] gives three entries with B at
        // index 2, and empty brackets give an empty list. In a list, nil in any case is the empty
        // place, even if a component bears that name.
        QObjectList list;
        for (const QString& name : p.value.items) {
            if (name.compare(QLatin1String("nil"), Qt::CaseInsensitive) == 0) {
                list.append(nullptr);
                continue;
            }
            QObject* target = FindComponent(name);
            if (!target) Fail(*d.node, &p, QStringLiteral("no component named '%1'").arg(name));
            list.append(target);
        }
        if (!prop.write(d.object, QVariant::fromValue(list)))
            Fail(*d.node, &p, QStringLiteral("cannot be set"));
    }

    // A control's right and bottom edges lie on the screen's coordinates too; the one of
    // its two numbers written last is blamed.
    static void CheckEdges(const QWidget* control, const Node& node)
    {
        // Reads the control's actual geometry, so a default size counts as well as a written one.
        // An edge exactly at MaxPlace passes.
        auto check = [&](int place, int size, const char* placeName, const char* sizeName,
                         const char* edge) {
            // Added as 64-bit numbers, since two large ints could overflow and come out negative,
            // which would pass the test.
            if (qint64(place) + size <= ScreenLimits::MaxPlace) return;
            const Property* blamed = nullptr;
            // The loop runs on past a match, so the last one stays: with Left written before
            // Width, Width is blamed. If neither is written, the failure goes to the component
            // itself.
            for (const Property& p : node.properties)
                if (p.name == QLatin1String(placeName) || p.name == QLatin1String(sizeName))
                    blamed = &p;
            const QString what =
                QStringLiteral("the %1 edge, %2 + %3 = %4, lies past %5")
                    .arg(QLatin1String(edge), QLatin1String(placeName), QLatin1String(sizeName))
                    .arg(qint64(place) + size)
                    .arg(ScreenLimits::MaxPlace);
            if (blamed) Fail(node, blamed, what);
            Fail(node, nullptr, what);
        };
        check(control->x(), control->width(), "Left", "Width", "right");
        check(control->y(), control->height(), "Top", "Height", "bottom");
    }

    // What each component checks of its own values once all are set and resolved.
    void CheckComponents() const
    {
        // Goes in creation order, so the earliest described fault is the one told. The form is not
        // in m_created and is not asked.
        for (const QObject* object : m_created) {
            // DescribedComponent is no QObject, so qobject_cast cannot find it; dynamic_cast
            // crosses over from the object's other base.
            const auto* described = dynamic_cast<const DescribedComponent*>(object);
            if (!described) continue;
            try {
                described->CheckDescription();
            } catch (const EPropertyError& error) {
                // Create() enters an object in m_nodes and m_created together, so there is a node
                // for each one met here.
                Fail(*m_nodes.value(object), error);
            }
        }
    }

    // Every QObject pointer that the form's own class publishes, below TForm, is a field
    // that takes the component of its name.
    void FillFields(const Node& root)
    {
        const QMetaObject* mo = m_form->metaObject();
        // Properties are numbered from the base up like methods, so starting at TForm's count
        // skips those of TForm and Qt.
        for (int i = TForm::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
            const QMetaProperty field = mo->property(i);
            // A read-only pointer is passed over, while a writable one is a demand: the load fails
            // if no component has its name.
            if (!IsComponentPointer(field.metaType()) || !field.isWritable()) continue;
            const QMetaObject* wanted = field.metaType().metaObject();
            const QString name = QLatin1String(field.name());
            const QString where =
                QStringLiteral("Component '%1' (%2), field '%3' (%4)")
                    .arg(root.name, root.className, name, QLatin1String(wanted->className()));
            QObject* component = FindComponent(name);
            if (!component)
                throw EDescriptionError(
                    QStringLiteral("%1: no component named '%2'").arg(where, name));
            if (!component->metaObject()->inherits(wanted)) {
                // The object found may be one the description does not hold, such as one made by
                // the form's constructor; it has no node, and the line is then 0.
                const Node* node = m_nodes.value(component);
                throw EDescriptionError(
                    QStringLiteral("%1: '%2' is a %3, not a %4")
                        .arg(where, name, QLatin1String(component->metaObject()->className()),
                             QLatin1String(wanted->className())),
                    node ? node->line : 0);
            }
            if (!field.write(m_form, QVariant(field.metaType(), &component)))
                throw EDescriptionError(QStringLiteral("%1: cannot be set").arg(where));
        }
    }

    TForm* m_form;
    // Held by reference, as is m_classNames, so a Builder must not outlive the call that made it.
    // The two pointers between them may be null: pictures are then loaded by a default resolver,
    // and no nodes are recorded.
    const ClassLookup& m_findClass;
    PictureResolver* m_pictures;
    DescriptionDocument* m_document;
    const QStringList& m_classNames;
    // Filled by SetProperties for the form and then for each component, and worked off in that
    // order.
    std::vector<Deferred> m_deferred;
    std::vector<const QObject*> m_created;       // in the description's order
    QHash<const QObject*, const Node*> m_nodes;  // where each created component is described
    QHash<QWidget*, QList<QWidget*>> m_controls; // created controls by parent, in order
    // The form's named objects by name, so that finding a component by name does not walk
    // the whole form, which would make a load quadratic in its components.
    QHash<QString, QPointer<QObject>> m_names;
};

} // namespace

void Build(TForm* form, const Node& root, const ClassLookup& findClass, PictureResolver* pictures,
           DescriptionDocument* document, const QStringList& classNames)
{
    // The Builder lives for this one statement, which keeps its references to the arguments valid.
    Builder(form, findClass, pictures, document, classNames).Build(root);
}

} // namespace Description
