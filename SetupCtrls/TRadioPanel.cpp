/*
 * Holds a panel that starts hidden and moves once into a popup's client widget.
 */
#include "TRadioPanel.h"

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
    // Saved before move(0, 0) overwrites it; MainWindowPlace returns this copy afterwards.
    m_mainWindowPlace = pos();
    setParent(client);
    move(0, 0);
    setVisible(true);
    SetAnchors(m_finalAnchors);
    m_inPopup = true;
}
