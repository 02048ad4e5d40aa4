#pragma once
// Public header of the board makers' kit.
//
// A radio button with the platform's checking rule: checking an unchecked button,
// by a click or from code, unchecks its siblings and then fires OnClick; checking a
// button that is already checked changes nothing and fires nothing. A button never
// gets narrower than its caption needs, whatever width the layout gave it.
//
// The keyboard follows the same platform: a button is a tab stop exactly while it is
// checked, so Tab reaches a group at its checked button, and the arrow keys move the
// check within the group.

#include "Events.h"

#include <QRadioButton>

class TRadioButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE SetChecked)
    Q_PROPERTY(bool TabStop READ TabStop WRITE SetTabStop)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    Q_INVOKABLE explicit TRadioButton(QWidget* parent = nullptr);

    void SetChecked(bool checked) { setChecked(checked); }

    // Checking a button makes it a tab stop and unchecking takes that away; in between
    // it keeps what it was told.
    bool TabStop() const { return m_tabStop; }
    void SetTabStop(bool tabStop);

    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& e) { m_onClick = e; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    bool m_tabStop = false;
    TNotifyEvent m_onClick;
};
