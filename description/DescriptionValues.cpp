/*
 * Turns parsed property values into booleans, integers and enum values, checking kind and range on
 * the way. A value that does not fit ends in Fail, which throws EDescriptionError with the
 * component, the property and the line, so a converter that returns has a usable result. RangeOf
 * supplies the bounds that the ranged Integer checks; joining the two is left to the caller.
 */
#include "DescriptionValues.h"

#include "DescriptionError.h"
#include "DescriptionParser.h"
#include "ScreenLimits.h"

#include <QStringList>
#include <algorithm>

namespace Description {

namespace {

// "a, b or c", for a message that lists what may be written.
QString Alternatives(const QStringList& names)
{
    // No names give an empty text and a single name stands alone, without 'or'.
    if (names.size() < 2) return names.join(QString());
    return names.mid(0, names.size() - 1).join(QLatin1String(", ")) + QLatin1String(" or ") +
           names.last();
}

} // namespace

// Always throws, and the converters rely on it: Boolean and EnumValue have no return after their
// last call. The line travels in the exception and stays out of the message, since LocatedMessage
// adds it.
void Fail(const Node& node, const QString& property, int line, const QString& what)
{
    QString where = QStringLiteral("Component '%1' (%2)").arg(node.name, node.className);
    if (!property.isEmpty()) where += QStringLiteral(", property '%1'").arg(property);
    throw EDescriptionError(QStringLiteral("%1: %2").arg(where, what), line);
}

// Without a property the fault is laid at the line where the component starts.
void Fail(const Node& node, const Property* p, const QString& what)
{
    Fail(node, p ? p->name : QString(), p ? p->line : node.line, what);
}

void RefuseForeignKinds(const Node& node, const Property& p)
{
    QString found;
    switch (p.value.kind) {
    case Value::Real:
        found = QStringLiteral("a number with a fraction");
        break;
    case Value::Collection:
        found = QStringLiteral("a collection");
        break;
    case Value::Binary:
        found = QStringLiteral("binary data");
        break;
    default:
        // The other kinds pass unjudged here; whether they suit the property is for the converters
        // to check.
        return;
    }
    Fail(node, &p, QStringLiteral("%1 is not a value of this property").arg(found));
}

bool Boolean(const Node& node, const Property& p)
{
    const Value& v = p.value;
    // Just these two spellings of each word count: TRUE is refused, and so is 1, which is an
    // Integer and no Ident.
    if (v.kind == Value::Ident) {
        if (v.text == QLatin1String("True") || v.text == QLatin1String("true")) return true;
        if (v.text == QLatin1String("False") || v.text == QLatin1String("false")) return false;
    }
    Fail(node, &p, QStringLiteral("expected True or False"));
}

qint64 Integer(const Node& node, const Property& p)
{
    // 2.0 is refused too, as the parser makes it a Real. What passes lies between INT_MIN and
    // UINT_MAX, so it may be too large for an int.
    if (p.value.kind != Value::Integer) Fail(node, &p, QStringLiteral("expected a number"));
    return p.value.integer;
}

qint64 Integer(const Node& node, const Property& p, Range range)
{
    const qint64 n = Integer(node, p);
    // Both bounds are themselves allowed.
    if (n < range.min || n > range.max)
        Fail(node, &p,
             QStringLiteral("%1 is out of range %2..%3").arg(n).arg(range.min).arg(range.max));
    return n;
}

std::optional<Range> RangeOf(const QMetaObject& mo, const QString& name)
{
    const int info = mo.indexOfClassInfo(("Range:" + name).toLatin1().constData());
    if (info >= 0) {
        // A range written 0..100 splits at its dots into 0, an empty part and 100, hence three
        // parts with the bounds first and last. A class's own range comes before the common ones
        // below.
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
    return std::nullopt;
}

int EnumValue(const Node& node, const Property& p, const QMetaEnum& e)
{
    const Value& v = p.value;
    bool ok = false;
    int n = 0;
    // A flag type takes only a set and a plain enum only a single name; with any other pairing ok
    // stays false and the value is refused.
    if (e.isFlag() && v.kind == Value::Set) {
        // [] means no flag is set; there is no key to look up.
        if (v.items.isEmpty()) return 0;
        // [a, b] becomes a|b, the form keysToValue reads.
        n = e.keysToValue(v.items.join(QLatin1Char('|')).toLatin1(), &ok);
    } else if (!e.isFlag() && v.kind == Value::Ident) {
        n = e.keyToValue(v.text.toLatin1(), &ok);
    }
    // Success is judged by ok, not by n, because an enum may itself hold 0 or -1.
    if (ok) return n;
    QStringList keys;
    for (int i = 0; i < e.keyCount(); ++i)
        keys << QLatin1String(e.key(i));
    QString what =
        QStringLiteral("not a value of %1: %2").arg(QLatin1String(e.name()), Alternatives(keys));
    // In a set, the one item that is wrong.
    if (e.isFlag() && v.kind == Value::Set) {
        const auto wrong = std::find_if(v.items.begin(), v.items.end(),
                                        [&](const QString& item) { return !keys.contains(item); });
        if (wrong != v.items.end()) what = QStringLiteral("'%1' is %2").arg(*wrong, what);
    }
    Fail(node, &p, what);
}

QMetaEnum Enumerator(const QMetaObject& mo, const char* name)
{
    // An unknown name gives index -1 and so an invalid QMetaEnum, which the caller can test with
    // isValid.
    return mo.enumerator(mo.indexOfEnumerator(name));
}

} // namespace Description
