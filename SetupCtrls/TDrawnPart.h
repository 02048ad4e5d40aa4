#pragma once
// Public header of the board makers' kit.
//
// What every drawn part of a board (TThreeJumper, TTwoJumper, TRotarySwitch, TDipSwitch)
// publishes besides its own state and look:
//   AccessibleName  what a screen reader calls the part ("Gain switch"); a text of the
//                   board's catalogue like any other. Each part starts with a name of its
//                   kind ("Jumper", "Rotary switch", "DIP switch"); the reader hears the
//                   name, then what the part says of its state ("position 4").
//   Controls        the radio buttons or check boxes the part is linked with, in the
//                   order of its states or switches (PartControls.h): the part and its
//                   controls follow each other without a handler.
//   OnClick         fired after a user's click (or key) changed the part, so that a
//                   handler sees the new state; a linked control that moves it does not.
//   Anchors, Align  as on every control.
// A part draws its whole area, background included, takes the keyboard focus by click
// and by Tab unless it says otherwise, and is repainted when it gains or loses the focus.

#include "DescribedComponent.h"
#include "Events.h"
#include "MouseEvents.h"
#include "VclTypes.h"

#include <QString>
#include <QWidget>

class PartControls;

class TDrawnPart : public QWidget, public DescribedComponent {
    Q_OBJECT
    Q_PROPERTY(QString AccessibleName READ AccessibleName WRITE SetAccessibleName)
    Q_PROPERTY(QObjectList Controls READ Controls WRITE SetControls)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE SetAlign)
public:
    QString AccessibleName() const { return accessibleName(); }
    void SetAccessibleName(const QString& name);

    // The controls linked with the part; empty when none are.
    QObjectList Controls() const;
    void SetControls(const QObjectList& controls);

    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& e) { m_onClick = e; }

    Vcl::TAnchors Anchors() const;
    void SetAnchors(Vcl::TAnchors anchors);
    Vcl::TAlign Align() const;
    void SetAlign(Vcl::TAlign align);

protected:
    TDrawnPart(QWidget* parent, const QString& accessibleName);

    // A look's guarded setter: a new value is stored and repainted, the same one is not.
    template <class T> void ChangeLook(T& look, const T& value)
    {
        if (value == look) return;
        look = value;
        update();
    }

    // What the part says of its state, the value a screen reader reads after the name.
    virtual QString StateText() const = 0;
    // Says the state anew; a part calls it whenever what StateText gives changes.
    void UpdateDescription();

    // What a user's click does; the release that completed it, left button, inside the part.
    virtual void MouseClick(const QMouseEvent* release) = 0;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click: a press of its own, which the release then makes
    // a second click, as each press moves the real part; where the part says it is not
    // (SecondPressClicks false), no press at all.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool m_secondPressClicks = true;

    // Made by each part for the kind of controls it takes; shows the part's state.
    PartControls* m_controls = nullptr;
    TMouseEvents m_mouse;

private:
    TNotifyEvent m_onClick;
};
