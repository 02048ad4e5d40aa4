#pragma once
// Public header of the board makers' kit.
//
// A one-line text field. OnChange fires whenever its text changes, as the user types or
// from code; OnExit when the user leaves it (focus elsewhere, or Return). ReadOnly keeps
// the user from editing; MaxLength (0: no limit) caps what can be typed.

#include "Events.h"

#include <QLineEdit>

class TEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
    Q_PROPERTY(TNotifyEvent OnExit READ OnExit WRITE SetOnExit)
    Q_CLASSINFO("Range:MaxLength", "0..32767")
public:
    Q_INVOKABLE explicit TEdit(QWidget* parent = nullptr);

    int MaxLength() const { return maxLength() == 32767 ? 0 : maxLength(); }
    void SetMaxLength(int length) { setMaxLength(length > 0 ? length : 32767); }

    TNotifyEvent OnChange() const { return m_onChange; }
    void SetOnChange(const TNotifyEvent& e) { m_onChange = e; }
    TNotifyEvent OnExit() const { return m_onExit; }
    void SetOnExit(const TNotifyEvent& e) { m_onExit = e; }

private:
    TNotifyEvent m_onChange;
    TNotifyEvent m_onExit;
};
