/*
 * Holds a panel hidden on its parent until a popup takes it over, and rejects one whose popup
 * would be too high.
 */
#include "TRadioPanel.h"

#include "DescriptionError.h"
#include "ScreenLimits.h"
#include "TPopupForm.h"

TRadioPanel::TRadioPanel(QWidget* parent)
    : TCustomPanel(parent)
{
    SetAnchors(Vcl::akLeft | Vcl::akTop);
    SetBevelOuter(Vcl::bvNone);
    resize(194, 100);
    setVisible(false);
}

void TRadioPanel::SetFinalAnchors(Vcl::TAnchors anchors)
{
    m_finalAnchors = anchors;
    if (m_inPopup) SetAnchors(anchors);
}

void TRadioPanel::MoveIntoPopup(QWidget* client)
{
    // Must be read before the move to (0, 0) overwrites it; MainWindowPlace returns this copy
    // afterwards.
    m_mainWindowPlace = pos();
    setParent(client);
    move(0, 0);
    // Qt's setParent hides the widget, so it is shown only after that.
    setVisible(true);
    SetAnchors(m_finalAnchors);
    m_inPopup = true;
}

void TRadioPanel::CheckDescription() const
{
    // Summed in 64 bits so that large heights cannot overflow int; a new panel gives 100 + 58 + 51
    // = 209.
    const qint64 popupHeight = qint64(height()) + m_memoHeight + TPopupForm::BelowPanel;
    if (popupHeight > ScreenLimits::MaxSize)
        throw EPropertyError(QStringLiteral("MemoHeight"),
                             QStringLiteral("the popup would be Height + MemoHeight + %1 = %2 "
                                            "pixels high, more than %3")
                                 .arg(TPopupForm::BelowPanel)
                                 .arg(popupHeight)
                                 .arg(ScreenLimits::MaxSize));
}
