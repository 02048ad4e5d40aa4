#pragma once
// Decodes a baseline or progressive JPEG stream into a 32-bit image. The stream must be
// whole and sound: a truncated or damaged stream is an error, never a partly grey image.

#include <QByteArray>
#include <QImage>

class JpegDecoder {
public:
    // Returns the image in QImage::Format_RGB32. Application segments are skipped.
    // Throws EInvalidGraphic when the stream is not a JPEG, is truncated or corrupt, or
    // describes an image larger than 16384 pixels a side or 64 megapixels in all.
    static QImage Decode(const QByteArray& stream);
};
