#include "TBoardImage.h"

#include "TForm.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

TBoardImage::TBoardImage(QWidget* parent)
    : TCustomPanel(parent)
{
    m_picture = new TPicture(this);
    // Every paint covers the whole panel, with the picture or the panel's colour, so what
    // lies beneath it need not be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_picture, &TPicture::Changed, this, [this] { PictureUpdated(); });
    resize(105, 105);
    // A panel without a parent has nothing to size itself against yet.
    m_autoSize = true;
}

TBoardImage::~TBoardImage() = default;

TBoardHighlight* TBoardImage::First() const
{
    // The guarded pointer turns null when the circle is destroyed, and the cast passes null
    // through.
    return qobject_cast<TBoardHighlight*>(m_first.data());
}

void TBoardImage::SetFirst(TBoardHighlight* first)
{
    m_first = first;
}

void TBoardImage::SetScale(bool scale)
{
    if (scale == m_scale) return;
    m_scale = scale;
    PictureUpdated();
}

void TBoardImage::SetCenter(bool center)
{
    if (center == m_center) return;
    m_center = center;
    PictureUpdated();
}

void TBoardImage::SetStretch(bool stretch)
{
    if (stretch == m_stretch) return;
    m_stretch = stretch;
    PictureUpdated();
}

void TBoardImage::SetTransparent(bool transparent)
{
    if (transparent == m_transparent) return;
    m_transparent = transparent;
    PictureUpdated();
}

void TBoardImage::SetPicture(TPicture* picture)
{
    m_picture->Assign(picture);
}

void TBoardImage::SetAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (!autoSize) return;
    // Starting from the current size keeps whichever dimension CanAutoSize leaves untouched.
    int w = width(), h = height();
    if (CanAutoSize(w, h) && (w != width() || h != height())) resize(w, h);
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) const
{
    // A dimension governed by the alignment is left alone: alLeft takes only the picture's width,
    // alTop only its height.
    const Vcl::TAlign align = Align();
    if (align == Vcl::alNone || align == Vcl::alLeft || align == Vcl::alRight)
        newWidth = m_picture->Width();
    if (align == Vcl::alNone || align == Vcl::alTop || align == Vcl::alBottom)
        newHeight = m_picture->Height();
    return true;
}

QRect TBoardImage::DrawingRect() const
{
    const int pw = m_picture->Width(), ph = m_picture->Height();
    if (m_stretch) return rect();
    if (m_center) {
        // A picture larger than the panel gets a negative offset: 500 x 200 in a 400 x 300 panel
        // is drawn from (-50, 50), cropped equally left and right.
        const int left = (width() - pw) / 2, top = (height() - ph) / 2;
        return {left, top, pw, ph};
    }
    return {0, 0, pw, ph};
}

void TBoardImage::PictureUpdated()
{
    const int pw = m_picture->Width(), ph = m_picture->Height();
    if (pw > 0 && ph > 0) m_aspectRatio = double(ph) / double(pw);
    // Resizing comes before the opacity test below, which compares the picture with the panel's
    // new size.
    if (m_autoSize && pw > 0 && ph > 0) setGeometry(x(), y(), pw, ph);
    if (m_picture->HasGraphic()) {
        if (!m_picture->IsMetafileOrIcon()) m_picture->SetTransparent(m_transparent);
        // The panel may claim to be opaque only when the picture covers all of it.
        SetOpaque(!m_picture->Transparent() && (m_stretch || (pw >= width() && ph >= height())));
    } else {
        SetOpaque(false);
    }
    // A change signalled while the picture is being drawn must not request another paint, or
    // painting could repeat without end.
    if (!m_painting) update();
    InvalidateCircleLooks();
}

// The circles' looks are copies of what is drawn under them.
void TBoardImage::InvalidateCircleLooks()
{
    for (auto* circle : findChildren<TBoardHighlight*>(Qt::FindDirectChildrenOnly))
        circle->InvalidateLooks();
}

void TBoardImage::resizeEvent(QResizeEvent* event)
{
    TCustomPanel::resizeEvent(event);
    // A size set from outside while the panel is not scaled is the size it is meant to have.
    if (!m_fitting && m_fitScale == 1.0) m_designSize = size();
    if (m_stretch || m_center) InvalidateCircleLooks();
}

void TBoardImage::childEvent(QChildEvent* event)
{
    if (event->removed()) m_designGeometry.remove(event->child());
    TCustomPanel::childEvent(event);
}

QSize TBoardImage::DesignSize() const
{
    return m_designSize.isValid() ? m_designSize : size();
}

QRect TBoardImage::ScaledRect(const QRect& r, double scale)
{
    const int left = int(std::lround(r.left() * scale)), top = int(std::lround(r.top() * scale));
    const int right = int(std::lround((r.left() + r.width()) * scale));
    const int bottom = int(std::lround((r.top() + r.height()) * scale));
    return QRect(left, top, std::max(1, right - left), std::max(1, bottom - top));
}

double TBoardImage::FitScaleIn(QSize client, QSize outer) const
{
    const QSize design = DesignSize();
    if (!m_stretch || design.isEmpty()) return 1.0;
    // Centred by the parent's outer size, the panel fits in the client area when it fits in
    // twice the client less the outer size.
    QSize room = client;
    if (m_centerOnForm && outer.isValid()) room = room * 2 - outer;
    if (room.width() < 1 || room.height() < 1) return m_fitScale;
    return std::min(
        {1.0, double(room.width()) / design.width(), double(room.height()) / design.height()});
}

void TBoardImage::FitToParent()
{
    QWidget* parent = parentWidget();
    if (!m_stretch || !parent || !m_designSize.isValid() || m_designSize.isEmpty()) return;
    const double scale =
        FitScaleIn(parent->size(), m_centerOnForm ? ParentOuterSize(this) : QSize());
    if (scale == m_fitScale) return;
    const auto scaled = &TBoardImage::ScaledRect;
    m_fitting = true;
    for (QObject* o : children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (!child || child->isWindow()) continue;
        // A child placed while the panel was scaled is taken back to the description's scale.
        if (!m_designGeometry.contains(child))
            m_designGeometry.insert(child, scaled(child->geometry(), 1.0 / m_fitScale));
    }
    m_fitScale = scale;
    resize(scaled(QRect(QPoint(), m_designSize), scale).size());
    for (QObject* o : children()) {
        auto* child = qobject_cast<QWidget*>(o);
        if (child && !child->isWindow()) child->setGeometry(scaled(m_designGeometry[child], scale));
    }
    m_fitting = false;
}

void TBoardImage::DrawPicture(QPainter& painter) const
{
    // The panel's colour shows only where the picture leaves something uncovered; filling
    // under an opaque photograph that covers the panel would write every pixel twice.
    const QPaintDevice* device = painter.device();
    if (!PictureCovers(rect(), device ? device->devicePixelRatioF() : 1.0))
        painter.fillRect(rect(), ColorToQColor(Color()));
    m_picture->Draw(painter, DrawingRect());
}

bool TBoardImage::PictureCovers(const QRect& area, qreal ratio) const
{
    return m_picture->IsOpaque() && DrawingRect().contains(area) && ratio == std::floor(ratio);
}

void TBoardImage::paintEvent(QPaintEvent*)
{
    if (!m_positionSaved) {
        m_designLeft = x();
        m_designTop = y();
        m_positionSaved = true;
    }
    const QSize before = size();
    FitToParent();
    if (size() != before) update();
    if (m_centerOnForm) {
        const QSize outer = ParentOuterSize(this);
        const QPoint centred((outer.width() - width()) / 2, (outer.height() - height()) / 2);
        if (outer.isValid() && centred != pos()) {
            move(centred);
            // This paint was set up for the old place; draw everything again there.
            update();
        }
    }
    QPainter painter(this);
    const bool wasPainting = m_painting;
    m_painting = true;
    DrawPicture(painter);
    m_painting = wasPainting;
}

bool TBoardImage::event(QEvent* event)
{
    if (event->type() == BoardImageStartEvent) {
        if (TBoardHighlight* first = First()) first->PlayEntryClickAndExit();
        return true;
    }
    return TCustomPanel::event(event);
}
