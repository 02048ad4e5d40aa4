/*
 * Paints the panel and routes its input. Each paint goes through PaintBackground and then the
 * virtual Paint, so a subclass draws on top of the finished bevels. Setters for colour, bevels and
 * border store a changed value and schedule a repaint; an equal value costs nothing. Anchors and
 * alignment are kept by Anchoring, and mouse events are passed to m_mouse together with the panel.
 */
#include "TCustomPanel.h"

#include "Anchoring.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>

TCustomPanel::TCustomPanel(QWidget* parent)
    : QWidget(parent)
{
    resize(185, 41);
    // PaintBackground fills the whole rectangle, so Qt need not erase it first.
    SetOpaque(true);
}

void TCustomPanel::SetColor(TColor color)
{
    if (color == m_color) return;
    m_color = color;
    update();
}

void TCustomPanel::SetBevelOuter(Vcl::TBevelCut bevel)
{
    if (bevel == m_bevelOuter) return;
    m_bevelOuter = bevel;
    update();
}

void TCustomPanel::SetBevelInner(Vcl::TBevelCut bevel)
{
    if (bevel == m_bevelInner) return;
    m_bevelInner = bevel;
    update();
}

void TCustomPanel::SetBevelWidth(int width)
{
    if (width == m_bevelWidth) return;
    m_bevelWidth = width;
    update();
}

void TCustomPanel::SetBorderWidth(int width)
{
    if (width == m_borderWidth) return;
    m_borderWidth = width;
    update();
}

void TCustomPanel::SetBorderStyle(Vcl::TBorderStyle style)
{
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    update();
}

Vcl::TAnchors TCustomPanel::Anchors() const
{
    return Anchoring::Anchors(this);
}

void TCustomPanel::SetAnchors(Vcl::TAnchors anchors)
{
    Anchoring::SetAnchors(this, anchors);
}

Vcl::TAlign TCustomPanel::Align() const
{
    return Anchoring::Align(this);
}

void TCustomPanel::SetAlign(Vcl::TAlign align)
{
    Anchoring::SetAlign(this, align);
}

void TCustomPanel::SetPopupMenu(TPopupMenu* menu)
{
    m_popupMenu = menu;
}

void TCustomPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintBackground(painter);
    Paint(painter);
}

void TCustomPanel::PaintBackground(QPainter& painter)
{
    painter.fillRect(rect(), ColorToQColor(m_color));
    QRect r = rect();
    // Captures r by reference: each ring drawn shrinks r by a pixel on every side, and what
    // follows starts inside it. A 185 x 41 panel with an outer bevel of width 1 leaves 183 x 39.
    auto bevel = [&](Vcl::TBevelCut cut) {
        if (cut == Vcl::bvNone) return;
        const QColor light = palette().color(QPalette::Light);
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor topLeft = cut == Vcl::bvLowered ? shadow : light;
        const QColor bottomRight = cut == Vcl::bvLowered ? light : shadow;
        // A bevel wider than half the panel has filled it already.
        for (int i = 0; i < m_bevelWidth && r.isValid(); ++i) {
            // bvSpace draws nothing but still takes up its width.
            if (cut != Vcl::bvSpace) {
                painter.setPen(topLeft);
                painter.drawLine(r.topLeft(), r.topRight());
                painter.drawLine(r.topLeft(), r.bottomLeft());
                painter.setPen(bottomRight);
                painter.drawLine(r.bottomLeft(), r.bottomRight());
                painter.drawLine(r.topRight(), r.bottomRight());
            }
            r.adjust(1, 1, -1, -1);
        }
    };
    if (m_borderStyle == Vcl::bsSingle) {
        painter.setPen(palette().color(QPalette::WindowText));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the -1
        // to keep the right and bottom edges inside the panel.
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    bevel(m_bevelOuter);
    // A border too wide for the panel makes r invalid, and the inner bevel then draws nothing.
    r.adjust(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    bevel(m_bevelInner);
}

void TCustomPanel::Paint(QPainter&) {}

// The panel takes its mouse events itself: a press on its background is the panel's,
// not its parent's.
void TCustomPanel::mousePressEvent(QMouseEvent* event)
{
    m_mouse.Press(this, event);
}

void TCustomPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_mouse.DoubleClick(this, event);
}

void TCustomPanel::mouseMoveEvent(QMouseEvent* event)
{
    m_mouse.Move(this, event);
}

void TCustomPanel::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken before any handler runs, since m_mouse is a member and dies with the panel. OnClick
    // comes before m_mouse.Release.
    const QPointer<TCustomPanel> self = this;
    if (m_mouse.ReleaseClicks(this, event)) m_mouse.OnClick(this);
    // The click's handler may have destroyed the panel.
    if (self) m_mouse.Release(this, event);
}

void TCustomPanel::contextMenuEvent(QContextMenuEvent* event)
{
    // Also true once the menu has been destroyed. Ignoring the event lets Qt offer it to the
    // parent widget.
    if (!m_popupMenu) {
        event->ignore();
        return;
    }
    m_popupMenu->Popup(event->globalPos());
}
