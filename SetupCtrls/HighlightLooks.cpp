#include "HighlightLooks.h"

#include "IntMath.h"

#include <cmath>

void HighlightLooks::TintEllipse(QImage& raster, int maxX, int maxY, float weight, TColor color,
                                 bool whiteCore)
{
    // The build forbids contracting these steps into fused multiply-adds.
    const float sx = 2.0f / static_cast<float>(maxX);
    const float sy = 2.0f / static_cast<float>(maxY);
    const double tint[3] = {double((color >> 16) & 0xFF), double((color >> 8) & 0xFF),
                            double(color & 0xFF)};
    for (int y = 0; y <= maxY; ++y) {
        uchar* pixel = raster.scanLine(y);
        const float v = static_cast<float>(y) * sy - 1.0f;
        const float v2 = v * v;
        for (int x = 0; x <= maxX; ++x, pixel += 4) {
            const float u = static_cast<float>(x) * sx - 1.0f;
            const float d2 = u * u + v2;
            if (d2 >= 1.0f) continue;
            float a;
            if (d2 < 0.5929) {
                a = 0.16f;
            } else {
                const float d = std::sqrt(d2);
                a = 1.0f - std::fabs(d - 0.875f) * 8.0f;
                if (whiteCore) {
                    a = 2.0f * a;
                    if (a > 1.0f) {
                        pixel[0] = pixel[1] = pixel[2] = 255;
                        pixel[3] = 0;
                        a = 2.0f - a;
                    }
                }
            }
            const float l = a * weight;
            const float m = 1.0f - l;
            for (int c = 0; c < 3; ++c)
                pixel[c] = static_cast<uchar>(
                    RoundEven(double(pixel[c]) * double(m) + tint[c] * double(l)));
        }
    }
}

void HighlightLooks::Build(const QImage& surface, TColor color, float restWeight,
                           float activeWeight, float openWeight)
{
    const QImage base = surface.format() == QImage::Format_RGB32
                            ? surface
                            : surface.convertToFormat(QImage::Format_RGB32);
    for (QImage& look : m_looks)
        look = base.copy();
    if (base.width() < 2 || base.height() < 2) return;
    const int maxX = base.width() - 1, maxY = base.height() - 1;
    TintEllipse(m_looks[Rest], maxX, maxY, restWeight, color, false);
    TintEllipse(m_looks[Active], maxX, maxY, activeWeight, color, true);
    TintEllipse(m_looks[Open], maxX, maxY, openWeight, color, false);
}

void HighlightLooks::Clear()
{
    for (QImage& look : m_looks)
        look = QImage();
}
