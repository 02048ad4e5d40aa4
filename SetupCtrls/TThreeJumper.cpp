#include "TThreeJumper.h"

#include "IntMath.h"
#include "PartControls.h"
#include "PartDrawing.h"
#include "PictureLimits.h"

#include <QPainter>

using namespace PartDrawing;

TThreeJumper::TThreeJumper(QWidget* parent)
    : TDrawnPart(parent, QStringLiteral("Jumper"))
{
    resize(43, 18);
    // As the shipped board's power jumper always was: worked by the mouse alone, and a
    // double click moves its cap once.
    setFocusPolicy(Qt::NoFocus);
    m_secondPressClicks = false;
    UpdateDescription();
    m_controls = new PartControls(this, PartControls::OnePerState, [this](int place, bool checked) {
        // A state the jumper refuses (jsOpen without AllowOpen) puts the buttons back.
        if (checked) SetJumperState(TJumperState(place));
        m_controls->Show(m_jumperState);
    });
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

void TThreeJumper::SetOrientation(TOrientationType orientation)
{
    if (orientation == m_orientation || orientation < otUp || orientation > otRight) return;
    // Two turns between the pairs before a paint cancel out, so the size is only
    // exchanged when the control really ends up in the other pair.
    if (Standing<TThreeJumper>(orientation) != Standing<TThreeJumper>(m_orientation))
        m_sizeSwapPending = !m_sizeSwapPending;
    m_orientation = orientation;
    update();
}

void TThreeJumper::SetAllowOpen(bool allow)
{
    if (allow == m_allowOpen) return;
    m_allowOpen = allow;
    if (!m_allowOpen && m_jumperState == jsOpen) SetJumperState(jsLeft);
    update();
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
    OnClick()(this);
}

void TThreeJumper::MouseClick(const QMouseEvent*)
{
    Click();
}

void TThreeJumper::mouseMoveEvent(QMouseEvent* event)
{
    m_mouse.Move(this, event);
}

QString TThreeJumper::StateText() const
{
    switch (m_jumperState) {
    case jsOpen:
        break;
    case jsLeft:
        return tr("Jumper cap on the left pin pair");
    case jsRight:
        return tr("Jumper cap on the right pin pair");
    }
    return tr("No jumper cap");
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

void TThreeJumper::paintEvent(QPaintEvent*)
{
    const QSize upright = Standing<TThreeJumper>(m_orientation) ? QSize(height(), width()) : size();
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
        DrawUpright(BackgroundOf(this));
        TurnInto(m_drawBuffer, TurnOf<TThreeJumper>(m_orientation), m_outBuffer);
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
        painter.fillRect(rect(), BackgroundOf(this));
    m_paintedOnce = true;
}
