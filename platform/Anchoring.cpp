/*
 * Keeps child controls in place when their parent changes size, using one helper object per parent
 * that holds an entry for each control it manages. SetAnchors and SetAlign find or create the
 * helper, enter the control and record its geometry together with the parent's size. The helper
 * filters events of the parent and of the entered controls and runs Layout when one of them calls
 * for it. Layout gives the aligned controls their strips of the parent's area first, then places
 * the rest by their anchors.
 */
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
    // Only direct children are searched, so the helper of a nested parent is not taken for this
    // one's.
    if (auto* existing = parent->findChild<Anchoring*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new Anchoring(parent);
}

// The pointer leads into m_entries and is good only until an entry is added or erased.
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
        // Without a parent there is nothing to measure against. The property keeps the anchors,
        // and SetAlign picks them up if it makes the entry later.
        control->setProperty("_anchors", QVariant::fromValue(int(anchors)));
        return;
    }
    Entry* e = a->Find(control);
    if (!e) {
        Entry entry;
        entry.control = control;
        a->m_entries.push_back(entry);
        // Taken after push_back, which may move the entries in memory.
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
        Entry entry;
        entry.control = control;
        entry.anchors = Anchors(control);
        a->m_entries.push_back(entry);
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
    // Looks the helper up without For, so a parent that manages nothing does not gain one.
    if (auto* a = parent->findChild<Anchoring*>(QString(), Qt::FindDirectChildrenOnly)) a->Layout();
}

void Anchoring::Record(Entry& entry)
{
    // Setting both pairs alike makes Place treat the control as not moved since.
    entry.reference = entry.placed = entry.control->geometry();
    entry.parentReference = entry.parentLast = entry.control->parentWidget()->size();
}

void Anchoring::Place(Entry& entry)
{
    QWidget* control = entry.control;
    const QSize now = control->parentWidget()->size();
    // A control that code has moved since we last placed it starts from its new place.
    if (control->geometry() != entry.placed) {
        // The new place belongs to the parent's size before this resize, so it is paired with
        // parentLast and not with the current size.
        entry.reference = control->geometry();
        entry.parentReference = entry.parentLast;
    }
    const QRect ref = entry.reference;
    const QSize pref = entry.parentReference;
    QRect r = ref;
    const bool left = entry.anchors & Vcl::akLeft, right = entry.anchors & Vcl::akRight;
    const bool top = entry.anchors & Vcl::akTop, bottom = entry.anchors & Vcl::akBottom;
    // In a parent 200 wide, a control at x 150 and 40 wide has a gap of 10. When the parent grows
    // to 300, akRight alone moves it to x 250, while akLeft with akRight widens it to 140.
    const int rightGap = pref.width() - (ref.x() + ref.width());
    const int bottomGap = pref.height() - (ref.y() + ref.height());
    if (left && right) {
        r.setWidth(now.width() - rightGap - ref.x());
    } else if (right) {
        r.moveLeft(now.width() - rightGap - ref.width());
    } else if (!left && pref.width() > 0) {
        // With neither side anchored, a centre at 100 of 200 goes to 150 of 300. The test for a
        // width above 0 keeps the division valid.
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
    // A control anchored on both sides comes out negative once the parent is smaller than its
    // gaps.
    if (r.width() < 0) r.setWidth(0);
    if (r.height() < 0) r.setHeight(0);
    control->setGeometry(r);
    entry.placed = r;
    entry.parentLast = now;
}

// Cuts the control's strip off space and leaves the remainder there for the next call, so the
// order of calls decides who gets the corners.
void Anchoring::PlaceAligned(Entry& entry, QRect& space)
{
    QWidget* control = entry.control;
    // A widget without a size hint reports a height of -1, hence the fallback to its present
    // height.
    const int hinted = control->sizeHint().height();
    const int height = hinted > 0 ? hinted : control->height();
    const int width = control->width();
    // Work with exclusive right and bottom edges; QRect's own are one pixel short.
    int left = space.x(), top = space.y();
    int right = left + space.width(), bottom = top + space.height();
    QRect r;
    switch (entry.align) {
    case Vcl::alTop:
        // From a space of 300 by 200, a height of 30 takes the top 300 by 30 and leaves 300 by 170
        // starting at y 30.
        r = QRect(left, top, right - left, height);
        top += height;
        break;
    case Vcl::alBottom:
        r = QRect(left, bottom - height, right - left, height);
        bottom -= height;
        break;
    case Vcl::alLeft:
        r = QRect(left, top, width, bottom - top);
        left += width;
        break;
    case Vcl::alRight:
        r = QRect(right - width, top, width, bottom - top);
        right -= width;
        break;
    default:
        // alClient takes what is left without reducing it, so several such controls lie on top of
        // each other.
        r = QRect(left, top, right - left, bottom - top);
        break;
    }
    space = QRect(left, top, qMax(0, right - left), qMax(0, bottom - top));
    r.setWidth(qMax(0, r.width()));
    r.setHeight(qMax(0, r.height()));
    control->setGeometry(r);
    entry.placed = r;
    entry.parentLast = control->parentWidget()->size();
}

void Anchoring::Layout()
{
    // Entries go null when their control is destroyed or changes parent. They must be gone before
    // the loops below dereference them.
    std::erase_if(m_entries, [](const Entry& e) { return e.control.isNull(); });
    // setGeometry can send a resize event straight back into eventFilter, and this flag keeps that
    // from starting another Layout.
    m_layingOut = true;
    QRect space = static_cast<QWidget*>(parent())->rect();
    for (const Vcl::TAlign align :
         {Vcl::alTop, Vcl::alBottom, Vcl::alLeft, Vcl::alRight, Vcl::alClient}) {
        for (Entry& e : m_entries)
            if (e.align == align && e.control->parentWidget() == parent() && !e.control->isHidden())
                PlaceAligned(e, space);
    }
    // Free controls are measured against the parent's full size, not against the space the aligned
    // ones left.
    for (Entry& e : m_entries) {
        const bool aligned = e.align != Vcl::alNone && e.align != Vcl::alCustom;
        if (!aligned && e.control->parentWidget() == parent()) Place(e);
    }
    m_layingOut = false;
}

bool Anchoring::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent()) {
        if (event->type() == QEvent::Resize) Layout();
    } else if (event->type() == QEvent::Resize || event->type() == QEvent::ShowToParent ||
               event->type() == QEvent::HideToParent) {
        // An aligned control that changes its own size or shows or hides moves the others.
        const Entry* e = Find(static_cast<QWidget*>(watched));
        if (!m_layingOut && e && e->align != Vcl::alNone && e->align != Vcl::alCustom) Layout();
    } else if (event->type() == QEvent::ParentChange) {
        if (Entry* e = Find(static_cast<QWidget*>(watched))) {
            watched->removeEventFilter(this);
            // The entry is only marked here. Find no longer matches it, and the next Layout erases
            // it.
            e->control = nullptr;
        }
    }
    // The filter only observes, so the event still reaches its receiver.
    return false;
}
