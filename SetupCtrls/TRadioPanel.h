#pragma once
// Public header of the board makers' kit.
//
// What a highlight circle's popup window shows about one feature of the board: the
// controls placed on the panel (pictures, jumpers, labels, radio buttons) and, in
// Lines, the explanation text. The panel starts hidden; the first time its circle
// opens a popup, the panel moves into that window for good: it becomes visible at
// the window's top left corner, Lines fill the window's memo, MemoHeight sets the
// memo's height, FinalAnchors become its anchors and OnActivate/OnDeactivate become
// the window's activation events. Its place on the main window decides where the
// popup opens.

#include "DescribedComponent.h"
#include "Events.h"
#include "TCustomPanel.h"

#include <QStringList>

class TRadioPanel : public TCustomPanel, public DescribedComponent {
    Q_OBJECT
    Q_PROPERTY(bool RadioEnabled READ RadioEnabled WRITE SetRadioEnabled)
    Q_PROPERTY(QStringList Lines READ Lines WRITE SetLines)
    Q_PROPERTY(int MemoHeight READ MemoHeight WRITE SetMemoHeight)
    Q_CLASSINFO("Range:MemoHeight", "0..32767")
    Q_PROPERTY(Vcl::TAnchors FinalAnchors READ FinalAnchors WRITE SetFinalAnchors)
    Q_PROPERTY(TNotifyEvent OnRadioChange READ OnRadioChange WRITE SetOnRadioChange)
    Q_PROPERTY(TNotifyEvent OnActivate READ OnActivate WRITE SetOnActivate)
    Q_PROPERTY(TNotifyEvent OnDeactivate READ OnDeactivate WRITE SetOnDeactivate)
public:
    Q_INVOKABLE explicit TRadioPanel(QWidget* parent = nullptr);

    // Stored with the panel; nothing reads it.
    bool RadioEnabled() const { return m_radioEnabled; }
    void SetRadioEnabled(bool enabled) { m_radioEnabled = enabled; }

    // The explanation text, one string a line; assigning copies the list.
    QStringList Lines() const { return m_lines; }
    void SetLines(const QStringList& lines) { m_lines = lines; }

    // Height in pixels of the popup window's memo. The popup stacks the panel, the memo
    // and its buttons: Height + MemoHeight + TPopupForm::BelowPanel must be a size
    // (ScreenLimits::MaxSize), which a description is held to.
    int MemoHeight() const { return m_memoHeight; }
    void SetMemoHeight(int height) { m_memoHeight = height; }

    // The anchors the panel takes once it lies in a popup window.
    Vcl::TAnchors FinalAnchors() const { return m_finalAnchors; }
    void SetFinalAnchors(Vcl::TAnchors anchors);

    TNotifyEvent OnRadioChange() const { return m_onRadioChange; }
    void SetOnRadioChange(const TNotifyEvent& e) { m_onRadioChange = e; }
    TNotifyEvent OnActivate() const { return m_onActivate; }
    void SetOnActivate(const TNotifyEvent& e) { m_onActivate = e; }
    TNotifyEvent OnDeactivate() const { return m_onDeactivate; }
    void SetOnDeactivate(const TNotifyEvent& e) { m_onDeactivate = e; }

    // Whether the panel lies in a popup window; set once, never cleared.
    bool InPopup() const { return m_inPopup; }
    // Where the panel lies on the main window, or lay there before it moved into a
    // popup: the place that decides where the popup opens.
    QPoint MainWindowPlace() const { return m_inPopup ? m_mainWindowPlace : pos(); }

    // Moves the panel into a popup window for good: top left, visible, final anchors.
    void MoveIntoPopup(QWidget* client);

    void CheckDescription() const override;

private:
    bool m_radioEnabled = false;
    TNotifyEvent m_onRadioChange;
    QStringList m_lines;
    int m_memoHeight = 58;
    TNotifyEvent m_onActivate, m_onDeactivate;
    Vcl::TAnchors m_finalAnchors = Vcl::akLeft | Vcl::akTop;
    bool m_inPopup = false;
    QPoint m_mainWindowPlace;
};
