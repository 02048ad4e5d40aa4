#include "JpegDecoder.h"

#include "Errors.h"
#include "PictureLimits.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace {

constexpr JDIMENSION MaxSide = PictureLimits::MaxSide;
constexpr qint64 MaxPixels = PictureLimits::MaxPixels;

// libjpeg reports errors through callbacks written in C: they jump back to the setjmp in
// the helper below that started the work, and the C++ side turns that into an exception.
// Only plain data lives in the frames that a jump crosses.
struct ErrorManager {
    jpeg_error_mgr Base; // first, so a jpeg_error_mgr* can be cast back
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
};

struct DecodeState {
    jpeg_decompress_struct Info;
    ErrorManager Error;
};

[[noreturn]] void FailDecode(j_common_ptr info)
{
    auto* error = reinterpret_cast<ErrorManager*>(info->err);
    error->Base.format_message(info, error->Message);
    std::longjmp(error->Jump, 1);
}

// A warning means the data was damaged or ran out and libjpeg would go on with made-up
// pixels; only the note about an unknown JFIF revision leaves the picture intact.
void EmitMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code != JWRN_JFIF_MAJOR) FailDecode(info);
}

bool ReadHeader(DecodeState& state, const unsigned char* data, unsigned long size)
{
    state.Info.err = jpeg_std_error(&state.Error.Base);
    state.Error.Base.error_exit = FailDecode;
    state.Error.Base.emit_message = EmitMessage;
    if (setjmp(state.Error.Jump)) return false;
    jpeg_create_decompress(&state.Info);
    jpeg_mem_src(&state.Info, data, size);
    jpeg_read_header(&state.Info, TRUE);
    return true;
}

// Sets the output's pixel layout and scale and works out its size.
bool SetOutput(DecodeState& state, int scale)
{
    if (setjmp(state.Error.Jump)) return false;
        // QImage::Format_RGB32 keeps 0xffRRGGBB in native order.
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    state.Info.out_color_space = JCS_EXT_BGRX;
#else
    state.Info.out_color_space = JCS_EXT_XRGB;
#endif
    state.Info.dct_method = JDCT_ISLOW;
    state.Info.scale_num = unsigned(scale);
    state.Info.scale_denom = unsigned(JpegDecoder::FullScale);
    jpeg_calc_output_dimensions(&state.Info);
    return true;
}

// Decodes straight into the caller's rows, which hold width × height pixels of 4 bytes.
bool ReadPixels(DecodeState& state, unsigned char* bits, qsizetype bytesPerLine, JDIMENSION width,
                JDIMENSION height)
{
    if (setjmp(state.Error.Jump)) return false;
    jpeg_start_decompress(&state.Info);
    if (state.Info.output_width != width || state.Info.output_height != height ||
        state.Info.output_components != 4) {
        std::snprintf(state.Error.Message, sizeof state.Error.Message, "Unexpected output layout");
        return false;
    }
    while (state.Info.output_scanline < height) {
        JSAMPROW rows[16];
        const JDIMENSION first = state.Info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(16, height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = bits + qsizetype(first + i) * bytesPerLine;
        if (jpeg_read_scanlines(&state.Info, rows, count) == 0) {
            std::snprintf(state.Error.Message, sizeof state.Error.Message,
                          "Decoder made no progress");
            return false;
        }
    }
    jpeg_finish_decompress(&state.Info);
    return true;
}

[[noreturn]] void ThrowDecodeError(const QString& reason)
{
    throw EInvalidGraphic(QStringLiteral("Cannot decode JPEG image: ") + reason);
}

// Reads the header and checks the image's size; the caller releases the state.
void StartDecode(DecodeState& state, const QByteArray& stream)
{
    const auto* data = reinterpret_cast<const unsigned char*>(stream.constData());
    if (!ReadHeader(state, data, static_cast<unsigned long>(stream.size())))
        ThrowDecodeError(QString::fromLocal8Bit(state.Error.Message));

    const JDIMENSION width = state.Info.image_width;
    const JDIMENSION height = state.Info.image_height;
    if (width == 0 || height == 0)
        ThrowDecodeError(QStringLiteral("the image is %1 × %2 pixels").arg(width).arg(height));
    if (width > MaxSide || height > MaxSide || qint64(width) * height > MaxPixels) {
        ThrowDecodeError(QStringLiteral("an image of %1 × %2 pixels is too large (at most %3 "
                                        "pixels a side and %4 megapixels)")
                             .arg(width)
                             .arg(height)
                             .arg(MaxSide)
                             .arg(MaxPixels / (1024 * 1024)));
    }
}

struct Release {
    DecodeState& State;
    ~Release() { jpeg_destroy_decompress(&State.Info); }
};

} // namespace

QImage JpegDecoder::Decode(const QByteArray& stream)
{
    return Decode(stream, FullScale);
}

QImage JpegDecoder::Decode(const QByteArray& stream, int scale)
{
    DecodeState state{};
    const Release release{state};
    StartDecode(state, stream);
    if (!SetOutput(state, std::clamp(scale, 1, FullScale)))
        ThrowDecodeError(QString::fromLocal8Bit(state.Error.Message));

    const JDIMENSION width = state.Info.output_width;
    const JDIMENSION height = state.Info.output_height;
    QImage image(int(width), int(height), QImage::Format_RGB32);
    if (image.isNull())
        ThrowDecodeError(
            QStringLiteral("not enough memory for %1 × %2 pixels").arg(width).arg(height));

    if (!ReadPixels(state, image.bits(), image.bytesPerLine(), width, height))
        ThrowDecodeError(QString::fromLocal8Bit(state.Error.Message));
    return image;
}

QSize JpegDecoder::ImageSize(const QByteArray& stream)
{
    DecodeState state{};
    const Release release{state};
    StartDecode(state, stream);
    return {int(state.Info.image_width), int(state.Info.image_height)};
}

QSize JpegDecoder::ScaledSize(QSize imageSize, int scale)
{
    const auto side = [scale](int length) {
        return int((qint64(length) * scale + FullScale - 1) / FullScale);
    };
    return {side(imageSize.width()), side(imageSize.height())};
}

int JpegDecoder::ScaleFor(QSize imageSize, QSize atLeast)
{
    for (int scale = 1; scale < FullScale; ++scale) {
        const QSize scaled = ScaledSize(imageSize, scale);
        if (scaled.width() >= atLeast.width() && scaled.height() >= atLeast.height()) return scale;
    }
    return FullScale;
}
