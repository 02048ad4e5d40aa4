// Feeds arbitrary bytes to a picture as a Windows bitmap. Each input must end in a whole
// picture or in EInvalidGraphic; a crash, a hang or a read outside the input is a fault.

#include "Errors.h"
#include "TPicture.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TPicture picture;
    try {
        picture.LoadFromStream(
            QStringLiteral("TBitmap"),
            QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const EInvalidGraphic&) {
        return 0; // rejected, as damaged input should be
    }
    const QImage& image = picture.Image();
    if (image.format() != QImage::Format_RGB32 || image.width() != picture.Width() ||
        image.height() != picture.Height() || image.width() < 1 || image.height() < 1 ||
        image.width() > 16384 || image.height() > 16384)
        __builtin_trap();
    return 0;
}
