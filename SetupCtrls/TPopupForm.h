#pragma once
// A circle's popup window: a sizeable stay-on-top tool window that carries the
// circle's radio panel, a read-only memo with the panel's text, the Previous, Next
// and Done buttons and a status bar. Made at the circle's first hover and afterwards
// only hidden and shown. Its activation gives the circle the active look; when the
// mouse came in straight from the circle (CloseOnLeave), leaving closes it.

#include "TForm.h"

#include <QPointer>
#include <QTimer>

class QStatusBar;
class TBoardHighlight;

class TPopupForm : public TForm {
    Q_OBJECT
public:
    explicit TPopupForm(TBoardHighlight* owner);

    QStatusBar* PopupStatus = nullptr;
    TBoardHighlight* OwnerHighlight() const;
    // Set when the pointer went from the circle straight into the window: from then
    // on the window closes as soon as the pointer is outside its frame, however the
    // pointer got in (through the client area or only over the frame).
    bool CloseOnLeave() const { return m_closeOnLeave; }
    void SetCloseOnLeave(bool closeOnLeave);

protected:
    bool event(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool PointerInside() const;
    void CheckPointer();

    QPointer<TBoardHighlight> m_ownerHighlight;
    bool m_closeOnLeave = false;
    QTimer m_frameWatch;
};
