#include "TTwoJumper.h"

#include "IntMath.h"
#include "PartControls.h"
#include "PartDrawing.h"
#include "PictureLimits.h"

#include <QKeyEvent>
#include <QPainter>

using namespace PartDrawing;

TTwoJumper::TTwoJumper(QWidget* parent)
    : TDrawnPart(parent, QStringLiteral("Jumper"))
{
    resize(30, 18);
    UpdateDescription();
    m_controls = new PartControls(this, PartControls::OnePerState, [this](int place, bool on) {
        if (on) SetFitted(place == 1);
    });
    connect(this, &TTwoJumper::Changed, this, [this] { m_controls->Show(m_fitted ? 1 : 0); });
}

void TTwoJumper::CheckDescription() const
{
    m_controls->Check(2);
}

void TTwoJumper::SetFitted(bool fitted)
{
    if (fitted == m_fitted) return;
    m_fitted = fitted;
    UpdateDescription();
    update();
    emit Changed();
}

void TTwoJumper::SetOrientation(TOrientationType orientation)
{
    if (orientation == m_orientation || orientation < otUp || orientation > otRight) return;
    // Two turns between the pairs before a paint cancel out, so the size is only
    // exchanged when the control really ends up in the other pair.
    if (Standing<TTwoJumper>(orientation) != Standing<TTwoJumper>(m_orientation))
        m_sizeSwapPending = !m_sizeSwapPending;
    m_orientation = orientation;
    update();
}

void TTwoJumper::Click()
{
    SetFitted(!m_fitted);
    OnClick()(this);
}

void TTwoJumper::MouseClick(const QMouseEvent*)
{
    Click();
}

void TTwoJumper::keyPressEvent(QKeyEvent* event)
{
    // A held key would flap the cap on and off.
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        if (!event->isAutoRepeat()) Click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString TTwoJumper::StateText() const
{
    return m_fitted ? tr("cap fitted") : tr("cap removed");
}

void TTwoJumper::DrawUpright(const QColor& background)
{
    // The upright drawing, W x H, in pixels of the control (the painter draws it in the
    // buffer's device pixels):
    //   a  = RoundEven((W - 2) / 3)              the pitch the pins are sized by
    //   r  = min(a div 3, RoundEven((H - 2) / 4)) the pins' radius
    //   x1 = W div 4, x2 = W - x1, cy = H div 2  the pins' centres, mirror images
    //   base: rounded rectangle (1, 1, W - 1, H - 1), corners H div 2
    //   pins: (xi - r, cy - r, xi + r, cy + r)
    //   cap:  (c, 0, W - c, H) with c = (x1 - r) div 2, halfway between the control's
    //         end and the pin's edge
    // At the default 30 x 18: a = 9, r = 3, pins (4, 6, 10, 12) and (20, 6, 26, 12),
    // cap (2, 0, 28, 18).
    const QSize upright = m_drawBuffer.deviceIndependentSize().toSize();
    const int wb = upright.width(), hb = upright.height();
    const int a = RoundEven((wb - 2) / 3.0);
    const int r = qMax(0, qMin(Div(a, 3), RoundEven((hb - 2) / 4.0)));
    const int x1 = Div(wb, 4), x2 = wb - x1, cy = Div(hb, 2);
    const int c = qMax(0, Div(x1 - r, 2));

    QPainter painter(&m_drawBuffer);
    painter.setRenderHint(QPainter::Antialiasing, false);
    Rectangle(painter, {0, 0, wb, hb}, background, background);

    const QColor base = ColorToQColor(m_baseColor);
    const QColor baseOutline = m_borderStyle == Vcl::bsSingle ? QColor(Qt::black) : base;
    RoundRect(painter, {1, 1, wb - 1, hb - 1}, Div(hb, 2), Div(hb, 2), baseOutline, base);

    if (m_fitted) Rectangle(painter, {c, 0, wb - c, hb}, Qt::black, ColorToQColor(m_jumperColor));

    const QColor pin = ColorToQColor(m_pinColor);
    FilledEllipse(painter, {x1 - r, cy - r, x1 + r, cy + r}, pin);
    FilledEllipse(painter, {x2 - r, cy - r, x2 + r, cy + r}, pin);
}

void TTwoJumper::paintEvent(QPaintEvent*)
{
    const QSize upright = Standing<TTwoJumper>(m_orientation) ? QSize(height(), width()) : size();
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
        if (m_drawBuffer.size() != device || m_drawBuffer.devicePixelRatio() != ratio) {
            m_drawBuffer = QImage(device, QImage::Format_RGB32);
            m_drawBuffer.setDevicePixelRatio(ratio);
        }
        DrawUpright(BackgroundOf(this));
        TurnInto(m_drawBuffer, TurnOf<TTwoJumper>(m_orientation), m_outBuffer);
        if (hasFocus()) DottedFocusFrame(m_outBuffer);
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
