#include "TDipSwitch.h"

#include "DescriptionError.h"
#include "IntMath.h"
#include "PartControls.h"
#include "PartDrawing.h"
#include "PictureLimits.h"
#include "TEdit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRegularExpression>
#include <limits>
#include <utility>

using namespace PartDrawing;

namespace {

// The upright (otUp) drawing of a block w x h pixels with n levers, in pixels of the
// control; the painter draws it in the buffer's device pixels.
//
//   body     {0, 0, w, h}: a 1-pixel outline (black with bsSingle), filled with BodyColor
//   t        = h div 4: the legend band {1, 1, w - 1, t} above the levers and the
//              number band {1, h - t, w - 1, h - 1} below them
//   pitch    p = (w - 4) div n; the levers' cells start at x0 = 2 + (w - 4 - n*p) div 2,
//              cell i = {x0 + i*p, 1, x0 + (i+1)*p, h - 1}, clicks anywhere in it
//   slot i   {x0 + i*p + g, t, x0 + (i+1)*p - g, h - t} in the slot colour, g = max(1, p div 5)
//   knob     the slot shrunk by 1 and cut at half = (h - 2t) div 2 below the slot's top:
//              ON  {sl + 1, t + 1, sr - 1, t + half}
//              OFF {sl + 1, h - t - half, sr - 1, h - t - 1}
//   focus    every pixel with an even x + y on the ring of {sl - 1, t - 1, sr + 1, h - t + 1}
//   legend   "ON" from x0 + g in the legend band, then an arrow pointing up; the numbers
//            1..n centred in their cells in the number band; text t - 2 pixels high
struct Geometry {
    int w, h, n, t, p, x0, g, half;

    Geometry(QSize upright, int switches)
        : w(upright.width())
        , h(upright.height())
        , n(switches)
        , t(Div(h, 4))
        , p(qMax(0, Div(w - 4, switches)))
        , x0(2 + Div(w - 4 - switches * p, 2))
        , g(qMax(1, Div(p, 5)))
        , half(Div(h - 2 * t, 2))
    {
    }
    Box Cell(int i) const { return {x0 + i * p, 1, x0 + (i + 1) * p, h - 1}; }
    Box Slot(int i) const { return {x0 + i * p + g, t, x0 + (i + 1) * p - g, h - t}; }
    Box Knob(int i, bool on) const
    {
        const Box s = Slot(i);
        return on ? Box{s.left + 1, t + 1, s.right - 1, t + half}
                  : Box{s.left + 1, h - t - half, s.right - 1, h - t - 1};
    }
    // The lever whose cell holds the upright point, or -1.
    int LeverAt(int x, int y) const
    {
        if (p <= 0 || y < 1 || y >= h - 1 || x < x0 || x >= x0 + n * p) return -1;
        return Div(x - x0, p);
    }
};

const QColor SlotColor(48, 48, 48);

int Mask(int switches)
{
    return int((1u << switches) - 1);
}

int ClampToInt(qint64 n)
{
    return int(qBound(qint64(std::numeric_limits<int>::min()), n,
                      qint64(std::numeric_limits<int>::max())));
}

} // namespace

TDipSwitch::TDipSwitch(QWidget* parent)
    : TDrawnPart(parent, QStringLiteral("DIP switch"))
{
    resize(100, 48);
    UpdateDescription();
    m_controls = new PartControls(this, PartControls::OnePerSwitch, [this](int place, bool on) {
        SetValue(on ? m_value | 1 << place : m_value & ~(1 << place));
    });
    connect(this, &TDipSwitch::Changed, this, &TDipSwitch::ShowInLinks);
}

void TDipSwitch::SetValueEdit(TEdit* edit)
{
    if (edit == m_valueEdit) return;
    if (m_valueEdit) disconnect(m_valueEdit, nullptr, this, nullptr);
    m_valueEdit = edit;
    if (edit) {
        connect(edit, &QLineEdit::textEdited, this, [this] { TakeTyped(false); });
        connect(edit, &QLineEdit::editingFinished, this, [this] { TakeTyped(true); });
        edit->setText(EncodedText());
    }
    UpdateDescription();
    update();
}

void TDipSwitch::CheckDescription() const
{
    m_controls->Check(m_switches);
}

void TDipSwitch::ShowInLinks()
{
    m_controls->Show(m_value);
    SetRefusal(QString());
    // The user's own digits stay while they give the levers' number.
    if (m_valueEdit && !m_taking) m_valueEdit->setText(EncodedText());
}

void TDipSwitch::TakeTyped(bool finished)
{
    if (!m_valueEdit) return;
    const QString typed = m_valueEdit->text().trimmed();
    const std::optional<int> number = ParseNumber(typed);
    m_taking = true;
    const bool taken = number && (*number == Encoded() || SetEncoded(*number));
    m_taking = false;
    if (taken) {
        SetRefusal(QString());
    } else if (finished) {
        // Half typed, a number may not be one yet; once the user is done it is told.
        SetRefusal(typed.isEmpty() ? QString()
                   : number        ? tr("%1: no setting of the switches makes it").arg(typed)
                                   : tr("'%1' is not a number").arg(typed));
        if (typed.isEmpty()) m_valueEdit->setText(EncodedText());
    }
}

void TDipSwitch::SetRefusal(const QString& refusal)
{
    if (refusal == m_refusal) return;
    m_refusal = refusal;
    if (m_valueEdit) m_valueEdit->setAccessibleDescription(refusal);
    UpdateDescription();
    update();
}

void TDipSwitch::SetSwitches(int switches)
{
    if (switches < 1 || switches > MaxSwitches)
        throw EPropertyError(QStringLiteral("Switches"),
                             QStringLiteral("%1 is out of range 1..16").arg(switches));
    if (switches == m_switches) return;
    m_switches = switches;
    m_focused = qMin(m_focused, m_switches - 1);
    const int masked = m_value & Mask(m_switches);
    const bool changed = masked != m_value;
    m_value = masked;
    UpdateDescription();
    update();
    if (changed) emit Changed();
}

void TDipSwitch::SetValue(int value)
{
    value &= Mask(m_switches);
    if (value == m_value) return;
    m_value = value;
    UpdateDescription();
    update();
    emit Changed();
}

void TDipSwitch::SetOrientation(TOrientationType orientation)
{
    if (orientation == m_orientation || orientation < otUp || orientation > otRight) return;
    // Two turns between the pairs before a paint cancel out, so the size is only
    // exchanged when the control really ends up in the other pair.
    if (Standing<TDipSwitch>(orientation) != Standing<TDipSwitch>(m_orientation))
        m_sizeSwapPending = !m_sizeSwapPending;
    m_orientation = orientation;
    update();
}

void TDipSwitch::SetCaption(const QString& caption)
{
    if (caption == m_caption) return;
    m_caption = caption;
    UpdateDescription();
    update();
}

void TDipSwitch::SetBase(int base)
{
    if (base == m_base) return;
    m_base = base;
    UpdateDescription();
    if (!m_caption.isEmpty()) update();
}

void TDipSwitch::SetStep(int step)
{
    if (step == m_step) return;
    m_step = step;
    UpdateDescription();
    if (!m_caption.isEmpty()) update();
}

void TDipSwitch::SetHexadecimal(bool hexadecimal)
{
    if (hexadecimal == m_hexadecimal) return;
    m_hexadecimal = hexadecimal;
    UpdateDescription();
    if (!m_caption.isEmpty()) update();
}

void TDipSwitch::SetOnIsZero(bool onIsZero)
{
    if (onIsZero == m_onIsZero) return;
    m_onIsZero = onIsZero;
    UpdateDescription();
    if (!m_caption.isEmpty()) update();
}

int TDipSwitch::Bits() const
{
    return m_onIsZero ? ~m_value & Mask(m_switches) : m_value;
}

int TDipSwitch::Encoded() const
{
    return ClampToInt(qint64(m_base) + qint64(m_step) * Bits());
}

bool TDipSwitch::SetEncoded(int number)
{
    const qint64 offset = qint64(number) - m_base;
    if (m_step == 0) return offset == 0;
    if (offset % m_step != 0) return false;
    const qint64 k = offset / m_step;
    if (k < 0 || k > Mask(m_switches)) return false;
    SetValue(m_onIsZero ? ~int(k) & Mask(m_switches) : int(k));
    return true;
}

QString TDipSwitch::EncodedText() const
{
    const qint64 n = qint64(m_base) + qint64(m_step) * Bits();
    if (!m_hexadecimal) return QString::number(n);
    const QString digits = QString::number(qAbs(n), 16).toUpper();
    return (n < 0 ? QStringLiteral("-0x") : QStringLiteral("0x")) + digits;
}

QString TDipSwitch::ReadoutText() const
{
    if (!m_refusal.isEmpty()) return m_refusal;
    if (m_caption.isEmpty()) return QString();
    return m_caption + QLatin1Char(' ') + EncodedText();
}

std::optional<int> TDipSwitch::ParseNumber(const QString& text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*(-?)(?:0[xX]([0-9A-Fa-f]+)|([0-9]+))\\s*$"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const bool hex = match.capturedLength(2) > 0;
    const QString digits = hex ? match.captured(2) : match.captured(3);
    // More digits than any int has would overflow the conversion below.
    if (digits.size() > 12) return std::nullopt;
    bool ok = false;
    qint64 n = digits.toLongLong(&ok, hex ? 16 : 10);
    if (!ok) return std::nullopt;
    if (!match.captured(1).isEmpty()) n = -n;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(n);
}

void TDipSwitch::Click(int index)
{
    if (index < 0 || index >= m_switches) return;
    SetValue(m_value ^ (1 << index));
    OnClick()(this);
}

int TDipSwitch::ReadoutHeight() const
{
    return m_caption.isEmpty() && !m_valueEdit ? 0 : qMin(height(), fontMetrics().height());
}

// The block's area on the screen: the control above the readout line.
QSize TDipSwitch::BlockSize() const
{
    return QSize(width(), height() - ReadoutHeight());
}

int TDipSwitch::SwitchAt(const QPoint& point) const
{
    const QSize block = BlockSize();
    if (!QRect(QPoint(0, 0), block).contains(point)) return -1;
    const QSize upright = Standing<TDipSwitch>(m_orientation) ? block.transposed() : block;
    const int wb = upright.width(), hb = upright.height();
    const int x = point.x(), y = point.y();
    QPoint at;
    switch (m_orientation) {
    case otUp:
        at = QPoint(x, y);
        break;
    case otDown:
        at = QPoint(wb - 1 - x, hb - 1 - y);
        break;
    case otLeft:
        at = QPoint(wb - 1 - y, x);
        break;
    case otRight:
        at = QPoint(y, hb - 1 - x);
        break;
    }
    return Geometry(upright, m_switches).LeverAt(at.x(), at.y());
}

void TDipSwitch::SetFocusedSwitch(int index)
{
    index = qBound(0, index, m_switches - 1);
    if (index == m_focused) return;
    m_focused = index;
    UpdateDescription();
    if (hasFocus()) update();
}

void TDipSwitch::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton ? SwitchAt(event->position().toPoint()) : -1;
    if (m_pressed >= 0) SetFocusedSwitch(m_pressed);
    TDrawnPart::mousePressEvent(event);
}

void TDipSwitch::MouseClick(const QMouseEvent* release)
{
    // Only a press and a release on the same lever flip it.
    const int pressed = std::exchange(m_pressed, -1);
    if (pressed >= 0 && SwitchAt(release->position().toPoint()) == pressed) Click(pressed);
}

void TDipSwitch::keyPressEvent(QKeyEvent* event)
{
    // The key that goes towards the next lever on the screen, and the one back.
    int next = Qt::Key_Right, previous = Qt::Key_Left;
    switch (m_orientation) {
    case otUp:
        break;
    case otDown:
        next = Qt::Key_Left, previous = Qt::Key_Right;
        break;
    case otLeft:
        next = Qt::Key_Up, previous = Qt::Key_Down;
        break;
    case otRight:
        next = Qt::Key_Down, previous = Qt::Key_Up;
        break;
    }
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
    } else if (event->key() == next) {
        SetFocusedSwitch(m_focused + 1);
    } else if (event->key() == previous) {
        SetFocusedSwitch(m_focused - 1);
    } else if (event->key() == Qt::Key_Space) {
        if (!event->isAutoRepeat()) Click(m_focused);
    } else {
        QWidget::keyPressEvent(event);
    }
}

QString TDipSwitch::StateText() const
{
    // The lever is named after its block: a reader that says only the new value as the
    // user goes along the levers still tells which block they are on.
    const QString lever =
        IsOn(m_focused)
            //: %1 is the block's name, %2 the number of its focused lever.
            ? tr("%1 %2, on").arg(accessibleName(), QString::number(m_focused + 1))
            //: %1 is the block's name, %2 the number of its focused lever.
            : tr("%1 %2, off").arg(accessibleName(), QString::number(m_focused + 1));
    const QString readout = ReadoutText();
    return readout.isEmpty() ? lever : tr("%1, %2").arg(readout, lever);
}

void TDipSwitch::DrawUpright(bool focusFrame)
{
    const Geometry g(m_drawBuffer.deviceIndependentSize().toSize(), m_switches);
    QPainter painter(&m_drawBuffer);
    painter.setRenderHint(QPainter::Antialiasing, false);

    const QColor body = ColorToQColor(m_bodyColor);
    const QColor outline = m_borderStyle == Vcl::bsSingle ? QColor(Qt::black) : body;
    Rectangle(painter, {0, 0, g.w, g.h}, outline, body);

    const QColor lever = ColorToQColor(m_leverColor);
    const QColor legend = ColorToQColor(m_legendColor);
    for (int i = 0; i < g.n; ++i) {
        const Box slot = g.Slot(i);
        if (slot.Empty()) continue;
        painter.fillRect(slot.Rect(), SlotColor);
        const Box knob = g.Knob(i, IsOn(i));
        if (!knob.Empty()) painter.fillRect(knob.Rect(), lever);
    }
    if (focusFrame) {
        const Box s = g.Slot(m_focused);
        const Box ring{s.left - 1, g.t - 1, s.right + 1, g.h - g.t + 1};
        auto dot = [&](int x, int y) {
            if ((x + y) % 2 == 0) painter.fillRect(x, y, 1, 1, legend);
        };
        for (int x = ring.left; x < ring.right; ++x) {
            dot(x, ring.top);
            dot(x, ring.bottom - 1);
        }
        for (int y = ring.top + 1; y < ring.bottom - 1; ++y) {
            dot(ring.left, y);
            dot(ring.right - 1, y);
        }
    }

    const int textHeight = g.t - 2;
    if (textHeight < 1 || g.p <= 0) return;
    // Text is smoothed: at a few pixels high it would not be legible otherwise.
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QFont small = font();
    small.setPixelSize(textHeight);
    painter.setFont(small);
    painter.setPen(legend);
    const QString on = QStringLiteral("ON");
    const int onLeft = g.x0 + g.g;
    const int onWidth = QFontMetrics(small).horizontalAdvance(on);
    painter.drawText(QRect(onLeft, 1, onWidth + 1, g.t - 1), Qt::AlignLeft | Qt::AlignVCenter, on);
    // The arrow: a stem and a head pointing up, as high as the legend band allows.
    const int ax = onLeft + onWidth + 3, top = 2, bottom = g.t - 1;
    if (bottom - top >= 3 && ax + 2 < g.w - 1) {
        painter.fillRect(ax, top + 2, 1, bottom - top - 2, legend);
        painter.fillRect(ax - 1, top + 1, 3, 1, legend);
        painter.fillRect(ax, top, 1, 1, legend);
        if (bottom - top >= 5) painter.fillRect(ax - 2, top + 2, 5, 1, legend);
    }
    for (int i = 0; i < g.n; ++i) {
        const Box cell = g.Cell(i);
        painter.drawText(QRect(cell.left, g.h - g.t, g.p, g.t - 1), Qt::AlignCenter,
                         QString::number(i + 1));
    }
}

void TDipSwitch::DrawReadout(const QColor& background)
{
    const int line = ReadoutHeight();
    if (line <= 0) return;
    QPainter painter(&m_outBuffer);
    const QRect area(0, height() - line, width(), line);
    painter.fillRect(area, background);
    painter.setFont(font());
    painter.setPen(ColorToQColor(clWindowText));
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, ReadoutText());
}

void TDipSwitch::paintEvent(QPaintEvent*)
{
    if (m_sizeSwapPending) {
        m_sizeSwapPending = false;
        // Before the first paint the size comes from a description that already fits.
        if (m_paintedOnce) {
            const QSize block = BlockSize();
            resize(block.height(), block.width() + ReadoutHeight());
        }
    }
    m_paintedOnce = true;
    const QColor background = BackgroundOf(this);
    QPainter painter(this);
    // Drawn at the screen's pixel ratio, so that the drawing is as sharp as the screen.
    const qreal ratio = devicePixelRatioF();
    const QSize device = size() * ratio;
    // A drawing too large to keep shows only the background rather than exhausting
    // memory; no switch block comes near this size.
    if (size().isEmpty() || device.width() > PictureLimits::MaxDrawingSide ||
        device.height() > PictureLimits::MaxDrawingSide) {
        m_drawBuffer = QImage();
        m_outBuffer = QImage();
        painter.fillRect(rect(), background);
        return;
    }
    if (m_outBuffer.size() != device) {
        m_outBuffer = QImage(device, QImage::Format_RGB32);
        m_outBuffer.setDevicePixelRatio(ratio);
    }
    const QSize block = BlockSize();
    if (!block.isEmpty()) {
        const QSize upright =
            (Standing<TDipSwitch>(m_orientation) ? block.transposed() : block) * ratio;
        if (m_drawBuffer.size() != upright) {
            m_drawBuffer = QImage(upright, QImage::Format_RGB32);
            m_drawBuffer.setDevicePixelRatio(ratio);
        }
        DrawUpright(hasFocus());
        // At a fractional pixel ratio the block may round a device pixel past the control.
        TurnOnto(m_drawBuffer, TurnOf<TDipSwitch>(m_orientation), m_outBuffer);
    }
    DrawReadout(background);
    painter.drawImage(0, 0, m_outBuffer);
}
