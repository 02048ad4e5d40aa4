#include "TThreeJumper.h"

#include "Anchoring.h"
#include "IntMath.h"
#include "PartAccessible.h"
#include "PartControls.h"
#include "PartDrawing.h"
#include "PictureLimits.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace {

using PartDrawing::Box;
using PartDrawing::FilledEllipse;
using PartDrawing::Rectangle;
using PartDrawing::RoundRect;

bool Standing(TThreeJumper::TOrientationType orientation)
{
    return orientation == TThreeJumper::otLeft || orientation == TThreeJumper::otRight;
}

} // namespace

TThreeJumper::TThreeJumper(QWidget* parent)
    : QWidget(parent)
{
    resize(43, 18);
    // The drawing covers the whole control, background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAccessibleName(QStringLiteral("Jumper"));
    PartAccessible::Install();
    UpdateDescription();
    m_controls = new PartControls(this, PartControls::OnePerState, [this](int place, bool checked) {
        // A state the jumper refuses (jsOpen without AllowOpen) puts the buttons back.
        if (checked) SetJumperState(TJumperState(place));
        m_controls->Show(m_jumperState);
    });
}

QObjectList TThreeJumper::Controls() const
{
    return m_controls->List();
}

void TThreeJumper::SetControls(const QObjectList& controls)
{
    m_controls->SetList(controls);
    m_controls->Show(m_jumperState);
}

void TThreeJumper::CheckDescription() const
{
    m_controls->Check(3);
}

void TThreeJumper::SetJumperState(TJumperState state)
{
    if (state == m_jumperState || state < jsOpen || state > jsRight) return;
    if (state == jsOpen && !m_allowOpen) return;
    m_jumperState = state;
    UpdateDescription();
    update();
    m_controls->Show(m_jumperState);
}

void TThreeJumper::SetBaseColor(TColor color)
{
    if (color == m_baseColor) return;
    m_baseColor = color;
    update();
}

void TThreeJumper::SetPinColor(TColor color)
{
    if (color == m_pinColor) return;
    m_pinColor = color;
    update();
}

void TThreeJumper::SetJumperColor(TColor color)
{
    if (color == m_jumperColor) return;
    m_jumperColor = color;
    update();
}

void TThreeJumper::SetOrientation(TOrientationType orientation)
{
    if (orientation == m_orientation || orientation < otUp || orientation > otRight) return;
    // Two turns between the pairs before a paint cancel out, so the size is only
    // exchanged when the control really ends up in the other pair.
    if (Standing(orientation) != Standing(m_orientation)) m_sizeSwapPending = !m_sizeSwapPending;
    m_orientation = orientation;
    update();
}

void TThreeJumper::SetBorderStyle(Vcl::TBorderStyle style)
{
    if (style == m_borderStyle) return;
    m_borderStyle = style;
    update();
}

void TThreeJumper::SetAllowOpen(bool allow)
{
    if (allow == m_allowOpen) return;
    m_allowOpen = allow;
    if (!m_allowOpen && m_jumperState == jsOpen) SetJumperState(jsLeft);
    update();
}

Vcl::TAnchors TThreeJumper::Anchors() const
{
    return Anchoring::Anchors(this);
}

void TThreeJumper::SetAnchors(Vcl::TAnchors anchors)
{
    Anchoring::SetAnchors(this, anchors);
}

Vcl::TAlign TThreeJumper::Align() const
{
    return Anchoring::Align(this);
}

void TThreeJumper::SetAlign(Vcl::TAlign align)
{
    Anchoring::SetAlign(this, align);
}

void TThreeJumper::Click()
{
    switch (m_jumperState) {
    case jsOpen:
        SetJumperState(jsLeft);
        break;
    case jsLeft:
        SetJumperState(jsRight);
        break;
    case jsRight:
        SetJumperState(m_allowOpen ? jsOpen : jsLeft);
        break;
    }
    m_onClick(this);
}

void TThreeJumper::mousePressEvent(QMouseEvent* event)
{
    m_mouse.Press(this, event);
}

void TThreeJumper::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointer<TThreeJumper> self = this;
    if (m_mouse.ReleaseClicks(this, event)) Click();
    // The click's handler may have destroyed the control.
    if (self) m_mouse.Release(this, event);
}

// The second press of a double click is no press of its own: it starts no click.
void TThreeJumper::mouseDoubleClickEvent(QMouseEvent* event)
{
    m_mouse.DoubleClick(this, event);
}

void TThreeJumper::mouseMoveEvent(QMouseEvent* event)
{
    m_mouse.Move(this, event);
}

void TThreeJumper::UpdateDescription()
{
    switch (m_jumperState) {
    case jsOpen:
        setAccessibleDescription(tr("No jumper cap"));
        break;
    case jsLeft:
        setAccessibleDescription(tr("Jumper cap on the left pin pair"));
        break;
    case jsRight:
        setAccessibleDescription(tr("Jumper cap on the right pin pair"));
        break;
    }
}

QColor TThreeJumper::BackgroundColor() const
{
    const QWidget* parent = parentWidget();
    if (parent && qstrcmp(parent->metaObject()->className(), "TRadioPanel") == 0)
        return ColorToQColor(parent->property("Color").toUInt());
    return ColorToQColor(clBtnFace);
}

void TThreeJumper::DrawUpright(const QColor& background)
{
    // The geometry is worked out in pixels of the control; the painter draws it in the
    // buffer's device pixels.
    const QSize upright = m_drawBuffer.deviceIndependentSize().toSize();
    const int wb = upright.width(), hb = upright.height();
    const int a = RoundEven((wb - 2) / 4.5);
    const int p = a + 1;
    const int r = qMin(Div(a, 3), RoundEven((hb - 2) / 4.0));
    const int cx = Div(wb, 2), cy = Div(hb, 2);
    const int o = Div(cx - p + 2, 2);

    QPainter painter(&m_drawBuffer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Rectangle(painter, {0, 0, wb, hb}, background, background);

    const QColor base = ColorToQColor(m_baseColor);
    const QColor baseOutline = m_borderStyle == Vcl::bsSingle ? QColor(Qt::black) : base;
    RoundRect(painter, {1, 1, wb - 1, hb - 1}, Div(hb, 2), Div(hb, 2), baseOutline, base);

    const QColor cap = ColorToQColor(m_jumperColor);
    if (m_jumperState == jsLeft) Rectangle(painter, {0, 0, cx + o, hb}, Qt::black, cap);
    if (m_jumperState == jsRight) Rectangle(painter, {cx - o, 0, wb, hb}, Qt::black, cap);

    const QColor pin = ColorToQColor(m_pinColor);
    FilledEllipse(painter, {p - r, cy - r, p + r, cy + r}, pin);
    FilledEllipse(painter, {cx - r, cy - r, cx + r, cy + r}, pin);
    FilledEllipse(painter, {wb - p - r, cy - r, wb - p + r, cy + r}, pin);
}

void TThreeJumper::TurnIntoOutBuffer()
{
    const int wb = m_drawBuffer.width(), hb = m_drawBuffer.height();
    const QSize outSize = Standing(m_orientation) ? QSize(hb, wb) : QSize(wb, hb);
    if (m_outBuffer.size() != outSize) m_outBuffer = QImage(outSize, QImage::Format_RGB32);
    m_outBuffer.setDevicePixelRatio(m_drawBuffer.devicePixelRatio());
    for (int y = 0; y < hb; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_drawBuffer.constScanLine(y));
        for (int x = 0; x < wb; ++x) {
            QPoint to;
            switch (m_orientation) {
            case otUp:
                to = QPoint(x, y);
                break;
            case otDown:
                to = QPoint(wb - 1 - x, hb - 1 - y);
                break;
            case otLeft:
                to = QPoint(y, wb - 1 - x);
                break;
            case otRight:
                to = QPoint(hb - 1 - y, x);
                break;
            }
            reinterpret_cast<QRgb*>(m_outBuffer.scanLine(to.y()))[to.x()] = row[x];
        }
    }
}

void TThreeJumper::paintEvent(QPaintEvent*)
{
    const QSize upright = Standing(m_orientation) ? QSize(height(), width()) : size();
    if (upright.isEmpty()) return;
    // Drawn at the screen's pixel ratio, so that the drawing is as sharp as the screen.
    const qreal ratio = devicePixelRatioF();
    const QSize device = upright * ratio;
    // A drawing too large to keep shows only the background rather than exhausting
    // memory; no jumper comes near this size.
    const bool drawn = device.width() <= PictureLimits::MaxDrawingSide &&
                       device.height() <= PictureLimits::MaxDrawingSide;
    if (!drawn) {
        m_drawBuffer = QImage();
        m_outBuffer = QImage();
    } else {
        if (m_drawBuffer.size() != device) {
            m_drawBuffer = QImage(device, QImage::Format_RGB32);
            m_drawBuffer.setDevicePixelRatio(ratio);
        }
        DrawUpright(BackgroundColor());
        TurnIntoOutBuffer();
    }

    if (m_sizeSwapPending) {
        m_sizeSwapPending = false;
        // Before the first paint the size comes from a description that already fits.
        if (m_paintedOnce) resize(height(), width());
    }

    QPainter painter(this);
    if (drawn)
        painter.drawImage(0, 0, m_outBuffer);
    else
        painter.fillRect(rect(), BackgroundColor());
    m_paintedOnce = true;
}
