/*
 * Fills boxes and ellipses through QPainter, and works on image pixels directly for turning and
 * the focus frame. TurnInto settles the output's size, format and ratio and leaves the copying to
 * TurnOnto, which clips to the image it is given. Rows are read as QRgb, so the upright drawing
 * must have 32-bit pixels too. Turning counts device pixels, while DottedFocusFrame converts from
 * the part's pixels.
 */
#include "PartDrawing.h"

#include "Colors.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <vector>

namespace PartDrawing {

void Rectangle(QPainter& painter, const Box& box, const QColor& outline, const QColor& fill)
{
    if (box.Empty()) return;
    painter.fillRect(box.Rect(), outline);
    // A box 1 or 2 pixels wide or high has no inside and stays all outline.
    if (!box.Shrunk().Empty()) painter.fillRect(box.Shrunk().Rect(), fill);
}

namespace {

// Filled as a path rather than stroked: an aliased fill takes exactly the pixels whose
// centres lie inside, so nothing spills past the box's right and bottom edges.
void FillRounded(QPainter& painter, const QRectF& rect, qreal rx, qreal ry, const QColor& color)
{
    if (rect.isEmpty()) return;
    QPainterPath path;
    path.addRoundedRect(rect, qMax<qreal>(rx, 0), qMax<qreal>(ry, 0), Qt::AbsoluteSize);
    painter.fillPath(path, color);
}

} // namespace

void RoundRect(QPainter& painter, const Box& box, int cornerWidth, int cornerHeight,
               const QColor& outline, const QColor& fill)
{
    if (box.Empty()) return;
    // The corner sizes are full widths, so 6 gives a radius of 3 outside and 2 inside, one less to
    // keep the rim even round the bend. FillRounded raises a negative radius to 0.
    const qreal rx = cornerWidth / 2.0, ry = cornerHeight / 2.0;
    FillRounded(painter, box.RectF(), rx, ry, outline);
    FillRounded(painter, box.Shrunk().RectF(), rx - 1, ry - 1, fill);
}

void FilledEllipse(QPainter& painter, const Box& box, const QColor& fill)
{
    if (box.Empty()) return;
    QPainterPath path;
    path.addEllipse(box.RectF());
    painter.fillPath(path, fill);
}

QColor BackgroundOf(const QWidget* part)
{
    const QWidget* parent = part->parentWidget();
    // Compares the exact class name, so a subclass with a meta-object of its own gets the button
    // face colour.
    if (parent && qstrcmp(parent->metaObject()->className(), "TRadioPanel") == 0)
        return ColorToQColor(parent->property("Color").toUInt());
    return ColorToQColor(clBtnFace);
}

// In a 3 by 2 drawing, pixel (2, 0) goes to (0, 1) at Half, (0, 0) at Anticlockwise and (1, 2) at
// Clockwise. The bounds on x and y drop what would land outside out.
void TurnOnto(const QImage& upright, Turn turn, QImage& out)
{
    const int wb = upright.width(), hb = upright.height();
    const int ow = out.width(), oh = out.height();
    // The rows of the output are fetched once: a writable row is a check for sharing each.
    std::vector<QRgb*> rows(size_t(std::max(0, oh)));
    for (int y = 0; y < oh; ++y)
        rows[size_t(y)] = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int y = 0; y < hb; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(upright.constScanLine(y));
        switch (turn) {
        case Turn::None:
            if (y < oh) std::copy_n(row, std::min(wb, ow), rows[size_t(y)]);
            break;
        case Turn::Half:
            if (const int to = hb - 1 - y; to < oh)
                for (int x = std::max(0, wb - ow); x < wb; ++x)
                    rows[size_t(to)][wb - 1 - x] = row[x];
            break;
        case Turn::Anticlockwise:
            if (y < ow)
                for (int x = std::max(0, wb - oh); x < wb; ++x)
                    rows[size_t(wb - 1 - x)][y] = row[x];
            break;
        case Turn::Clockwise:
            if (const int to = hb - 1 - y; to < ow)
                for (int x = 0; x < std::min(wb, oh); ++x)
                    rows[size_t(x)][to] = row[x];
            break;
        }
    }
}

void TurnInto(const QImage& upright, Turn turn, QImage& out)
{
    const int wb = upright.width(), hb = upright.height();
    const bool standing = turn == Turn::Anticlockwise || turn == Turn::Clockwise;
    const QSize outSize = standing ? QSize(hb, wb) : QSize(wb, hb);
    // A matching image is reused without clearing, since the turned drawing overwrites every
    // pixel.
    if (out.size() != outSize || out.format() != QImage::Format_RGB32)
        out = QImage(outSize, QImage::Format_RGB32);
    out.setDevicePixelRatio(upright.devicePixelRatio());
    TurnOnto(upright, turn, out);
}

void DottedFocusFrame(QImage& image)
{
    const qreal ratio = image.devicePixelRatio();
    const int w = qRound(image.width() / ratio), h = qRound(image.height() / ratio);
    // Neighbours share their edge, so no device pixel is inverted twice: at 1.5, x 0 covers pixel
    // 0 and x 1 covers 1 and 2. The qMin is for a rounded-up size: 5 pixels at ratio 2 count as 3,
    // and the last would reach 6.
    auto invert = [&](int x, int y) {
        // The device pixels of one pixel of the part; at a ratio like 1.5 they are 1 or 2.
        const int x0 = int(std::floor(x * ratio)),
                  x1 = qMin(int(std::floor((x + 1) * ratio)), image.width());
        const int y0 = int(std::floor(y * ratio)),
                  y1 = qMin(int(std::floor((y + 1) * ratio)), image.height());
        for (int dy = y0; dy < y1; ++dy) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(dy));
            for (int dx = x0; dx < x1; ++dx)
                line[dx] =
                    qRgb(255 - qRed(line[dx]), 255 - qGreen(line[dx]), 255 - qBlue(line[dx]));
        }
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool ring = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            if (ring && (x + y) % 2 == 0) invert(x, y);
        }
}

} // namespace PartDrawing
