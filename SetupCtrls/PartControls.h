#pragma once
// The controls a drawn part of the board is linked with in its description, so that the
// part and its controls follow each other without a handler: the part's Controls
// property lists them in brackets, in the order of the part's states or switches.
//
//   object RangeJumper: TThreeJumper
//     Controls = [nil, LowRadio, HighRadio]     // jsOpen has no button
//   end
//
// A part with states (a jumper, a rotary switch) takes one radio button for each state,
// nil for a state without one; a block of switches takes one check box for each switch.
// The part's state is what the controls show: after loading, and whenever it changes;
// a user who checks a control moves the part. The part shows every state it takes, from
// the first on (0 needs no showing), and controls linked later show the last one.

#include <QObject>
#include <functional>

class QAbstractButton;

class PartControls : public QObject {
    Q_OBJECT
public:
    enum Mode {
        OnePerState, // radio buttons: the button of the state is checked
        OnePerSwitch // check boxes: each box checked as its switch is on
    };

    // Told when the user checks or unchecks a control: its place in the list and its mark.
    using Toggled = std::function<void(int place, bool checked)>;

    PartControls(QObject* part, Mode mode, Toggled toggled);

    QObjectList List() const;
    // Links the controls, after unlinking the ones before, and shows them the part's state.
    void SetList(const QObjectList& controls);
    bool IsEmpty() const { return m_controls.isEmpty(); }

    // Refuses a list that cannot work with a part of that many states or switches: the
    // wrong number of places, a component of another class, one control in two places.
    // Throws EPropertyError naming Controls.
    void Check(int places) const;

    // Shows the part's state: OnePerState the state's place, OnePerSwitch one bit a place.
    void Show(int state);

private:
    QAbstractButton* Button(int place) const;

    Mode m_mode;
    Toggled m_toggled;
    QList<QObject*> m_controls;
    QList<QMetaObject::Connection> m_links;
    int m_state = 0;
    // While the part itself sets the controls, their toggles are not the user's.
    bool m_showing = false;
};
