#include "Anchoring.h"

#include "IntMath.h"

#include <QEvent>
#include <QWidget>

Anchoring::Anchoring(QWidget* parent)
    : QObject(parent)
{
    setObjectName(QString());
    parent->installEventFilter(this);
}

Anchoring* Anchoring::For(QWidget* parent)
{
    if (!parent) return nullptr;
    if (auto* existing = parent->findChild<Anchoring*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Anchoring(parent);
}

Anchoring::Entry* Anchoring::Find(const QWidget* control)
{
    for (Entry& e : m_entries)
        if (e.control == control) return &e;
    return nullptr;
}

void Anchoring::SetAnchors(QWidget* control, Vcl::TAnchors anchors)
{
    Anchoring* a = For(control->parentWidget());
    if (!a) {
        control->setProperty("_anchors", QVariant::fromValue(int(anchors)));
        return;
    }
    Entry* e = a->Find(control);
    if (!e) {
        a->m_entries.push_back({control});
        e = &a->m_entries.back();
        control->installEventFilter(a);
    }
    e->anchors = anchors;
    control->setProperty("_anchors", QVariant::fromValue(int(anchors)));
    a->Record(*e);
}

Vcl::TAnchors Anchoring::Anchors(const QWidget* control)
{
    const QVariant v = control->property("_anchors");
    return v.isValid() ? Vcl::TAnchors(v.toInt()) : (Vcl::akLeft | Vcl::akTop);
}

void Anchoring::SetAlign(QWidget* control, Vcl::TAlign align)
{
    control->setProperty("_align", int(align));
    Anchoring* a = For(control->parentWidget());
    if (!a) return;
    Entry* e = a->Find(control);
    if (!e) {
        a->m_entries.push_back({control, Anchors(control)});
        e = &a->m_entries.back();
        control->installEventFilter(a);
    }
    e->align = align;
    a->Record(*e);
    a->Layout();
}

Vcl::TAlign Anchoring::Align(const QWidget* control)
{
    const QVariant v = control->property("_align");
    return v.isValid() ? Vcl::TAlign(v.toInt()) : Vcl::alNone;
}

void Anchoring::Apply(QWidget* parent)
{
    if (auto* a = parent->findChild<Anchoring*>(QString(), Qt::FindDirectChildrenOnly)) a->Layout();
}

void Anchoring::Record(Entry& entry)
{
    entry.reference = entry.placed = entry.control->geometry();
    entry.parentReference = entry.parentLast = entry.control->parentWidget()->size();
}

void Anchoring::Place(Entry& entry)
{
    QWidget* control = entry.control;
    const QSize now = control->parentWidget()->size();
    // A control that code has moved since we last placed it starts from its new place.
    if (control->geometry() != entry.placed) {
        entry.reference = control->geometry();
        entry.parentReference = entry.parentLast;
    }
    const QRect ref = entry.reference;
    const QSize pref = entry.parentReference;
    QRect r = ref;

    if (entry.align == Vcl::alTop) {
        const int h = control->sizeHint().height();
        r = QRect(0, 0, now.width(), h > 0 ? h : ref.height());
    } else {
        const bool left = entry.anchors & Vcl::akLeft, right = entry.anchors & Vcl::akRight;
        const bool top = entry.anchors & Vcl::akTop, bottom = entry.anchors & Vcl::akBottom;
        const int rightGap = pref.width() - (ref.x() + ref.width());
        const int bottomGap = pref.height() - (ref.y() + ref.height());
        if (left && right) {
            r.setWidth(now.width() - rightGap - ref.x());
        } else if (right) {
            r.moveLeft(now.width() - rightGap - ref.width());
        } else if (!left && pref.width() > 0) {
            const int centre = ref.x() + ref.width() / 2;
            r.moveLeft(MulDiv(centre, now.width(), pref.width()) - ref.width() / 2);
        }
        if (top && bottom) {
            r.setHeight(now.height() - bottomGap - ref.y());
        } else if (bottom) {
            r.moveTop(now.height() - bottomGap - ref.height());
        } else if (!top && pref.height() > 0) {
            const int centre = ref.y() + ref.height() / 2;
            r.moveTop(MulDiv(centre, now.height(), pref.height()) - ref.height() / 2);
        }
    }
    if (r.width() < 0) r.setWidth(0);
    if (r.height() < 0) r.setHeight(0);
    control->setGeometry(r);
    entry.placed = r;
    entry.parentLast = now;
}

void Anchoring::Layout()
{
    std::erase_if(m_entries, [](const Entry& e) { return e.control.isNull(); });
    for (Entry& e : m_entries)
        if (e.control->parentWidget() == parent()) Place(e);
}

bool Anchoring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize) Layout();
    } else if (event->type() == QEvent::ParentChange) {
        if (Entry* e = Find(static_cast<QWidget*>(watched))) {
            watched->removeEventFilter(this);
            e->control = nullptr;
        }
    }
    return false;
}
