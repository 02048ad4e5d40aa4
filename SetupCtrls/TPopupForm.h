#pragma once
// A circle's popup window: a sizeable stay-on-top tool window that carries the
// circle's radio panel, a read-only memo with the panel's text, the Previous, Next
// and Done buttons and a status bar. Made at the circle's first hover and afterwards
// only hidden and shown. It builds its own controls; the circle gives it a panel,
// places it and listens to its buttons and its activation. When the mouse came in
// straight from the circle (CloseOnLeave), the pointer leaving its frame closes it.

#include "TForm.h"

#include <QPointer>
#include <QTimer>

class QStatusBar;
class TBoardHighlight;
class TButton;
class TRadioPanel;

class TPopupForm : public TForm {
    Q_OBJECT
public:
    // The smallest outer size of a popup, and the outer size of one without a panel.
    static constexpr int MinWidth = 194;
    static constexpr int MinHeight = 122;
    static constexpr int BareWidth = 194;
    static constexpr int BareHeight = 141;
    // The memo's height where there is no panel to give one.
    static constexpr int DefaultMemoHeight = 58;
    // Below the panel: a 1-pixel gap, the memo, a 6-pixel gap, the buttons, the status
    // bar. The buttons' top edge lies ButtonsFromBottom above the client's bottom edge.
    static constexpr int ButtonWidth = 58;
    static constexpr int ButtonHeight = 25;
    static constexpr int StatusHeight = 19;
    static constexpr int ButtonsFromBottom = ButtonHeight + StatusHeight;
    static constexpr int BelowPanel = 1 + 6 + ButtonHeight + StatusHeight;

    explicit TPopupForm(TBoardHighlight* owner);

    // The circle that made the window.
    TBoardHighlight* OwnerHighlight() const;
    QStatusBar* PopupStatus() const { return m_status; }

    // Lays the window out around the panel, which moves in for good, and makes the
    // status bar, the buttons and the memo with the panel's text. Without a panel the
    // window gets its bare size and an empty memo. Called once, before it is shown.
    void TakePanel(TRadioPanel* panel);
    // Puts the frame's top left corner at the given place, kept on the screen
    // (ScreenArea, KeptOnScreen).
    void PlaceOnScreen(int left, int top);

    // The outer size TakePanel gives the window around the panel, or the bare size
    // without one, when the window manager puts the given frame around the client area.
    static QSize OuterSize(const TRadioPanel* panel, const QMargins& frame);
    // Where a window is kept: the primary screen's area, from the screen's origin.
    static QRect ScreenArea();
    // The frame moved onto the area, each axis on its own: one that starts before the
    // area starts at its start, else one that ends past it ends at its end (so a frame
    // larger than the area sticks out at one side or the other).
    static QRect KeptOnScreen(const QRect& frame, const QRect& area);
    // Gives the focus to the panel, or to Done without one.
    void FocusFirst();

    // Set when the pointer went from the circle straight into the window: from then
    // on the window closes as soon as the pointer is outside its frame, however the
    // pointer got in (through the client area or only over the frame).
    bool CloseOnLeave() const { return m_closeOnLeave; }
    void SetCloseOnLeave(bool closeOnLeave);
    // Whether the window is the active one (a hidden window never is).
    bool IsActive() const { return m_active; }
    // The popups that are active now: one at the most, but for an activation still on its
    // way. A destroyed popup reads as null.
    static const QList<QPointer<TPopupForm>>& ActivePopups();

signals:
    void PreviousClicked();
    void NextClicked();
    void DoneClicked();
    // The window became, or stopped being, the active window.
    void ActiveChanged(bool active);

protected:
    bool event(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TButton* MakeButton(const char* name, const QString& caption, int left, Vcl::TAnchors anchors,
                        void (TPopupForm::*clicked)());
    bool PointerInside() const;
    void CheckPointer();
    void SetActive(bool active);

    QPointer<TBoardHighlight> m_ownerHighlight;
    QPointer<TRadioPanel> m_panel;
    QStatusBar* m_status = nullptr;
    TButton* m_done = nullptr;
    bool m_closeOnLeave = false;
    bool m_active = false;
    QTimer m_frameWatch;
};
