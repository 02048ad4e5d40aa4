#pragma once
// Public header of the board makers' kit.
//
// A highlight circle: a rectangular control laid over one jumper, connector or
// feature of the board photograph. It shows an elliptical ring with a faint wash in
// the colour of its kind over an exact copy of the photograph beneath. Moving the
// mouse onto it lights it and opens its popup window, which carries its radio panel;
// moving off closes the popup unless the mouse went into it; a click pins the popup.
// Circles on one board image with the same Title and HighlightType are linked: they
// light up together and share one popup window and one menu item. Each circle
// enters itself in the main menu, in one menu per kind, at its first paint.

#include "DescribedComponent.h"
#include "Events.h"
#include "HighlightLooks.h"
#include "TMainMenu.h"
#include "TRadioPanel.h"
#include "VclTypes.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TForm;
class TPopupForm;

class TBoardHighlight : public QWidget, public DescribedComponent {
    Q_OBJECT
    Q_PROPERTY(bool CreatePopup READ CreatePopup WRITE SetCreatePopup)
    Q_PROPERTY(THighlightType HighlightType READ HighlightType WRITE SetHighlightType)
    Q_PROPERTY(TRadioPanel* RadioPanel READ RadioPanel WRITE SetRadioPanel)
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
public:
    // The circle's kind: blue for information, yellow for settings the user makes,
    // red for calibration. Each kind has a menu of its own.
    enum THighlightType : quint8 { htOptions, htSettings, htCalibration };
    Q_ENUM(THighlightType)

    Q_INVOKABLE explicit TBoardHighlight(QWidget* parent = nullptr);
    ~TBoardHighlight() override;

    // Whether entering the circle shows a popup window.
    bool CreatePopup() const { return m_createPopup; }
    void SetCreatePopup(bool createPopup) { m_createPopup = createPopup; }
    THighlightType HighlightType() const { return m_kind; }
    void SetHighlightType(THighlightType kind);
    // The panel the popup window carries; not owned. A panel already carried by an
    // unlinked circle on the same parent is refused. A description may not give a
    // panel that holds the circle (or its board image, or a circle whose popup
    // carries a panel that holds it): the popup would carry the circle that opens it.
    TRadioPanel* RadioPanel() const { return m_radioPanel; }
    void SetRadioPanel(TRadioPanel* panel);
    // The feature's name with an optional "&" accelerator; the caption of its menu item.
    QString Title() const { return m_title; }
    void SetTitle(const QString& title);
    Vcl::TAnchors Anchors() const;
    void SetAnchors(Vcl::TAnchors anchors);
    TNotifyEvent OnClick() const { return m_onClick; }
    void SetOnClick(const TNotifyEvent& e) { m_onClick = e; }

    // The title without ampersands: the popup's caption and the key of its duplicate
    // check. The title made into an identifier: the stem of its menu item's name.
    QString PopupCaption() const { return m_popupCaption; }
    QString NameStem() const { return m_nameStem; }
    // The popup life. Closed: the circle rests, its popup is hidden or not made.
    // Hovered: the circle is lit and its popup shown; leaving the circle to the outside
    // closes it. Held: the pointer went from the circle into the popup, which stays
    // until the pointer leaves it. Pinned: the popup stays until it is closed. A linked
    // circle without a popup of its own is Hovered while the shared popup is shown.
    enum class PopupLife : quint8 { Closed, Hovered, Held, Pinned };
    PopupLife Life() const { return m_life; }
    // Open while the popup of the circle or of a linked circle is shown; pinned when it
    // stays as the pointer leaves the circle.
    bool IsOpen() const { return m_life != PopupLife::Closed; }
    bool IsPinned() const { return m_life == PopupLife::Held || m_life == PopupLife::Pinned; }
    // Whether the popup of the circle or of a linked circle is the active window.
    bool IsPopupActive() const;
    bool FirstPaintDone() const { return m_firstPaintDone; }
    TPopupForm* PopupWindow() const;
    // The main menu the circle entered itself in at its first paint.
    TMainMenu* BoardMenu() const { return m_boardMenu; }

    // What the circle covers, at the screen's pixel ratio: its parent's own drawing under
    // it (a board image's colour and picture), then every sibling below it. Its looks are
    // built from this.
    QImage SurfaceUnder() const;
    // The look a paint shows now: resting, open or active.
    const QImage& CurrentLook() const;
    // Drops the three looks: the next paint builds them again from what lies under
    // the circle. The circle calls it when its kind, size or place changes; whoever
    // changes what is drawn under it (the board image's picture) calls it too.
    void InvalidateLooks();

    // A click: fires OnClick, then pins the popup. A click never unpins.
    void Click();
    // A mouse entry, a click and a mouse exit, played as the pointer would: opens the
    // popup pinned. The board image's start event plays them on its First circle.
    void PlayEntryClickAndExit();
    // Shows the popup window, making it the first time.
    void ShowPopup();
    // Where the popup window opens, as its outer frame in screen coordinates, without
    // making or showing it. A popup made already (the circle's own, or the one a linked
    // circle made) opens where it is. A new one is sized around the panel as
    // TPopupForm::TakePanel sizes it, asked for where ShowPopup asks for it, and kept
    // on the screen area; the second form keeps it on the area a popup is kept on
    // (TPopupForm::ScreenArea).
    QRect PlannedPopupFrame(const QRect& screenArea) const;
    QRect PlannedPopupFrame() const;
    // The frame a new popup asks for before it is kept on the screen, were the circle's
    // parent at `parentPlace` where the description put it at `parentDesignPlace` (a
    // board image's popups move as it moves from there). The second form takes the
    // parent as it lies now.
    QRect WantedPopupFrame(QPoint parentPlace, QPoint parentDesignPlace) const;
    QRect WantedPopupFrame() const;
    // The click of the circle's menu item (or of a neighbour's Previous or Next, with
    // a circle as sender): a checked item closes the popup, otherwise it opens pinned.
    void MenuItemClick(QObject* sender);

    // The circles on the same board image with the same Title and HighlightType, this
    // one among them; none on another parent.
    QList<QPointer<TBoardHighlight>> LinkedCircles() const;
    bool IsLinkedTo(const TBoardHighlight* other) const;

    // The title made into a valid identifier, for component names.
    static QString MakeNameStem(const QString& title);

    void CheckDescription() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    // Where a mouse entry or exit comes from: the circle's own pointer events, or the
    // walk of a linked circle, which is not passed on again.
    enum class From : quint8 { Own, LinkedCircle };
    void MouseEnter(From from);
    void MouseLeave(From from);

    // The one place the popup life changes. It keeps in step what follows from it:
    // the repaint, the popup's close-on-leave, the menu check and what assistive
    // technology is told.
    void SetLife(PopupLife life);
    // The life pinning leads to: a held popup stays held.
    PopupLife PinnedLife() const;
    bool PopupShown() const;
    void Pin();
    void PinAndFocus();
    void ClearOpen();
    // The popup became, or stopped being, the active window: brings the circle (and
    // with propagate its linked circles) to the front and repaints it.
    void PopupActivityChanged(bool propagate);
    void PopupClosed();
    void DoneClick();
    void PreviousClick();
    void NextClick();
    void StepTo(int direction);

    // The window of this circle's caption and kind that a linked circle made already.
    TForm* PopupOfLinkedCircle() const;
    // Whether the popup of this circle or of a linked circle is shown.
    bool LinkedPopupShown() const;
    void BuildLooks();
    void RegisterMenuItem();
    void SetMenuCheck(bool checked);
    void UpdateAccessibleState();

    HighlightLooks m_looks;
    THighlightType m_kind = htOptions;
    PopupLife m_life = PopupLife::Closed;
    QPointer<TPopupForm> m_popupWindow;
    QString m_title;
    QString m_popupCaption;
    QString m_nameStem;
    QPointer<TMainMenu> m_boardMenu;
    bool m_firstPaintDone = false;
    bool m_looksStale = true;
    bool m_createPopup = true;
    QPointer<TRadioPanel> m_radioPanel;
    bool m_pressed = false;
    TNotifyEvent m_onClick;
};

using THighlightType = TBoardHighlight::THighlightType;
