#pragma once
// Anchors and alignment for controls placed by coordinates. When a control's
// anchors are set, its distances to the parent's sides are recorded (set them again
// and again whenever code moves the control); whenever the parent is resized they are applied
// again: an anchored side keeps its distance, and an axis anchored on neither side keeps the
// control's centre in proportion.
//
// Aligned controls share out the parent's area, in this order: alTop controls from the top
// and alBottom controls from the bottom take the full width, then alLeft and alRight
// controls take the height that is left at the sides, and alClient controls take what
// remains. Within one alignment, controls go in the order they were aligned or anchored
// first (for a description, creation order). Hidden controls take no room. The parent's
// area is shared out again whenever it is resized, and whenever an aligned control is
// resized, shown or hidden.

#include "VclTypes.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

class Anchoring : public QObject {
    Q_OBJECT
public:
    static void SetAnchors(QWidget* control, Vcl::TAnchors anchors);
    static Vcl::TAnchors Anchors(const QWidget* control);

    // alTop and alBottom keep the height of the control's content (its size hint, or its
    // own height where it has none), alLeft and alRight keep the control's width; alNone
    // returns it to free placement.
    static void SetAlign(QWidget* control, Vcl::TAlign align);
    static Vcl::TAlign Align(const QWidget* control);

    // Places every managed control of the parent for its current size.
    static void Apply(QWidget* parent);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Anchoring(QWidget* parent);
    static Anchoring* For(QWidget* parent);

    struct Entry {
        QPointer<QWidget> control;
        Vcl::TAnchors anchors = Vcl::akLeft | Vcl::akTop;
        Vcl::TAlign align = Vcl::alNone;
        QRect reference;
        QSize parentReference;
        QRect placed;     // where the control was last put, by us or by Record
        QSize parentLast; // the parent's size at that moment
    };
    Entry* Find(const QWidget* control);
    void Record(Entry& entry);
    void Place(Entry& entry);
    void PlaceAligned(Entry& entry, QRect& space);
    void Layout();

    std::vector<Entry> m_entries;
    bool m_layingOut = false;
};
