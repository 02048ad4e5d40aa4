/*
 * Turns a parsed board description into live Qt objects on a form, and reports whatever does not
 * fit as an EDescriptionError that names the component, property and line. Builder walks the node
 * tree depth first, creates components through their meta-objects and sets plain values at once.
 * Event handlers and references to components wait in m_deferred, because their target may be
 * described further down, and are resolved when the whole tree exists. After that the components
 * check their own values, the form's pointer fields are filled by name and the tab chain is
 * linked. Nodes and properties are kept by pointer, so the tree must stay unchanged during the
 * build.
 */
#include "DescriptionBuilder.h"

#include "Anchoring.h"
#include "DescribedComponent.h"
#include "DescriptionDocument.h"
#include "DescriptionParser.h"
#include "Errors.h"
#include "EventKinds.h"
#include "FontMap.h"
#include "MouseEvents.h"
#include "NearestName.h"
#include "ScreenLimits.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPicture.h"
#include "TPopupMenu.h"
#include "TabOrder.h"

#include <QFile>
#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <climits>
#include <optional>

namespace Description {

// The style names that a description's Font.Style may hold.
namespace FontStyles {
// Gives the namespace a meta-object, through which SetFont finds TFontStyles by name and EnumValue
// turns the written names into bits.
Q_NAMESPACE
enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
// The values are separate bits, so they can be combined: fsBold with fsUnderline is 0x1 | 0x4 = 5.
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)
} // namespace FontStyles

namespace {

// The overload that the other two end in. It throws, so callers that return a value need no return
// after it. The line goes both into the text and into the exception itself, for a program that
// wants to point at it.
[[noreturn]] void Fail(const Node& node, const QString& property, int line, const QString& what)
{
    QString where = QStringLiteral("Component '%1' (%2)").arg(node.name, node.className);
    if (!property.isEmpty()) where += QStringLiteral(", property '%1'").arg(property);
    throw EDescriptionError(QStringLiteral("%1, line %2: %3").arg(where).arg(line).arg(what), line);
}

// With a null p the fault belongs to the component as a whole: the message leaves the property out
// and gives the line of the component.
[[noreturn]] void Fail(const Node& node, const Property* p, const QString& what)
{
    Fail(node, p ? p->name : QString(), p ? p->line : node.line, what);
}

// A property the component refused: at the line that sets it, or at the component's
// own line when the description leaves it at its default.
[[noreturn]] void Fail(const Node& node, const EPropertyError& error)
{
    // Fail does not return, so the first property of that name ends the loop, and the call after
    // it is reached when none matches.
    for (const Property& p : node.properties)
        if (p.name == error.Property()) Fail(node, &p, error.What());
    Fail(node, error.Property(), node.line, error.What());
}

// "a, b or c", for a message that lists what may be written.
QString Alternatives(const QStringList& names)
{
    // An empty list must stop here, as last() needs at least one element. For a, b and c the rest
    // joins the first two to "a, b" and adds " or c".
    if (names.size() < 2) return names.join(QString());
    return names.mid(0, names.size() - 1).join(QLatin1String(", ")) + QLatin1String(" or ") +
           names.last();
}

QString UnknownWithSuggestion(const QString& what, const QString& name,
                              const QStringList& candidates)
{
    // An empty answer means that no candidate is close enough to be worth suggesting; the message
    // then stays as it was.
    const QString nearest = NearestName(name, candidates);
    return nearest.isEmpty() ? what : QStringLiteral("%1; did you mean '%2'?").arg(what, nearest);
}

// The value readers below serve a class's own properties and those that every control
// has alike, so that a value is spelt the same wherever it is written.

// True and False, also written in lower case.
bool Boolean(const Node& node, const Property& p)
{
    // Just these two spellings of each word count, and they must be bare words: TRUE, a quoted
    // 'True' or the number 1 all end in the failure below.
    const Value& v = p.value;
    if (v.kind == Value::Ident) {
        if (v.text == QLatin1String("True") || v.text == QLatin1String("true")) return true;
        if (v.text == QLatin1String("False") || v.text == QLatin1String("false")) return false;
    }
    Fail(node, &p, QStringLiteral("expected True or False"));
}

// Checks the kind of the value but not its size; the overload with a Range adds the bounds.
qint64 Integer(const Node& node, const Property& p)
{
    if (p.value.kind != Value::Integer) Fail(node, &p, QStringLiteral("expected a number"));
    return p.value.integer;
}

// Both ends belong to the range: with 0..10, the numbers 0 and 10 are accepted and 11 is refused.
struct Range {
    qint64 min;
    qint64 max;
};

// A number within its range. The range of a class's own property, where the class
// gives one, is its class info "Range:NAME" = "MIN..MAX".
qint64 Integer(const Node& node, const Property& p, Range range)
{
    const qint64 n = Integer(node, p);
    if (n < range.min || n > range.max)
        Fail(node, &p,
             QStringLiteral("%1 is out of range %2..%3").arg(n).arg(range.min).arg(range.max));
    return n;
}

// The range of a property by its name: the places and sizes that every control and a
// form have, and whatever range a class declares for its own.
std::optional<Range> RangeOf(const QMetaObject& mo, const QString& name)
{
    // Class info comes first, so a class can set its own bounds even for Left or Width. The search
    // covers base classes too, so a derived class keeps the range of its base unless it declares
    // another.
    const int info = mo.indexOfClassInfo(("Range:" + name).toLatin1().constData());
    if (info >= 0) {
        // Splitting "0..10" at each dot gives "0", an empty piece and "10": three pieces, with the
        // bounds in the first and the last. Text that splits otherwise is passed over, and the
        // ranges by name below apply.
        const QList<QByteArray> bounds = QByteArray(mo.classInfo(info).value()).split('.');
        if (bounds.size() == 3) return Range{bounds[0].toLongLong(), bounds[2].toLongLong()};
    }
    using namespace ScreenLimits;
    if (name == QLatin1String("Left") || name == QLatin1String("Top"))
        return Range{MinPlace, MaxPlace};
    if (name == QLatin1String("Width") || name == QLatin1String("Height") ||
        name == QLatin1String("ClientWidth") || name == QLatin1String("ClientHeight") ||
        name == QLatin1String("TabOrder"))
        return Range{0, MaxSize};
    // No range is known for this name. SetMetaProperty then allows whatever an int can hold.
    return std::nullopt;
}

// An enumeration value by its name, or a set of flags by theirs.
int EnumValue(const Node& node, const Property& p, const QMetaEnum& e)
{
    // Flags are read from a set and a plain enumeration from a single bare word. Any other pairing
    // leaves ok false and ends in the error that lists the possible names.
    const Value& v = p.value;
    bool ok = false;
    int n = 0;
    if (e.isFlag() && v.kind == Value::Set) {
        // An empty set is a valid value, no flag at all, and is settled before any lookup by key.
        if (v.items.isEmpty()) return 0;
        // keysToValue expects the keys joined by '|', as in "akLeft|akTop". One unknown key makes
        // the whole lookup fail, which is why the wrong item is searched for separately below.
        n = e.keysToValue(v.items.join(QLatin1Char('|')).toLatin1(), &ok);
    } else if (!e.isFlag() && v.kind == Value::Ident) {
        n = e.keyToValue(v.text.toLatin1(), &ok);
    }
    if (ok) return n;
    // The keys are gathered after a failure, once for the list in the message and once to find the
    // item that is not among them.
    QStringList keys;
    for (int i = 0; i < e.keyCount(); ++i)
        keys << QLatin1String(e.key(i));
    QString what =
        QStringLiteral("not a value of %1: %2").arg(QLatin1String(e.name()), Alternatives(keys));
    // In a set, the one item that is wrong.
    if (e.isFlag() && v.kind == Value::Set) {
        const auto wrong = std::find_if(v.items.begin(), v.items.end(),
                                        [&](const QString& item) { return !keys.contains(item); });
        // Puts the item in front, so that the text reads "'X' is not a value of ...". If no single
        // item can be blamed, the general message stays.
        if (wrong != v.items.end()) what = QStringLiteral("'%1' is %2").arg(*wrong, what);
    }
    Fail(node, &p, what);
}

QMetaEnum Enumerator(const QMetaObject& mo, const char* name)
{
    // A name that is not registered in this meta-object gives index -1 and an invalid QMetaEnum,
    // in which EnumValue finds no key. The name passed must therefore be that of a registered
    // enumeration or flag type.
    return mo.enumerator(mo.indexOfEnumerator(name));
}

// A pointer to a component, which a description gives by name. A picture is a QObject
// too, but the description carries it whole.
bool IsComponentPointer(QMetaType type)
{
    // The type must also have a meta-object, because FillFields and Resolve use it to test the
    // target's class and to name the class they wanted.
    return type.flags() & QMetaType::PointerToQObject && type.metaObject() &&
           type != QMetaType::fromType<TPicture*>();
}

// The properties every control has besides its class's own (SetControlProperty).
const char* const ControlProperties[] = {"Left",
                                         "Top",
                                         "Width",
                                         "Height",
                                         "Visible",
                                         "Enabled",
                                         "TabOrder",
                                         "TabStop",
                                         "ShowHint",
                                         "ParentShowHint",
                                         "ParentFont",
                                         "ParentColor",
                                         "Anchors",
                                         "Align",
                                         "Constraints.MinWidth",
                                         "Constraints.MinHeight",
                                         "Constraints.MaxWidth",
                                         "Constraints.MaxHeight",
                                         "Font.Name",
                                         "Font.Height",
                                         "Font.Size",
                                         "Font.Style",
                                         "Font.Color",
                                         "Font.Charset"};

// The names a description may give the object's properties: its class's own, which are
// spelt in capitals (Qt's own are not), and those of every control.
QStringList PropertyNames(const QObject* object)
{
    QStringList names;
    const QMetaObject* mo = object->metaObject();
    for (int i = 0; i < mo->propertyCount(); ++i) {
        const QString name = QLatin1String(mo->property(i).name());
        if (!name.isEmpty() && name[0].isUpper()) names << name;
    }
    // SetControlProperty refuses objects that are not widgets, so these names are not suggested
    // for them. The list has to stay in step with the names that method accepts, or a misspelt
    // property gets no suitable suggestion.
    if (object->isWidgetType())
        for (const char* name : ControlProperties)
            names << QLatin1String(name);
    return names;
}

// The largest size of a font, in pixels or in points: far more than a screen shows.
constexpr int MaxFontSize = 1000;

// A property whose value is the name of a component or handler, put aside until the tree is
// complete. None of the pointers is owned; node and property point into the description.
struct Deferred {
    QObject* object;
    const Node* node;
    const Property* property;
};

// Serves a single build. It keeps references to the lookups and the class names and fills its
// tables as it goes, so the arguments must outlive it and Build is called once.
class Builder {
public:
    Builder(TForm* form, const ClassLookup& findClass, const PictureLookup& findPicture,
            DescriptionDocument* document, const QStringList& classNames)
        : m_form(form)
        , m_findClass(findClass)
        , m_findPicture(findPicture)
        , m_document(document)
        , m_classNames(classNames)
    {
    }

    // The order of the steps matters, as each relies on what the ones before it have created or
    // indexed. A fault at any point throws and leaves the objects made so far with the form, whose
    // owner has to dispose of them.
    void Build(const Node& root)
    {
        // The class names must be equal; a form derived from the described class is refused as
        // well.
        if (root.className != QLatin1String(m_form->metaObject()->className()))
            Fail(root, nullptr,
                 QStringLiteral("the form is of class %1, not %2")
                     .arg(QLatin1String(m_form->metaObject()->className()), root.className));
        // Set before any child is created, because FindComponent compares against it: a component
        // with the form's own name is then refused as a duplicate.
        m_form->setObjectName(root.name);
        // What the form made for itself comes into the index first. The description can refer to
        // these objects by name but cannot give their names to new components.
        for (QObject* object : m_form->findChildren<QObject*>())
            Index(object);
        if (m_document) m_document->SetNodeOf(m_form, &root);
        SetProperties(m_form, root);
        for (const auto& child : root.children)
            Create(*child, m_form);
        // A failure here is blamed on the line of the reference, not on that of its target.
        for (const Deferred& d : m_deferred)
            Resolve(d);
        CheckComponents();
        FillFields(root);
        // From the client area on, so that the form's first tab stop takes the focus first.
        QList<QWidget*> chain{m_form->Client()};
        // Works from m_controls, which Create fills, so it has to wait until the last control has
        // been made.
        CollectTabOrder(m_form->Client(), chain);
        TabOrder::Link(chain);
    }

private:
    QObject* FindComponent(const QString& name) const
    {
        // The form is not in m_names and is compared separately. An unknown name gives null, and
        // so does a component that has been destroyed since it was indexed, as the table holds
        // QPointers.
        if (m_form->objectName() == name) return m_form;
        return m_names.value(name);
    }

    // Keeps a named object for FindComponent, unless an earlier one has its name.
    void Index(QObject* object)
    {
        const QString name = object->objectName();
        // Asks for a living object rather than for the key, so the name of a destroyed component
        // is free again and its entry is replaced.
        if (!name.isEmpty() && !m_names.value(name)) m_names.insert(name, object);
    }

    // Makes one component and then, by calling itself, those described inside it. The name is
    // checked before anything is created, and the component gets all its plain properties before
    // its children exist.
    void Create(const Node& node, QObject* parent)
    {
        const QMetaObject* mo = m_findClass(node.className.toLatin1());
        if (!mo)
            Fail(node, nullptr,
                 UnknownWithSuggestion(QStringLiteral("unknown class"), node.className,
                                       m_classNames));
        if (node.name.isEmpty() || FindComponent(node.name))
            Fail(node, nullptr, QStringLiteral("a component of this name exists already"));

        QObject* object = nullptr;
        if (mo->inherits(&QWidget::staticMetaObject)) {
            QWidget* parentWidget = nullptr;
            // Controls placed directly on the form go into its client area, the widget from which
            // Build starts the tab chain.
            if (parent == m_form)
                parentWidget = m_form->Client();
            else
                parentWidget = qobject_cast<QWidget*>(parent);
            // The cast gives null when the enclosing component is not a widget, such as a menu
            // item, which cannot hold a control.
            if (!parentWidget)
                Fail(node, nullptr, QStringLiteral("a control needs a control as its parent"));
            // newInstance needs an invokable constructor that takes a QWidget pointer. Without one
            // it returns null, which is reported below.
            object = mo->newInstance(Q_ARG(QWidget*, parentWidget));
        } else {
            // A component that is not a control belongs to the form, however deep it is described.
            // Its place in the tree matters just for menu items, which are added to the menu or
            // item around them. If nothing was created, the cast gives null and the check after
            // this block reports it.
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
        // Filed under the parent widget the control really has, which is the key CollectTabOrder
        // asks for.
        if (auto* control = qobject_cast<QWidget*>(object))
            m_controls[control->parentWidget()].append(control);
        object->setObjectName(node.name);
        m_nodes.insert(object, &node);
        m_created.push_back(object);
        if (m_document) m_document->SetNodeOf(object, &node);
        // Before the children are created, so that a child's Anchors are recorded against the size
        // this component is described with.
        SetProperties(object, node);
        // The component, and whatever it made of itself, before its described children.
        Index(object);
        // Parts that the component made in its constructor or while its properties were set can be
        // referred to by name as well.
        for (QObject* made : object->findChildren<QObject*>())
            Index(made);
        // Left and Width may be written in either order, so the edges are known after the last
        // property and not before.
        if (auto* control = qobject_cast<QWidget*>(object)) CheckEdges(control, node);
        for (const auto& child : node.children)
            Create(*child, object);
    }

    void SetProperties(QObject* object, const Node& node)
    {
        // Properties take effect in the order they are written. Where two of them touch the same
        // thing, such as Font.Height and Font.Size, the later one wins.
        for (const Property& p : node.properties) {
            const QMetaObject* mo = object->metaObject();
            // The object's own meta-object is asked first, so a class that declares a property
            // such as Visible itself gets the value, and SetControlProperty is not consulted.
            const int index = mo->indexOfProperty(p.name.toLatin1().constData());
            if (index >= 0) {
                const QMetaProperty prop = mo->property(index);
                if (IsDeferred(prop)) {
                    // The addresses remain valid until Resolve runs, because the description is
                    // not changed during the build.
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
        // Controls outside the tab list are kept in the chain, since they may contain controls
        // that are in it. If a parent holds B and A in tab order and a panel P outside the list,
        // the result is B, A, P, with the contents of each right behind it.
        QList<QWidget*> inTabList, others;
        for (QWidget* control : m_controls.value(parent))
            (TabOrder::InTabList(control) ? inTabList : others).append(control);
        for (QWidget* control : TabOrder::Sorted(inTabList) + others) {
            chain.append(control);
            CollectTabOrder(control, chain);
        }
    }

    static bool IsDeferred(const QMetaProperty& prop)
    {
        // Both kinds of value are names that may refer to something not yet created, so neither
        // can be written while the tree is still being built.
        return FindEventKind(prop.metaType()) || IsComponentPointer(prop.metaType());
    }

    // The sharper copy of a picture file for screens at twice the pixels, where the board
    // maker ships one beside it ("board@2x.jpg" beside "board.jpg").
    void LoadSharperCopy(const Node& node, const Property& p, TPicture& picture,
                         const QString& path, qint64 maxBytes)
    {
        // Built from the path of the file that was really read. A missing copy is no fault, and
        // the picture then has its normal resolution alone.
        QFile sharper(TPicture::SharperPath(path));
        if (!sharper.exists()) return;
        // Asked for by its name in the description too, so that it is among the files read
        // (a program following its description on disk watches them).
        if (m_findPicture) (void)m_findPicture(TPicture::SharperPath(p.value.text));
        // A stream of unknown length is refused here, though the picture itself may be one:
        // readAll below has no limit of its own, so the size must be known first. In the message
        // maxBytes >> 20 turns 67108864 bytes into 64.
        if (!sharper.open(QIODevice::ReadOnly) || sharper.isSequential() ||
            sharper.size() > maxBytes)
            Fail(node, &p,
                 QStringLiteral("cannot read '%1' (at most %2 MiB)")
                     .arg(sharper.fileName())
                     .arg(maxBytes >> 20));
        // The error is thrown anew with the file name of the copy, because the property it is
        // blamed on names the other file.
        try {
            picture.LoadSharperFromStream(sharper.readAll());
        } catch (const Exception& error) {
            Fail(node, &p, QStringLiteral("'%1': %2").arg(sharper.fileName(), error.Message()));
        }
    }

    // Writes a property the class declares, choosing the reader by the property's type and not by
    // how the value is spelt. A value of another kind is refused by that reader.
    void SetMetaProperty(QObject* object, const Node& node, const Property& p,
                         const QMetaProperty& prop)
    {
        const Value& v = p.value;
        QVariant value;
        // Enumerations are written as an int, which QMetaProperty::write accepts for them, so they
        // skip the conversion at the end of the switch branch.
        if (prop.isEnumType()) {
            value = EnumValue(node, p, prop.enumerator());
        } else if (prop.metaType() == QMetaType::fromType<TPicture*>()) {
            if (v.kind != Value::Graphic)
                Fail(node, &p, QStringLiteral("expected a graphic class and a resource"));
            // A picture is read whole; a path that never ends (a device, say) must not
            // take all memory with it.
            constexpr qint64 MaxPictureBytes = 64 * 1024 * 1024;
            // Without a lookup the text in the description is itself the path.
            QFile file(m_findPicture ? m_findPicture(v.text) : v.text);
            if (!file.open(QIODevice::ReadOnly))
                Fail(node, &p, QStringLiteral("cannot read '%1'").arg(v.text));
            QByteArray bytes;
            // A regular file within the limit is read in one go. A larger one goes through the
            // loop too, which stops soon after the limit, and the size check below then refuses
            // it.
            if (!file.isSequential() && file.size() <= MaxPictureBytes) {
                bytes = file.readAll();
            } else {
                // A stream of unknown length: read in pieces, never more than the limit.
                while (bytes.size() <= MaxPictureBytes) {
                    // One piece is at most 1 MiB. With exactly 64 MiB read the loop asks once
                    // more, and whatever that yields proves the file too large; so bytes can pass
                    // the limit by one piece at most.
                    const QByteArray piece = file.read(1 << 20);
                    if (piece.isEmpty()) break;
                    bytes += piece;
                }
            }
            if (bytes.size() > MaxPictureBytes)
                Fail(node, &p,
                     QStringLiteral("'%1' is larger than %2 MiB")
                         .arg(v.text)
                         .arg(MaxPictureBytes >> 20));
            // Lives until this method returns. A setter that receives its address must copy what
            // it needs and not keep the pointer.
            TPicture picture;
            try {
                picture.LoadFromStream(v.graphicClass, bytes);
            } catch (const Exception& error) {
                Fail(node, &p, error.Message());
            }
            // Done before the write, so that the setter is handed the picture with both
            // resolutions.
            LoadSharperCopy(node, p, picture, file.fileName(), MaxPictureBytes);
            value = QVariant::fromValue(&picture);
            if (!prop.write(object, value)) Fail(node, &p, QStringLiteral("cannot be set"));
            return;
        } else {
            switch (prop.metaType().id()) {
            case QMetaType::Bool:
                value = Boolean(node, p);
                break;
            case QMetaType::Int:
                // Without a declared range the bounds are those of int, so 3000000000 is refused
                // with the range in the message before it is narrowed.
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
                value = v.text;
                break;
            case QMetaType::QStringList:
                if (v.kind != Value::List)
                    Fail(node, &p, QStringLiteral("expected a list of strings"));
                value = v.items;
                break;
            default:
                Fail(node, &p,
                     QStringLiteral("properties of type %1 cannot be described")
                         .arg(QLatin1String(prop.typeName())));
            }
            // Tests the number as written, before it is converted to eight bits, where 256 no
            // longer fits.
            if (prop.metaType().id() == QMetaType::UChar && (v.integer < 0 || v.integer > 255))
                Fail(node, &p, QStringLiteral("out of range 0..255"));
            // Brings the value to the exact type of the property, for instance from a 64-bit
            // number to a short, before it is written.
            if (!value.convert(prop.metaType()))
                Fail(node, &p, QStringLiteral("value of the wrong kind"));
        }
        // The write fails for a property that has no setter, so a read-only property is reported
        // and not silently skipped.
        if (!prop.write(object, value)) Fail(node, &p, QStringLiteral("cannot be set"));
    }

    // Properties every control has, where its class does not define them itself.
    bool SetControlProperty(QObject* object, const Node& node, const Property& p)
    {
        // Returning false makes SetProperties report an unknown property. That covers unknown
        // names and objects that are not widgets; a known name with a bad value throws from its
        // reader instead.
        auto* w = qobject_cast<QWidget*>(object);
        if (!w) return false;
        const QString& name = p.name;
        // The optional is dereferenced without a test, so a name read through this lambda must
        // have a range in RangeOf, as Left, Top, Width, Height and TabOrder do.
        auto integer = [&] { return int(Integer(node, p, *RangeOf(*w->metaObject(), p.name))); };
        auto boolean = [&] { return Boolean(node, p); };
        auto focusable = [&] {
            if (!TabOrder::InTabList(w))
                Fail(node, &p,
                     QStringLiteral("a %1 never takes the focus")
                         .arg(QLatin1String(w->metaObject()->className())));
        };
        // Each of these four changes one number and keeps its counterpart as it is, so they may
        // come in any order and any of them may be left out.
        if (name == QLatin1String("Left"))
            w->move(integer(), w->y());
        else if (name == QLatin1String("Top"))
            w->move(w->x(), integer());
        else if (name == QLatin1String("Width"))
            w->resize(integer(), w->height());
        else if (name == QLatin1String("Height"))
            w->resize(w->width(), integer());
        else if (name == QLatin1String("Visible"))
            w->setVisible(boolean());
        else if (name == QLatin1String("Enabled"))
            w->setEnabled(boolean());
        else if (name == QLatin1String("TabOrder")) {
            focusable();
            TabOrder::SetIndex(w, integer());
        } else if (name == QLatin1String("TabStop")) {
            focusable();
            TabOrder::SetTabStop(w, boolean());
        } else if (name == QLatin1String("ShowHint") || name == QLatin1String("ParentShowHint") ||
                   name == QLatin1String("ParentFont") || name == QLatin1String("ParentColor"))
            boolean(); // no control here has a hint, and fonts and colours are inherited
        else if (name.startsWith(QLatin1String("Constraints.")))
            SetConstraint(w, node, p);
        else if (name == QLatin1String("Anchors"))
            Anchoring::SetAnchors(w, Vcl::TAnchors(EnumValue(
                                         node, p, Enumerator(Vcl::staticMetaObject, "TAnchors"))));
        else if (name == QLatin1String("Align"))
            Anchoring::SetAlign(
                w, Vcl::TAlign(EnumValue(node, p, Enumerator(Vcl::staticMetaObject, "TAlign"))));
        else if (name.startsWith(QLatin1String("Font.")))
            SetFont(w, node, p);
        else
            return false;
        // Also reached by names whose value was checked but has no effect, so that they are not
        // reported as unknown.
        return true;
    }

    // A size limit; a maximum of 0 is no limit.
    void SetConstraint(QWidget* w, const Node& node, const Property& p)
    {
        if (p.value.kind != Value::Integer || p.value.integer < 0)
            Fail(node, &p, QStringLiteral("expected a number of pixels"));
        // Cut to Qt's largest widget size while still a 64-bit number, so that a huge value does
        // not wrap when it becomes an int.
        const int n = int(qMin<qint64>(p.value.integer, QWIDGETSIZE_MAX));
        // For the maximum alone: taken literally, 0 would hold the control at no size. The minimum
        // uses n, where 0 already means no limit.
        const int limit = n == 0 ? QWIDGETSIZE_MAX : n;
        // Drops the twelve characters of the prefix: "Constraints.MinWidth" becomes "MinWidth".
        const QString field = p.name.mid(int(qstrlen("Constraints.")));
        if (field == QLatin1String("MinWidth"))
            w->setMinimumWidth(n);
        else if (field == QLatin1String("MinHeight"))
            w->setMinimumHeight(n);
        else if (field == QLatin1String("MaxWidth"))
            w->setMaximumWidth(limit);
        else if (field == QLatin1String("MaxHeight"))
            w->setMaximumHeight(limit);
        else
            Fail(node, &p, QStringLiteral("unknown constraint"));
    }

    void SetFont(QWidget* w, const Node& node, const Property& p)
    {
        // Starts from the font the control has now, so that several Font lines add up, each
        // changing its own part.
        QFont font = w->font();
        const Value& v = p.value;
        // Skips "Font.". The branches below test the kind of the value together with the name, so
        // a known name with the wrong kind of value falls through to the last one and fails there.
        const QString field = p.name.mid(5);
        if (field == QLatin1String("Name") && v.kind == Value::String) {
            font.setFamily(MapFontFamily(v.text));
        } else if (field == QLatin1String("Height") && v.kind == Value::Integer && v.integer != 0) {
            // A negative height is the character height in pixels, without leading.
            const qint64 height = v.integer < 0 ? -v.integer : v.integer;
            // Both signs are treated alike: -11 and 11 each give 11 pixels. A height of 0 does not
            // enter this branch and fails in the last one.
            if (height > MaxFontSize)
                Fail(node, &p,
                     QStringLiteral("%1 is out of range -%2..%2").arg(v.integer).arg(MaxFontSize));
            font.setPixelSize(int(height));
        } else if (field == QLatin1String("Size") && v.kind == Value::Integer && v.integer > 0) {
            // Qt keeps either a pixel or a point size, so this replaces an earlier Font.Height,
            // and a later Font.Height replaces this.
            font.setPointSize(int(Integer(node, p, Range{1, MaxFontSize})));
        } else if (field == QLatin1String("Style") && v.kind == Value::Set) {
            using namespace FontStyles;
            const TFontStyles styles(
                EnumValue(node, p, Enumerator(FontStyles::staticMetaObject, "TFontStyles")));
            // Styles are switched on and not off: what the control inherits from its parent's font
            // stays, even if the set leaves it out.
            if (styles & fsBold) font.setBold(true);
            if (styles & fsItalic) font.setItalic(true);
            if (styles & fsUnderline) font.setUnderline(true);
            if (styles & fsStrikeOut) font.setStrikeOut(true);
        } else if (field == QLatin1String("Color") && v.kind == Value::Integer) {
            // The text colour is kept in the palette, not in the font, so this branch returns
            // without setting the font.
            QPalette pal = w->palette();
            pal.setColor(QPalette::WindowText, ColorToQColor(TColor(v.integer)));
            w->setPalette(pal);
            return;
        } else if (field == QLatin1String("Color") && v.kind == Value::Ident &&
                   v.text == QLatin1String("clWindowText")) {
            // Leaves the palette alone, so the text keeps the colour it has. Other colour names
            // are not understood here and end in the failure below.
            return;
        } else if (field == QLatin1String("Charset") && v.kind == Value::Ident) {
            return; // Qt picks the character set from the text.
        } else {
            Fail(node, &p, QStringLiteral("unknown font property or value of the wrong kind"));
        }
        w->setFont(font);
    }

    // A handler is a public slot that the form's own class declares (not one that it
    // inherits from TForm or Qt), taking the event's arguments.
    QMetaMethod FindHandler(const Node& node, const Property& p, const EventKind& kind) const
    {
        const QMetaObject* mo = m_form->metaObject();
        const QString& name = p.value.text;
        // Inherited methods have the lower indices, so those from this count on come from the
        // form's class or from a class between it and TForm.
        const int ownMethods = TForm::staticMetaObject.methodCount();
        // The fault to tell if no method has this name. The loop replaces it with something more
        // exact when it meets a namesake that cannot be used.
        QString fault = QStringLiteral("the form has no handler '%1'").arg(name);
        bool ownSeen = false;
        // From the form's own methods down, so that a fault of its own is the one told.
        for (int i = mo->methodCount() - 1; i >= 0; --i) {
            const QMetaMethod m = mo->method(i);
            if (QLatin1String(m.name()) != name) continue;
            if (i < ownMethods) {
                // The form's own method of this name has already given a fault, which says more
                // than an inherited namesake would.
                if (ownSeen) break;
                const QMetaObject* owner = mo;
                // Climbs until the class's first method index is no longer above i. With offsets
                // 60, 30 and 5, method 32 passes the class at 60 and stops at the one at 30.
                while (owner->superClass() && owner->methodOffset() > i)
                    owner = owner->superClass();
                fault = QStringLiteral("the form has no handler '%1': it is inherited from %2")
                            .arg(name, QLatin1String(owner->className()));
                break;
            }
            ownSeen = true;
            // Goes on after a fault instead of throwing, as an overload of the same name may still
            // fit.
            if (m.methodType() != QMetaMethod::Slot || m.access() != QMetaMethod::Public) {
                fault = QStringLiteral("the form has no handler '%1': it is not a public slot "
                                       "of %2")
                            .arg(name, QLatin1String(mo->className()));
                continue;
            }
            if (HandlerFits(kind, m)) return m;
            // Return types are mentioned when at least one of the two is not void; otherwise the
            // arguments alone make the difference.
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

    // Finishes one property put aside by SetProperties, by binding a handler of the form or by
    // pointing to a component. The property is looked up again by its name, which was found there
    // before.
    void Resolve(const Deferred& d)
    {
        const Property& p = *d.property;
        const QMetaObject* mo = d.object->metaObject();
        const QMetaProperty prop = mo->property(mo->indexOfProperty(p.name.toLatin1().constData()));
        if (p.value.kind != Value::Ident) Fail(*d.node, &p, QStringLiteral("expected a name"));
        QVariant value;
        if (const EventKind* kind = FindEventKind(prop.metaType())) {
            value = kind->bind(m_form, FindHandler(*d.node, p, *kind));
        } else {
            QObject* target = FindComponent(p.value.text);
            if (!target)
                Fail(*d.node, &p, QStringLiteral("no component named '%1'").arg(p.value.text));
            const QMetaObject* wanted = prop.metaType().metaObject();
            // This test has to precede the conversion below, which does not look at the class of
            // the target.
            if (wanted && !target->metaObject()->inherits(wanted))
                Fail(*d.node, &p,
                     QStringLiteral("'%1' is a %2, not a %3")
                         .arg(p.value.text, QLatin1String(target->metaObject()->className()),
                              QLatin1String(wanted->className())));
            // The constructor copies the pointer from the address it is given and labels it with
            // the property's own pointer type, so that write accepts it.
            value = QVariant(prop.metaType(), &target);
        }
        if (!prop.write(d.object, value)) Fail(*d.node, &p, QStringLiteral("cannot be set"));
    }

    // A control's right and bottom edges lie on the screen's coordinates too; the one of
    // its two numbers written last is blamed.
    static void CheckEdges(const QWidget* control, const Node& node)
    {
        auto check = [&](int place, int size, const char* placeName, const char* sizeName,
                         const char* edge) {
            // Added as 64-bit numbers, so that two large ints do not overflow. An edge exactly at
            // MaxPlace is accepted.
            if (qint64(place) + size <= ScreenLimits::MaxPlace) return;
            const Property* blamed = nullptr;
            for (const Property& p : node.properties)
                if (p.name == QLatin1String(placeName) || p.name == QLatin1String(sizeName))
                    blamed = &p;
            const QString what =
                QStringLiteral("the %1 edge, %2 + %3 = %4, lies past %5")
                    .arg(QLatin1String(edge), QLatin1String(placeName), QLatin1String(sizeName))
                    .arg(qint64(place) + size)
                    .arg(ScreenLimits::MaxPlace);
            // Neither number need be in the description, as a size may come from the class itself;
            // the fault is then told at the component's line.
            if (blamed) Fail(node, blamed, what);
            Fail(node, nullptr, what);
        };
        // Checks the geometry the control really has, not the written numbers, so defaults and
        // sizes changed by its setters count as well.
        check(control->x(), control->width(), "Left", "Width", "right");
        check(control->y(), control->height(), "Top", "Height", "bottom");
    }

    // What each component checks of its own values once all are set and resolved.
    void CheckComponents() const
    {
        // Goes in the order of creation, so that of several faults the one described first is
        // told. The form is not in this list and is not asked.
        for (const QObject* object : m_created) {
            const auto* described = dynamic_cast<const DescribedComponent*>(object);
            if (!described) continue;
            try {
                described->CheckDescription();
            } catch (const EPropertyError& error) {
                // Create puts each component into m_created and m_nodes together, so the node is
                // found for everything in this list.
                Fail(*m_nodes.value(object), error);
            }
        }
    }

    // Every QObject pointer that the form's own class publishes, below TForm, is a field
    // that takes the component of its name.
    void FillFields(const Node& root)
    {
        // Starting after TForm's properties leaves out the inherited ones. Fields without a setter
        // are skipped too, and any other field must find its component or the build fails.
        const QMetaObject* mo = m_form->metaObject();
        for (int i = TForm::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
            const QMetaProperty field = mo->property(i);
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
                // Null for the form and for objects that code made rather than the description.
                // The message then leaves the line out, and the exception carries 0.
                const Node* node = m_nodes.value(component);
                throw EDescriptionError(
                    QStringLiteral("%1: '%2'%3 is a %4, not a %5")
                        .arg(where, name,
                             node ? QStringLiteral(", line %1,").arg(node->line) : QString(),
                             QLatin1String(component->metaObject()->className()),
                             QLatin1String(wanted->className())),
                    node ? node->line : 0);
            }
            if (!field.write(m_form, QVariant(field.metaType(), &component)))
                throw EDescriptionError(QStringLiteral("%1: cannot be set").arg(where));
        }
    }

    // Not owned; it must exist for the whole build and is the parent of what is created.
    TForm* m_form;
    const ClassLookup& m_findClass;
    const PictureLookup& m_findPicture;
    // May be null. If given, it is told which node each described object comes from.
    DescriptionDocument* m_document;
    const QStringList& m_classNames;
    // In the order met while walking the tree, a parent's entries before those of its children.
    std::vector<Deferred> m_deferred;
    std::vector<const QObject*> m_created;       // in the description's order
    QHash<const QObject*, const Node*> m_nodes;  // where each created component is described
    QHash<QWidget*, QList<QWidget*>> m_controls; // created controls by parent, in order
    // The form's named objects by name, so that finding a component by name does not walk
    // the whole form, which would make a load quadratic in its components.
    QHash<QString, QPointer<QObject>> m_names;
};

} // namespace

// The one entry point. findPicture may be empty, in which case picture texts are taken as paths,
// and document may be null; findClass is called without a test.
void Build(TForm* form, const Node& root, const ClassLookup& findClass,
           const PictureLookup& findPicture, DescriptionDocument* document,
           const QStringList& classNames)
{
    // The Builder lives for this statement alone, so the references it keeps to the arguments
    // cannot outlast them.
    Builder(form, findClass, findPicture, document, classNames).Build(root);
}

} // namespace Description

#include "DescriptionBuilder.moc"
