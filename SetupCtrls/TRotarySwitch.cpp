#include "TRotarySwitch.h"

#include "DescriptionError.h"
#include "PartControls.h"
#include "PartDrawing.h"
#include "PictureLimits.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QWheelEvent>
#include <QtMath>

TRotarySwitch::TRotarySwitch(QWidget* parent)
    : TDrawnPart(parent, QStringLiteral("Rotary switch"))
{
    resize(60, 60);
    UpdateDescription();
    m_controls = new PartControls(this, PartControls::OnePerState, [this](int place, bool on) {
        if (on) SetPosition(place);
    });
    connect(this, &TRotarySwitch::Changed, this, [this] { m_controls->Show(m_position); });
}

void TRotarySwitch::SetPositions(int positions)
{
    if (positions < MinPositions || positions > MaxPositions)
        throw EPropertyError(QStringLiteral("Positions"),
                             QStringLiteral("%1 is out of range %2..%3")
                                 .arg(positions)
                                 .arg(MinPositions)
                                 .arg(MaxPositions));
    if (positions == m_positions) return;
    m_positions = positions;
    update();
    if (m_position >= m_positions) {
        m_position = m_positions - 1;
        UpdateDescription();
        emit Changed();
    }
}

void TRotarySwitch::SetPosition(int position)
{
    if (position < 0 || position >= m_positions) {
        m_refusedPosition = position;
        return;
    }
    m_refusedPosition.reset();
    if (position == m_position) return;
    m_position = position;
    UpdateDescription();
    update();
    emit Changed();
}

void TRotarySwitch::SetLabels(const QStringList& labels)
{
    if (labels == m_labels) return;
    m_labels = labels;
    UpdateDescription();
    update();
}

QString TRotarySwitch::LabelAt(int position) const
{
    if (position < m_labels.size()) return m_labels.at(position);
    return QString::number(position, 16).toUpper();
}

void TRotarySwitch::CheckDescription() const
{
    m_controls->Check(m_positions);
    if (m_refusedPosition)
        throw EPropertyError(QStringLiteral("Position"), QStringLiteral("%1 is out of range 0..%2")
                                                             .arg(*m_refusedPosition)
                                                             .arg(m_positions - 1));
    if (!m_labels.isEmpty() && m_labels.size() != m_positions)
        throw EPropertyError(QStringLiteral("Labels"),
                             QStringLiteral("%1 labels given for %2 positions")
                                 .arg(m_labels.size())
                                 .arg(m_positions));
}

void TRotarySwitch::Step(int by)
{
    SetPosition(((m_position + by) % m_positions + m_positions) % m_positions);
    OnClick()(this);
}

void TRotarySwitch::StepForward()
{
    Step(1);
}

void TRotarySwitch::StepBack()
{
    Step(-1);
}

void TRotarySwitch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressShifted = event->modifiers() & Qt::ShiftModifier;
    if (event->button() == Qt::RightButton) m_rightPressed = true;
    TDrawnPart::mousePressEvent(event);
}

void TRotarySwitch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        const bool clicked = m_rightPressed && rect().contains(event->position().toPoint());
        m_rightPressed = false;
        if (clicked) StepBack();
        return;
    }
    TDrawnPart::mouseReleaseEvent(event);
}

void TRotarySwitch::MouseClick(const QMouseEvent*)
{
    if (m_leftPressShifted)
        StepBack();
    else
        StepForward();
}

void TRotarySwitch::wheelEvent(QWheelEvent* event)
{
    // A touchpad sends the notches of a wheel in small parts; a step is a whole notch.
    constexpr int notch = 120;
    m_wheelRest += event->angleDelta().y();
    const QPointer<TRotarySwitch> self = this;
    while (self && m_wheelRest >= notch) {
        m_wheelRest -= notch;
        StepForward();
    }
    while (self && m_wheelRest <= -notch) {
        m_wheelRest += notch;
        StepBack();
    }
    event->accept();
}

void TRotarySwitch::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Space:
        StepForward();
        break;
    case Qt::Key_Left:
    case Qt::Key_Down:
        StepBack();
        break;
    case Qt::Key_Home:
        if (m_position != 0) Step(-m_position);
        break;
    case Qt::Key_End:
        if (m_position != m_positions - 1) Step(m_positions - 1 - m_position);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

QString TRotarySwitch::StateText() const
{
    return tr("position %1").arg(LabelAt(m_position));
}

void TRotarySwitch::paintEvent(QPaintEvent*)
{
    // The drawing, in pixels of the control (W x H), with S = min(W, H) and the centre
    // at (W / 2, H / 2); all lengths are real numbers, drawn antialiased:
    //   labels: a ring S / 5 wide round the outside; each label is centred at radius
    //           S / 2 - S / 10, in the control's font at 4 / 5 of the ring's width
    //   body:   a disc of radius Rb = S / 2 - S / 5 in BodyColor, its outer pixel black
    //   dial:   a disc of radius Rd = 2 Rb / 3 in DialColor
    //   arrow:  along the direction of the position, a shaft of half-width
    //           h = max(1, Rb / 8) from -h (behind the centre) to Rb - 2 - 2h, then a
    //           tip 2h long and 4h wide at its base, ending at Rb - 2
    // Position i of N lies at i * 360 / N degrees clockwise from the top.
    // At the default 60 x 60: Rb = 18, Rd = 12, h = 2.25, shaft to 11.5, tip to 16.
    const QSize area = size();
    if (area.isEmpty()) return;
    const QColor background = PartDrawing::BackgroundOf(this);
    // Drawn into the screen's device pixels, so that the drawing is as sharp as the
    // screen; a surface past the bound shows only the background.
    const qreal ratio = devicePixelRatioF();
    const QSize device = area * ratio;
    QImage image;
    if (device.width() <= PictureLimits::MaxDrawingSide &&
        device.height() <= PictureLimits::MaxDrawingSide) {
        image = QImage(device, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(background);

        const qreal s = qMin(area.width(), area.height());
        const QPointF centre(area.width() / 2.0, area.height() / 2.0);
        const qreal band = s / 5, rb = s / 2 - band, rd = rb * 2 / 3;
        const qreal h = qMax<qreal>(1, rb / 8), tipEnd = rb - 2, shaftEnd = tipEnd - 2 * h;
        auto along = [&](int position, qreal radius, qreal across) {
            const qreal angle = 2 * M_PI * position / m_positions;
            const QPointF dir(qSin(angle), -qCos(angle)), normal(-dir.y(), dir.x());
            return centre + dir * radius + normal * across;
        };

        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        auto disc = [&](qreal radius, const QColor& color) {
            if (radius <= 0) return;
            painter.setBrush(color);
            painter.drawEllipse(centre, radius, radius);
        };

        QFont labelFont = font();
        labelFont.setPixelSize(qMax(1, qRound(band * 4 / 5)));
        painter.setFont(labelFont);
        painter.setPen(ColorToQColor(m_labelColor));
        for (int i = 0; i < m_positions; ++i) {
            const QPointF at = along(i, s / 2 - band / 2, 0);
            painter.drawText(QRectF(at.x() - band, at.y() - band / 2, 2 * band, band),
                             Qt::AlignCenter, LabelAt(i));
        }
        painter.setPen(Qt::NoPen);

        disc(rb, Qt::black);
        disc(rb - 1, ColorToQColor(m_bodyColor));
        disc(rd, ColorToQColor(m_dialColor));
        if (shaftEnd > -h) {
            QPainterPath arrow;
            arrow.moveTo(along(m_position, -h, -h));
            arrow.lineTo(along(m_position, shaftEnd, -h));
            arrow.lineTo(along(m_position, shaftEnd, -2 * h));
            arrow.lineTo(along(m_position, tipEnd, 0));
            arrow.lineTo(along(m_position, shaftEnd, 2 * h));
            arrow.lineTo(along(m_position, shaftEnd, h));
            arrow.lineTo(along(m_position, -h, h));
            arrow.closeSubpath();
            painter.fillPath(arrow, ColorToQColor(m_arrowColor));
        }
        painter.end();
        if (hasFocus()) PartDrawing::DottedFocusFrame(image);
    }

    QPainter painter(this);
    if (image.isNull())
        painter.fillRect(rect(), background);
    else
        painter.drawImage(0, 0, image);
}
