/*
 * Follows the picture's Changed signal: whether a graphic is assigned through the control or
 * loaded straight into its picture, PictureChanged adjusts the size if AutoSize asks for it and
 * schedules a repaint.
 */
#include "TImage.h"

#include <QPainter>

TImage::TImage(QWidget* parent)
    : QWidget(parent)
{
    resize(105, 105);
    connect(m_picture, &TPicture::Changed, this, &TImage::PictureChanged);
}

void TImage::SetAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize) return;
    m_autoSize = autoSize;
    PictureChanged();
}

void TImage::SetPicture(TPicture* picture)
{
    m_picture->Assign(picture);
}

void TImage::SetStretch(bool stretch)
{
    if (stretch == m_stretch) return;
    m_stretch = stretch;
    update();
}

void TImage::SetCenter(bool center)
{
    if (center == m_center) return;
    m_center = center;
    update();
}

void TImage::SetTransparent(bool transparent)
{
    m_transparent = transparent;
}

void TImage::PictureChanged()
{
    // An empty picture leaves the control at its last size instead of shrinking it to nothing.
    if (m_autoSize && m_picture->Width() > 0 && m_picture->Height() > 0)
        resize(m_picture->Width(), m_picture->Height());
    update();
}

void TImage::paintEvent(QPaintEvent*)
{
    if (!m_picture->HasGraphic()) return;
    QPainter painter(this);
    if (m_stretch) {
        m_picture->Draw(painter, rect());
        return;
    }
    const QSize size(m_picture->Width(), m_picture->Height());
    // A picture larger than the control gets a negative origin and is cropped on both sides: 205
    // pixels in a width of 105 start at -50.
    const QPoint origin = m_center
                              ? QPoint((width() - size.width()) / 2, (height() - size.height()) / 2)
                              : QPoint(0, 0);
    m_picture->Draw(painter, QRect(origin, size));
}
