/*
 * Keeps a list of buttons and one state number in step, in both directions. Show pushes the state
 * into the buttons, and a toggle that comes from elsewhere goes to the callback with its place;
 * m_showing tells the two apart. Show also remembers the state while the list is empty, so SetList
 * can display it once buttons arrive. SetList does not validate: Check is a separate call that
 * throws on a list that does not fit.
 */
#include "PartControls.h"

#include "DescriptionError.h"
#include "TCheckBox.h"
#include "TRadioButton.h"

#include <QPointer>

PartControls::PartControls(QObject* part, Mode mode, Toggled toggled)
    : QObject(part)
    , m_mode(mode)
    , m_toggled(std::move(toggled))
{
}

QObjectList PartControls::List() const
{
    return m_controls;
}

QAbstractButton* PartControls::Button(int place) const
{
    if (place < 0 || place >= m_controls.size()) return nullptr;
    return qobject_cast<QAbstractButton*>(m_controls[place]);
}

void PartControls::SetList(const QObjectList& controls)
{
    // Without this a button dropped from the list would go on reporting its old place, and one
    // kept would report twice.
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_controls = controls;
    for (int place = 0; place < m_controls.size(); ++place) {
        QAbstractButton* button = Button(place);
        if (!button) continue;
        m_links << connect(button, &QAbstractButton::toggled, this, [this, place](bool checked) {
            if (!m_showing) m_toggled(place, checked);
        });
    }
    Show(m_state);
}

void PartControls::Check(int places) const
{
    const QMetaObject& wanted =
        m_mode == OnePerState ? TRadioButton::staticMetaObject : TCheckBox::staticMetaObject;
    // An empty list passes for any number of places: linking controls is optional.
    if (m_controls.isEmpty()) return;
    if (m_controls.size() != places)
        throw EPropertyError(
            QStringLiteral("Controls"),
            QStringLiteral("lists %1 controls for %2 %3: give one for each, in order%4")
                .arg(m_controls.size())
                .arg(places)
                .arg(m_mode == OnePerState ? QStringLiteral("states") : QStringLiteral("switches"))
                .arg(m_mode == OnePerState ? QStringLiteral(" (nil for a state without one)")
                                           : QString()));
    for (int place = 0; place < m_controls.size(); ++place) {
        const QObject* control = m_controls[place];
        if (!control) {
            if (m_mode == OnePerSwitch)
                throw EPropertyError(QStringLiteral("Controls"),
                                     QStringLiteral("switch %1 has no check box").arg(place + 1));
            continue;
        }
        if (!control->metaObject()->inherits(&wanted))
            throw EPropertyError(QStringLiteral("Controls"),
                                 QStringLiteral("'%1' is a %2, not a %3")
                                     .arg(control->objectName(),
                                          QLatin1String(control->metaObject()->className()),
                                          QLatin1String(wanted.className())));
        // indexOf finds the first occurrence, so in [A, B, A] the last entry gives 0 instead of 2
        // and is refused. Nil entries were skipped above and may repeat.
        if (m_controls.indexOf(control) != place)
            throw EPropertyError(QStringLiteral("Controls"),
                                 QStringLiteral("'%1' stands in two places: a control shows "
                                                "one state")
                                     .arg(control->objectName()));
    }
}

void PartControls::Show(int state)
{
    m_state = state;
    m_showing = true;
    for (int place = 0; place < m_controls.size(); ++place) {
        QAbstractButton* button = Button(place);
        if (!button) continue;
        if (m_mode == OnePerSwitch) {
            // Bit 0 is the first switch: state 5 checks places 0 and 2 and unchecks place 1.
            button->setChecked(state >> place & 1);
        } else if (place == state) {
            button->setChecked(true);
        }
    }
    // A state without its own radio button leaves none of them checked.
    if (m_mode == OnePerState && !Button(state))
        for (int place = 0; place < m_controls.size(); ++place)
            if (QAbstractButton* button = Button(place); button && button->isChecked()) {
                // Qt ignores setChecked(false) on the checked button of an auto-exclusive group,
                // so exclusivity is lifted while it is unchecked.
                button->setAutoExclusive(false);
                button->setChecked(false);
                button->setAutoExclusive(true);
            }
    m_showing = false;
}
