#pragma once
// A radio button with the platform's checking rule: checking an unchecked button,
// by a click or from code, unchecks its siblings and then fires OnClick; checking a
// button that is already checked changes nothing and fires nothing. A button never
// gets narrower than its caption needs, whatever width the layout gave it.

#include "Events.h"

#include <QRadioButton>

class TRadioButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE SetChecked)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    Q_INVOKABLE explicit TRadioButton(QWidget* parent = nullptr);

    void SetChecked(bool checked) { setChecked(checked); }

    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& e) { m_onClick = e; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TNotifyEvent m_onClick;
};
