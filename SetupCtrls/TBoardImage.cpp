#include "TBoardImage.h"

#include "TForm.h"

#include <QPainter>

TBoardImage::TBoardImage(QWidget* parent)
    : TCustomPanel(parent)
{
    m_picture = new TPicture(this);
    connect(m_picture, &TPicture::Changed, this, [this] { PictureUpdated(); });
    resize(105, 105);
    // A panel without a parent has nothing to size itself against yet.
    m_autoSize = true;
}

TBoardImage::~TBoardImage() = default;

TBoardHighlight* TBoardImage::First() const
{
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
    int w = width(), h = height();
    if (CanAutoSize(w, h) && (w != width() || h != height())) resize(w, h);
}

bool TBoardImage::CanAutoSize(int& newWidth, int& newHeight) const
{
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
        const int left = (width() - pw) / 2, top = (height() - ph) / 2;
        return {left, top, pw, ph};
    }
    return {0, 0, pw, ph};
}

void TBoardImage::PictureUpdated()
{
    const int pw = m_picture->Width(), ph = m_picture->Height();
    if (pw > 0 && ph > 0) m_aspectRatio = double(ph) / double(pw);
    if (m_autoSize && pw > 0 && ph > 0) setGeometry(x(), y(), pw, ph);
    if (m_picture->HasGraphic()) {
        if (!m_picture->IsMetafileOrIcon()) m_picture->SetTransparent(m_transparent);
        SetOpaque(!m_picture->Transparent() && (m_stretch || (pw >= width() && ph >= height())));
    } else {
        SetOpaque(false);
    }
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
    if (m_stretch || m_center) InvalidateCircleLooks();
}

void TBoardImage::DrawPicture(QPainter& painter) const
{
    painter.fillRect(rect(), ColorToQColor(Color()));
    m_picture->Draw(painter, DrawingRect());
}

void TBoardImage::paintEvent(QPaintEvent*)
{
    if (!m_positionSaved) {
        m_designLeft = x();
        m_designTop = y();
        m_positionSaved = true;
    }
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
        if (TBoardHighlight* first = First()) {
            first->MouseEnter(0);
            first->Click();
            first->MouseLeave(0);
        }
        return true;
    }
    return TCustomPanel::event(event);
}
