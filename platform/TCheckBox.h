#pragma once
// Public header of the board makers' kit.
//
// A check box: a caption and a check mark the user switches on and off. OnClick fires
// whenever the mark changes, by a click or from code, with Checked already new; setting
// it to what it is changes nothing and fires nothing. A box is a tab stop and never
// gets narrower than its caption needs.

#include "Events.h"

#include <QCheckBox>

class TCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(bool Checked READ isChecked WRITE SetChecked)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    Q_INVOKABLE explicit TCheckBox(QWidget* parent = nullptr);

    void SetChecked(bool checked) { setChecked(checked); }

    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& e) { m_onClick = e; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TNotifyEvent m_onClick;
};
