#pragma once
// Decodes a baseline or progressive JPEG stream into a 32-bit image, whole or at one of
// libjpeg's scales (n/8 of each side, n from 1 to 8). The stream must be whole and sound:
// a truncated or damaged stream is an error, never a partly grey image.

#include <QByteArray>
#include <QImage>
#include <QSize>

class JpegDecoder {
public:
    // The scales run from 1/8 to 8/8 of each side.
    static constexpr int FullScale = 8;

    // Returns the image in QImage::Format_RGB32. Application segments are skipped.
    // Throws EInvalidGraphic when the stream is not a JPEG, is truncated or corrupt, or
    // describes an image larger than 16384 pixels a side or 64 megapixels in all.
    static QImage Decode(const QByteArray& stream);
    // The same at scale/8 of each side (ScaledSize); a scale outside 1..8 is taken as the
    // nearest of them. The whole stream is read and checked at every scale.
    static QImage Decode(const QByteArray& stream, int scale);
    // The size the stream's header gives, read without decoding the pixels. Throws
    // EInvalidGraphic as Decode does for a header that does not read or an image too large;
    // damage past the header shows only when the pixels are decoded.
    static QSize ImageSize(const QByteArray& stream);

    // The size of an image of that size decoded at scale/8: each side rounded up, as
    // libjpeg rounds it.
    static QSize ScaledSize(QSize imageSize, int scale);
    // The smallest scale at which an image of that size decodes to at least the given size
    // on both sides; FullScale when no smaller one does.
    static int ScaleFor(QSize imageSize, QSize atLeast);
};
