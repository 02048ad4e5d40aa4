#include "ControlProperties.h"

#include "Anchoring.h"
#include "Colors.h"
#include "DescriptionParser.h"
#include "DescriptionValues.h"
#include "FontMap.h"
#include "TabOrder.h"
#include "VclTypes.h"

#include <QWidget>

namespace Description {

// The style names that a description's Font.Style may hold.
namespace FontStyles {
Q_NAMESPACE
enum TFontStyle { fsBold = 0x1, fsItalic = 0x2, fsUnderline = 0x4, fsStrikeOut = 0x8 };
Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
Q_FLAG_NS(TFontStyles)
} // namespace FontStyles

namespace {

// The largest size of a font, in pixels or in points: far more than a screen shows.
constexpr int MaxFontSize = 1000;

using Setter = void (*)(QWidget* w, const Node& node, const Property& p);

struct Entry {
    const char* name;
    Setter set;
};

int Number(QWidget* w, const Node& node, const Property& p)
{
    return int(Integer(node, p, *RangeOf(*w->metaObject(), p.name)));
}

void RequireFocusable(QWidget* w, const Node& node, const Property& p)
{
    if (!TabOrder::InTabList(w))
        Fail(node, &p,
             QStringLiteral("a %1 never takes the focus")
                 .arg(QLatin1String(w->metaObject()->className())));
}

// A size limit in pixels; a maximum of 0 is no limit.
int Pixels(const Node& node, const Property& p)
{
    if (p.value.kind != Value::Integer || p.value.integer < 0)
        Fail(node, &p, QStringLiteral("expected a number of pixels"));
    return int(qMin<qint64>(p.value.integer, QWIDGETSIZE_MAX));
}

int Limit(const Node& node, const Property& p)
{
    const int n = Pixels(node, p);
    return n == 0 ? QWIDGETSIZE_MAX : n;
}

const Entry Constraints[] = {
    {"MinWidth",
     [](QWidget* w, const Node& n, const Property& p) { w->setMinimumWidth(Pixels(n, p)); }},
    {"MinHeight",
     [](QWidget* w, const Node& n, const Property& p) { w->setMinimumHeight(Pixels(n, p)); }},
    {"MaxWidth",
     [](QWidget* w, const Node& n, const Property& p) { w->setMaximumWidth(Limit(n, p)); }},
    {"MaxHeight",
     [](QWidget* w, const Node& n, const Property& p) { w->setMaximumHeight(Limit(n, p)); }},
};

// A font field takes a value of one kind only (Color two); anything else is told as a
// value of the wrong kind. Each returns false for a value it does not take.
using FontSetter = bool (*)(QWidget* w, const Node& node, const Property& p);

struct FontEntry {
    const char* name;
    FontSetter set;
};

const FontEntry FontFields[] = {
    {"Name",
     [](QWidget* w, const Node&, const Property& p) {
         if (p.value.kind != Value::String) return false;
         QFont font = w->font();
         font.setFamily(MapFontFamily(p.value.text));
         w->setFont(font);
         return true;
     }},
    {"Height",
     [](QWidget* w, const Node& n, const Property& p) {
         const Value& v = p.value;
         if (v.kind != Value::Integer || v.integer == 0) return false;
         // A negative height is the character height in pixels, without leading.
         const qint64 height = v.integer < 0 ? -v.integer : v.integer;
         if (height > MaxFontSize)
             Fail(n, &p,
                  QStringLiteral("%1 is out of range -%2..%2").arg(v.integer).arg(MaxFontSize));
         QFont font = w->font();
         font.setPixelSize(int(height));
         w->setFont(font);
         return true;
     }},
    {"Size",
     [](QWidget* w, const Node& n, const Property& p) {
         if (p.value.kind != Value::Integer || p.value.integer <= 0) return false;
         QFont font = w->font();
         font.setPointSize(int(Integer(n, p, Range{1, MaxFontSize})));
         w->setFont(font);
         return true;
     }},
    {"Style",
     [](QWidget* w, const Node& n, const Property& p) {
         if (p.value.kind != Value::Set) return false;
         using namespace FontStyles;
         const TFontStyles styles(
             EnumValue(n, p, Enumerator(FontStyles::staticMetaObject, "TFontStyles")));
         QFont font = w->font();
         if (styles & fsBold) font.setBold(true);
         if (styles & fsItalic) font.setItalic(true);
         if (styles & fsUnderline) font.setUnderline(true);
         if (styles & fsStrikeOut) font.setStrikeOut(true);
         w->setFont(font);
         return true;
     }},
    {"Color",
     [](QWidget* w, const Node&, const Property& p) {
         const Value& v = p.value;
         if (v.kind == Value::Integer) {
             QPalette pal = w->palette();
             pal.setColor(QPalette::WindowText, ColorToQColor(TColor(v.integer)));
             w->setPalette(pal);
             return true;
         }
         return v.kind == Value::Ident && v.text == QLatin1String("clWindowText");
     }},
    // Qt picks the character set from the text.
    {"Charset",
     [](QWidget*, const Node&, const Property& p) { return p.value.kind == Value::Ident; }},
};

// A family of names under a prefix ("Font.Size"): the field after it picks the entry.
template <typename T, size_t N> const T* Field(const T (&table)[N], const QString& field)
{
    for (const T& entry : table)
        if (field == QLatin1String(entry.name)) return &entry;
    return nullptr;
}

const QString ConstraintsPrefix = QStringLiteral("Constraints.");
const QString FontPrefix = QStringLiteral("Font.");

void SetConstraint(QWidget* w, const Node& node, const Property& p)
{
    const Entry* entry = Field(Constraints, p.name.mid(ConstraintsPrefix.size()));
    if (!entry) {
        // The value is read first: a wrong value is told before a wrong name.
        Pixels(node, p);
        Fail(node, &p, QStringLiteral("unknown constraint"));
    }
    entry->set(w, node, p);
}

void SetFont(QWidget* w, const Node& node, const Property& p)
{
    const FontEntry* entry = Field(FontFields, p.name.mid(FontPrefix.size()));
    if (!entry || !entry->set(w, node, p))
        Fail(node, &p, QStringLiteral("unknown font property or value of the wrong kind"));
}

// The properties of their own, in the order the suggestion of a name walks them; the
// families Constraints.* and Font.* follow them.
const Entry Properties[] = {
    {"Left",
     [](QWidget* w, const Node& n, const Property& p) { w->move(Number(w, n, p), w->y()); }},
    {"Top", [](QWidget* w, const Node& n, const Property& p) { w->move(w->x(), Number(w, n, p)); }},
    {"Width",
     [](QWidget* w, const Node& n, const Property& p) { w->resize(Number(w, n, p), w->height()); }},
    {"Height",
     [](QWidget* w, const Node& n, const Property& p) { w->resize(w->width(), Number(w, n, p)); }},
    {"Visible", [](QWidget* w, const Node& n, const Property& p) { w->setVisible(Boolean(n, p)); }},
    {"Enabled", [](QWidget* w, const Node& n, const Property& p) { w->setEnabled(Boolean(n, p)); }},
    {"TabOrder",
     [](QWidget* w, const Node& n, const Property& p) {
         RequireFocusable(w, n, p);
         TabOrder::SetIndex(w, Number(w, n, p));
     }},
    {"TabStop",
     [](QWidget* w, const Node& n, const Property& p) {
         RequireFocusable(w, n, p);
         TabOrder::SetTabStop(w, Boolean(n, p));
     }},
    // No control here has a hint, and fonts and colours are inherited: only read.
    {"ShowHint", [](QWidget*, const Node& n, const Property& p) { Boolean(n, p); }},
    {"ParentShowHint", [](QWidget*, const Node& n, const Property& p) { Boolean(n, p); }},
    {"ParentFont", [](QWidget*, const Node& n, const Property& p) { Boolean(n, p); }},
    {"ParentColor", [](QWidget*, const Node& n, const Property& p) { Boolean(n, p); }},
    {"Anchors",
     [](QWidget* w, const Node& n, const Property& p) {
         Anchoring::SetAnchors(
             w, Vcl::TAnchors(EnumValue(n, p, Enumerator(Vcl::staticMetaObject, "TAnchors"))));
     }},
    {"Align",
     [](QWidget* w, const Node& n, const Property& p) {
         Anchoring::SetAlign(
             w, Vcl::TAlign(EnumValue(n, p, Enumerator(Vcl::staticMetaObject, "TAlign"))));
     }},
};

} // namespace

bool SetControlProperty(QObject* object, const Node& node, const Property& p)
{
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return false;
    const Entry* entry = Field(Properties, p.name);
    if (!entry && !p.name.startsWith(ConstraintsPrefix) && !p.name.startsWith(FontPrefix))
        return false;
    RefuseForeignKinds(node, p);
    if (entry)
        entry->set(w, node, p);
    else if (p.name.startsWith(ConstraintsPrefix))
        SetConstraint(w, node, p);
    else
        SetFont(w, node, p);
    return true;
}

QStringList ControlPropertyNames()
{
    QStringList names;
    for (const Entry& entry : Properties)
        names << QLatin1String(entry.name);
    for (const Entry& entry : Constraints)
        names << ConstraintsPrefix + QLatin1String(entry.name);
    for (const FontEntry& entry : FontFields)
        names << FontPrefix + QLatin1String(entry.name);
    return names;
}

} // namespace Description

#include "ControlProperties.moc"
