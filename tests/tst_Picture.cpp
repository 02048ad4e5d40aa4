/*
 * Checks JPEG decoding, the picture object that holds and draws a graphic, and the control that
 * shows one. Nearly all input is built in memory: patterns go through libjpeg's encoder, bitmaps
 * are put together byte by byte, and sound streams are then cut, zeroed or given another size. The
 * pixels that come out are held against a plain libjpeg decode, Qt's bitmap reader or the colour
 * function the bitmap was made from. Tests of refused input load a good graphic first, since a
 * failed load must leave it in place and send no Changed signal. The tests share only constants,
 * so they can run in any order.
 */
#include "Errors.h"
#include "JpegDecoder.h"
#include "TImage.h"
#include "TPicture.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include <jpeglib.h>

namespace {

// These go to the load calls as the graphic's class name, which is matched with its case:
// "tjpegimage" is refused below.
const QString Jpeg = QStringLiteral("TJPEGImage");
const QString Bitmap = QStringLiteral("TBitmap");

// Smooth gradients with a little noise and a hard edge, so that every DCT block carries
// detail and colour.
QImage MakePattern(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A fixed seed gives the same picture on every run. The arithmetic is unsigned, so its
    // overflow wraps as defined.
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            // The top four bits give 0 to 15. Green is then 40 to 55 in the left half and 205 to
            // 220 in the right, which makes the hard edge at width / 2.
            const int jitter = int(noise >> 28);
            const int r = x * 255 / width;
            const int g = x < width / 2 ? 40 + jitter : 220 - jitter;
            // This reaches at most 254, and the jitter could lift it to 269. qRgb keeps only the
            // low eight bits, so without the limit of 255 below such a pixel would turn almost
            // black in blue.
            const int b = y * 255 / height;
            image.setPixel(x, y, qRgb(r, g, qMin(255, b + jitter)));
        }
    }
    return image;
}

// The tests fill this by position: {2, 3} is 4:2:0 with restarts every 3, {1, 0, false, true} is
// greyscale. Moving a member or putting a new one in between silently changes what they encode.
struct JpegOptions {
    int lumaSampling = 1; // 1: 4:4:4, 2: 4:2:0
    // Counted in MCUs, the blocks that are coded together; 0 writes no restart markers.
    unsigned restartInterval = 0;
    bool markers = false;
    bool grayscale = false;
    bool progressive = false;
};

// Needs an image of 32-bit pixels, because the rows are read directly as QRgb. The stream is
// complete and owned by the returned array.
QByteArray EncodeJpeg(const QImage& image, const JpegOptions& options)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    // Null and zero make libjpeg allocate the buffer itself and replace it as the stream grows.
    // Neither variable is final before jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.width());
    info.image_height = JDIMENSION(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Derives its settings from the input colour space, so that must be set before it. Everything
    // below overrides a default and would be lost if it came earlier.
    jpeg_set_defaults(&info);
    // Only the stored colour space changes; the rows handed in stay RGB, three samples to a pixel.
    if (options.grayscale) jpeg_set_colorspace(&info, JCS_GRAYSCALE);
    jpeg_set_quality(&info, 90, TRUE);
    // Only the first component, luma, gets the factor. The chroma components keep their 1 x 1, so
    // 2 here stores them at half the width and half the height.
    info.comp_info[0].h_samp_factor = options.lumaSampling;
    info.comp_info[0].v_samp_factor = options.lumaSampling;
    info.restart_interval = options.restartInterval;
    info.dct_method = JDCT_ISLOW;
    // The scan script is made from the components as they are now, so this has to follow the
    // choice of colour space.
    if (options.progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // libjpeg takes extra segments only between jpeg_start_compress and the first row.
    if (options.markers) {
        // The length is given because the data holds zero bytes, at the first of which a plain
        // string would end.
        const QByteArray exif("Exif\0\0MM\0*\0\0\0\x08\0\0\0\0\0\0", 20);
        const QByteArray xmp = QByteArray("http://ns.adobe.com/xap/1.0/") + '\0' +
                               "<x:xmpmeta xmlns:x='adobe:ns:meta/'/>";
        // The 300 filler bytes are what the later check counts on that the marked stream is more
        // than 300 bytes longer than the plain one.
        const QByteArray extra = QByteArray("MPF") + '\0' + QByteArray(300, '\xA5');
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(exif.data()),
                          unsigned(exif.size()));
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET*>(xmp.data()),
                          unsigned(xmp.size()));
        jpeg_write_marker(&info, JPEG_APP0 + 2, reinterpret_cast<const JOCTET*>(extra.data()),
                          unsigned(extra.size()));
    }
    std::vector<JSAMPLE> row(size_t(image.width()) * 3);
    // next_scanline is moved on by jpeg_write_scanlines, not by this loop.
    while (info.next_scanline < info.image_height) {
        const auto* pixels =
            reinterpret_cast<const QRgb*>(image.constScanLine(int(info.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            row[size_t(x) * 3] = JSAMPLE(qRed(pixels[x]));
            row[size_t(x) * 3 + 1] = JSAMPLE(qGreen(pixels[x]));
            row[size_t(x) * 3 + 2] = JSAMPLE(qBlue(pixels[x]));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Copied first and released after: destroying the compressor leaves the memory buffer to the
    // caller, and it came from malloc, hence free.
    QByteArray result(reinterpret_cast<const char*>(buffer), qsizetype(size));
    std::free(buffer);
    return result;
}

// libjpeg's own route to RGB, one row at a time, as most programs use it, at scale/8. Only
// ever given sound streams.
QImage ReferenceDecode(const QByteArray& stream, int scale = 8)
{
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    // The standard handler ends the whole process on a fatal error, so a damaged stream here would
    // stop the test run instead of failing one test.
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(stream.constData()),
                 static_cast<unsigned long>(stream.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header fills in the output defaults and jpeg_start_decompress acts on them, so
    // these settings have to stand between the two.
    info.out_color_space = JCS_RGB;
    // The decodes can agree to the last bit only with the same DCT method; libjpeg's others round
    // differently.
    info.dct_method = JDCT_ISLOW;
    // libjpeg rounds each scaled side up: 61 pixels at 3/8 are 22.875 and come out as 23. The
    // output size is known only once decompression has started, which is why the image is made
    // after that.
    info.scale_num = unsigned(scale);
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    QImage image(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    std::vector<JSAMPLE> row(size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                x, y, qRgb(row[size_t(x) * 3], row[size_t(x) * 3 + 1], row[size_t(x) * 3 + 2]));
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// Pixels counts those in which at least one channel differs, while MeanChannel is spread over the
// three channels of the whole image.
struct Difference {
    qint64 Pixels = 0;
    int LargestChannel = 0;
    double MeanChannel = 0;
};

// Walks the size of a, so b must be at least as large; callers make sure of that. Two pixels of
// which one is off by 3 in red alone give Pixels 1, LargestChannel 3 and MeanChannel 3 / 6 = 0.5.
// The alpha byte is not compared.
Difference Compare(const QImage& a, const QImage& b)
{
    Difference difference;
    qint64 total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int channels[] = {qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                    qAbs(qBlue(p) - qBlue(q))};
            int largest = 0;
            for (int channel : channels) {
                largest = qMax(largest, channel);
                total += channel;
            }
            if (largest > 0) ++difference.Pixels;
            difference.LargestChannel = qMax(difference.LargestChannel, largest);
        }
    }
    // An image without pixels gives a mean of 0 instead of a division by zero.
    difference.MeanChannel = double(total) / (3.0 * qMax(1LL, qint64(a.width()) * a.height()));
    return difference;
}

// Checks the decode at scale/8 against libjpeg's reference pixel for pixel and, for
// information only, tells whether Qt's own JPEG reader gives the same pixels as a whole one.
void ExpectReferencePixels(const QString& name, const QByteArray& stream, const QImage& decoded,
                           int scale = 8)
{
    const QImage reference = ReferenceDecode(stream, scale);
    // A failed ASSERT leaves only this helper and the calling test goes on. The size must be
    // settled here because Compare reads both images at the same places.
    ASSERT_EQ(decoded.format(), QImage::Format_RGB32) << name.toStdString();
    ASSERT_EQ(decoded.size(), reference.size()) << name.toStdString();
    const Difference difference = Compare(decoded, reference);
    EXPECT_EQ(difference.Pixels, 0)
        << name.toStdString() << ": largest channel difference " << difference.LargestChannel;
    // Compare looks at colour only, so the fourth byte needs a look of its own. The loops stop at
    // the first pixel that is not opaque.
    bool opaque = true;
    for (int y = 0; y < decoded.height() && opaque; ++y) {
        const auto* row = reinterpret_cast<const quint32*>(decoded.constScanLine(y));
        for (int x = 0; x < decoded.width() && opaque; ++x)
            opaque = (row[x] >> 24) == 0xFF;
    }
    EXPECT_TRUE(opaque) << name.toStdString() << ": the unused byte of a pixel is not 0xFF";
    // Qt's reader is asked for the whole image only, so there is nothing to hold a scaled decode
    // against.
    if (scale != 8) return;

    const QImage qt = QImage::fromData(stream, "JPEG").convertToFormat(QImage::Format_RGB32);
    // A failed read gives a null image of 0 x 0 and ends here too, before Compare could read
    // outside it. Nothing from here on can fail the test.
    if (qt.size() != reference.size()) {
        std::printf("Qt's JPEG reader on %s: gave %dx%d\n", qPrintable(name), qt.width(),
                    qt.height());
        return;
    }
    const Difference qtDifference = Compare(qt, reference);
    if (qtDifference.Pixels == 0)
        std::printf("Qt's JPEG reader on %s: identical\n", qPrintable(name));
    else
        std::printf("Qt's JPEG reader on %s: %lld pixels differ, by up to %d\n", qPrintable(name),
                    qtDifference.Pixels, qtDifference.LargestChannel);
}

// Gives the place of the 0xFF byte of the first match, or -1. It does not walk the segments, so
// the same two bytes inside an earlier segment would match as well.
qsizetype FindMarker(const QByteArray& stream, char code)
{
    return stream.indexOf(QByteArray("\xFF") + code);
}

// Changes only what the frame header claims; the coded data stays as it was. After the marker come
// a length of two bytes and one of precision, so height is at 5 and width at 7. 0xC0 marks a
// baseline frame, so a progressive stream will not do. The parameter is a copy, which leaves the
// caller's stream alone.
QByteArray WithFrameSize(QByteArray stream, int width, int height)
{
    const qsizetype frame = FindMarker(stream, '\xC0');
    qToBigEndian<quint16>(quint16(height), stream.data() + frame + 5);
    qToBigEndian<quint16>(quint16(width), stream.data() + frame + 7);
    return stream;
}

QByteArray WithZeroedScanData(QByteArray stream)
{
    // The segment's length counts itself but not the two marker bytes, hence the extra 2. With the
    // marker at 600 and a length of 12 the coded data starts at 614.
    const qsizetype scan = FindMarker(stream, '\xDA');
    const qsizetype start = scan + 2 + qFromBigEndian<quint16>(stream.constData() + scan + 2);
    // Half way between the start of the coded data and the two bytes of the end marker. The
    // headers and the end stay whole, so the damage shows only when the coefficients are decoded.
    const qsizetype middle = start + (stream.size() - 2 - start) / 2;
    for (qsizetype i = middle; i < middle + 24; ++i)
        stream[i] = 0;
    return stream;
}

// Low byte first, as bitmap files store numbers. Higher bits are dropped.
void Put16(QByteArray& data, int value)
{
    data.append(char(value & 0xFF));
    data.append(char((value >> 8) & 0xFF));
}

// A negative value comes out in two's complement: -2 is stored as FE FF FF FF. Top-down bitmaps
// need this for their negative height.
void Put32(QByteArray& data, qint64 value)
{
    Put16(data, int(value & 0xFFFF));
    Put16(data, int((value >> 16) & 0xFFFF));
}

// Gives the headers alone; the caller appends first the palette of four bytes per colour, then the
// pixels. The fields carry no tags, so the order of the calls is the layout. Nothing is checked,
// which lets the tests claim sizes and depths that the data does not have.
QByteArray BitmapHeaders(int width, int height, int bitsPerPixel, int compression,
                         qint64 pixelBytes, int colors)
{
    // 14 bytes of file header and 40 of image header make 54. With 256 colours the pixels start at
    // 54 + 1024 = 1078.
    const qint64 offset = 54 + qint64(colors) * 4;
    QByteArray data("BM");
    Put32(data, offset + pixelBytes);
    Put32(data, 0);
    Put32(data, offset);
    Put32(data, 40);
    Put32(data, width);
    Put32(data, height);
    Put16(data, 1);
    Put16(data, bitsPerPixel);
    Put32(data, compression);
    Put32(data, pixelBytes);
    Put32(data, 11811); // 300 pixels per inch
    Put32(data, 11811);
    Put32(data, colors);
    Put32(data, 0);
    return data;
}

// An uncompressed 24-bit Windows bitmap, rows padded to four bytes, stored bottom-up unless
// topDown.
QByteArray MakeBitmap(int width, int height, const std::function<QRgb(int, int)>& color,
                      bool topDown = false)
{
    // Rounds the row up to four bytes: width 3 is 9 bytes and takes 12, width 4 is 12 and needs no
    // padding, width 5 is 15 and takes 16.
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray data =
        BitmapHeaders(width, topDown ? -height : height, 24, 0, qint64(stride) * height, 0);
    for (int row = 0; row < height; ++row) {
        // Bottom-up files begin with the last row: at a height of 2 the first stored row is y = 1.
        const int y = topDown ? row : height - 1 - row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = color(x, y);
            // Blue comes first in the file, then green and red.
            data.append(char(qBlue(c)));
            data.append(char(qGreen(c)));
            data.append(char(qRed(c)));
        }
        data.append(QByteArray(stride - width * 3, '\0'));
    }
    return data;
}

// Keeps the low eight bits of each value, so a palette entry such as 6 * 50 = 300 is stored as 44.
QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

// Gives each pixel of a 3 x 2 picture its own colour, so a swapped row, column or channel shows.
// Within that size no channel leaves 0 to 255; larger pictures made with it wrap round, and the
// tests do not look at their single pixels.
QRgb Corner(int x, int y)
{
    return qRgb(40 + 100 * x, 10 + 120 * y, 200 - 30 * x - 50 * y);
}

// A 4 × 4, 8-bit run-length bitmap: row y is one run of palette colour y + 1.
QByteArray MakeRunLengthBitmap()
{
    QByteArray runs;
    for (int y = 0; y < 4; ++y)
        runs += Bytes({4, 1 + y, 0, 0}); // a run, then end of line
    runs += Bytes({0, 1});               // end of bitmap
    // Each row takes four bytes and the end mark two, 18 in all.
    QByteArray data = BitmapHeaders(4, 4, 8, 1, runs.size(), 256);
    // Palette entries are stored blue, green, red, so entry 1 is qRgb(10, 20, 50). Only entries 1
    // to 4 are used, and those do not wrap.
    for (int i = 0; i < 256; ++i)
        data += Bytes({i * 50, i * 20, i * 10, 0});
    return data + runs;
}

// Returns the message of a refused load and an empty string for one that succeeded. Another type
// of exception passes through and fails the test.
QString LoadError(TPicture& picture, const QString& graphicClass, const QByteArray& data)
{
    try {
        picture.LoadFromStream(graphicClass, data);
    } catch (const EInvalidGraphic& error) {
        return error.Message();
    }
    return {};
}

// A plain grey that the drawn test pictures do not contain, so a pixel that was not painted can be
// told from one that was.
QImage Canvas(QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(qRgb(128, 128, 128));
    return canvas;
}

} // namespace

TEST(JpegDecoder, DecodesEveryEncodingExactlyLikeTheReferenceDecoder)
{
    struct Case {
        const char* Name;
        int Width;
        int Height;
        JpegOptions Options;
    };
    // 61 x 47 is a multiple of neither 8 nor 16, so the blocks at the right and lower edges are
    // only partly used. 16384 is the widest image accepted; a test below has 16385 refused.
    const Case cases[] = {
        {"4:4:4", 61, 47, {}},
        {"4:4:4 with restarts and application segments", 61, 47, {1, 5, true}},
        {"4:2:0 with restarts", 61, 47, {2, 3}},
        {"greyscale", 61, 47, {1, 0, false, true}},
        {"progressive 4:2:0", 61, 47, {2, 0, false, false, true}},
        {"16384 pixels wide", 16384, 8, {2, 7}},
    };
    for (const Case& c : cases) {
        const QImage pattern = MakePattern(c.Width, c.Height);
        const QByteArray stream = EncodeJpeg(pattern, c.Options);
        const QImage decoded = JpegDecoder::Decode(stream);
        ExpectReferencePixels(QString::fromLatin1(c.Name), stream, decoded);
        // The reference comes from the same library as the encoder, so agreeing with it would not
        // show, say, red and blue swapped on both ways. Closeness to the source pattern does. A
        // greyscale stream has lost its colour and cannot be close.
        if (!c.Options.grayscale) {
            EXPECT_LT(Compare(decoded, pattern).MeanChannel, 6.0) << c.Name;
        }
    }
}

TEST(JpegDecoder, ApplicationSegmentsAndAnUnknownJfifRevisionDoNotChangeThePixels)
{
    const QImage pattern = MakePattern(40, 24);
    const QByteArray plain = EncodeJpeg(pattern, {1, 4, false});
    const QByteArray marked = EncodeJpeg(pattern, {1, 4, true});
    ASSERT_TRUE(marked.contains("http://ns.adobe.com/xap/1.0/"));
    ASSERT_GT(marked.size(), plain.size() + 300);
    EXPECT_EQ(JpegDecoder::Decode(marked), JpegDecoder::Decode(plain));

    // A JFIF revision the library does not know is only a note, not damage.
    QByteArray laterRevision = plain;
    // The five bytes include the zero that ends the identifier, and the major revision follows
    // directly. libjpeg reports one it does not know as a warning, the same way it reports corrupt
    // data, so the decoder has to tell the two apart.
    const qsizetype jfif = laterRevision.indexOf(QByteArray("JFIF", 5));
    ASSERT_GT(jfif, 0);
    laterRevision[jfif + 5] = 2;
    EXPECT_EQ(JpegDecoder::Decode(laterRevision), JpegDecoder::Decode(plain));
}

// Each side of a scaled decode is rounded up; a scale whose size equals what is drawn is
// the one taken.
TEST(JpegDecoder, TheScaleTakenIsTheSmallestWhoseSizeCoversWhatIsDrawn)
{
    struct Case {
        QSize Image;
        QSize Drawn;
        int Scale;
        QSize Decoded;
    };
    // A side becomes side * scale / 8, rounded up. 4000 x 3000 at 3 is exactly 1500 x 1125, and
    // one pixel more on either side needs 4. 601 x 401 at 1 is 75.125 x 50.125, so 76 x 51 still
    // fits but a width of 77 needs 2. The last row shows that a drawing larger than the image
    // stays at 8, the whole image.
    const Case cases[] = {
        {{4000, 3000}, {1280, 960}, 3, {1500, 1125}},
        {{4000, 3000}, {1500, 1125}, 3, {1500, 1125}},
        {{4000, 3000}, {1501, 1125}, 4, {2000, 1500}},
        {{4000, 3000}, {1500, 1126}, 4, {2000, 1500}},
        {{1920, 1080}, {1280, 720}, 6, {1440, 810}},
        {{601, 401}, {76, 51}, 1, {76, 51}},
        {{601, 401}, {77, 51}, 2, {151, 101}},
        {{600, 510}, {600, 510}, 8, {600, 510}},
        {{600, 510}, {1200, 1020}, 8, {600, 510}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 drawn %3x%4")
                         .arg(c.Image.width())
                         .arg(c.Image.height())
                         .arg(c.Drawn.width())
                         .arg(c.Drawn.height())
                         .toStdString());
        EXPECT_EQ(JpegDecoder::ScaleFor(c.Image, c.Drawn), c.Scale);
        EXPECT_EQ(JpegDecoder::ScaledSize(c.Image, c.Scale), c.Decoded);
    }
}

TEST(JpegDecoder, EveryScaleDecodesToItsSizeLikeTheReferenceAndRefusesDamageAsAWholeDecodeDoes)
{
    // Sampling of 2 x 2 with restarts and odd sides makes the chroma planes and the rounding up
    // matter at every scale.
    const QByteArray stream = EncodeJpeg(MakePattern(61, 47), {2, 3});
    EXPECT_EQ(JpegDecoder::ImageSize(stream), QSize(61, 47));
    for (int scale = 1; scale <= 8; ++scale) {
        const QImage decoded = JpegDecoder::Decode(stream, scale);
        EXPECT_EQ(decoded.size(), JpegDecoder::ScaledSize(QSize(61, 47), scale)) << scale;
        ExpectReferencePixels(QStringLiteral("%1/8").arg(scale), stream, decoded, scale);
    }
    // The smallest scale still reads every coefficient of the stream.
    const QByteArray sound = EncodeJpeg(MakePattern(64, 48), {1, 2});
    for (const QByteArray& damaged : {sound.left(sound.size() / 2), WithZeroedScanData(sound)}) {
        EXPECT_THROW(JpegDecoder::Decode(damaged, 1), EInvalidGraphic);
        EXPECT_EQ(JpegDecoder::ImageSize(damaged), QSize(64, 48)) << "the header is whole";
    }
}

TEST(Picture, DamagedOrOversizedJpegIsRejectedAndLeavesThePictureAsItWas)
{
    const QByteArray sound = EncodeJpeg(MakePattern(64, 48), {1, 2});
    struct Case {
        const char* Name;
        QByteArray Stream;
        const char* Reason;
    };
    // The sizes are refused at different points. 65535 is over libjpeg's own limit and carries its
    // message, as do the damaged streams. 16385 is within that limit but over the side allowed
    // here. 8192 x 8193 keeps both sides within bounds but is one row more than 64 x 1024 x 1024
    // pixels.
    const Case cases[] = {
        {"cut at half", sound.left(sound.size() / 2), "Premature end of JPEG file"},
        {"scan data zeroed", WithZeroedScanData(sound), "Corrupt JPEG data"},
        {"not a JPEG", MakeBitmap(2, 2, Corner), "Not a JPEG file"},
        {"empty", QByteArray(), "Empty input file"},
        {"65535 × 65535", WithFrameSize(sound, 65535, 65535), "Maximum supported image dimension"},
        {"16385 wide", WithFrameSize(sound, 16385, 8), "16385 × 8 pixels is too large"},
        {"over 64 megapixels", WithFrameSize(sound, 8192, 8193), "8192 × 8193 pixels is too large"},
        {"no width", WithFrameSize(sound, 0, 48), "Empty JPEG image"},
    };
    const QByteArray earlier = EncodeJpeg(MakePattern(20, 10), {});
    for (const Case& c : cases) {
        TPicture picture;
        picture.LoadFromStream(Jpeg, earlier);
        const QImage before = picture.Image();
        // Set up after the first load, so it counts only what the refused one sends.
        QSignalSpy changed(&picture, &TPicture::Changed);

        const QString error = LoadError(picture, Jpeg, c.Stream);
        EXPECT_TRUE(error.startsWith("Cannot decode JPEG image: "))
            << c.Name << ": " << qPrintable(error);
        // The reasons hold a multiplication sign, which is more than one byte in UTF-8, so they
        // must be converted as such.
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.Reason)))
            << c.Name << ": " << qPrintable(error);
        EXPECT_EQ(picture.GraphicClass(), Jpeg) << c.Name;
        EXPECT_EQ(picture.Image(), before) << c.Name;
        EXPECT_EQ(changed.count(), 0) << c.Name;
    }
}

TEST(Picture, UnknownGraphicClassIsRejected)
{
    // The data is a sound JPEG each time, so the name alone can be the cause of the refusal.
    for (const QString& name : {QStringLiteral("TIcon"), QStringLiteral("tjpegimage"), QString()}) {
        TPicture picture;
        picture.LoadFromStream(Bitmap, MakeBitmap(3, 2, Corner));
        EXPECT_EQ(LoadError(picture, name, EncodeJpeg(MakePattern(8, 8), {})).toStdString(),
                  QStringLiteral("Unknown graphic class '%1'").arg(name).toStdString());
        EXPECT_EQ(picture.GraphicClass(), Bitmap);
        EXPECT_EQ(picture.Width(), 3);
    }
}

TEST(Picture, AFileIsReadWholeUpToItsCapAndOtherwiseLeavesThePictureAsItWas)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Writes the bytes and, if size is larger, stretches the file with zeros up to it; a size of 0
    // leaves it as written. A lambda that returns a value cannot use ASSERT, hence the EXPECT
    // checks.
    const auto write = [&](const char* name, const QByteArray& bytes, qint64 size) {
        QFile file(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Grown without writing: the file holds holes, so a large one costs no disk.
        if (size > bytes.size()) {
            EXPECT_TRUE(file.resize(size));
        }
        return file.fileName();
    };
    const QByteArray bitmap = MakeBitmap(4, 3, Corner);
    // The files are made while this table is filled. Zeros after the bitmap's pixels do no harm,
    // so the file right at the cap loads. The device never comes to an end, so the cap must hold
    // for the bytes read and cannot rest on a file size alone. The messages name the file as
    // "shown", the third argument, and not by its path.
    const struct {
        const char* name;
        QString fileName;
        const char* error; // empty: it loads
    } cases[] = {
        {"a bitmap", write("small.bmp", bitmap, 0), ""},
        {"exactly at the cap", write("full.bmp", bitmap, TPicture::MaxFileBytes), ""},
        {"a byte over the cap", write("over.bmp", bitmap, TPicture::MaxFileBytes + 1),
         "'shown' is larger than 64 MiB"},
        {"no such file", dir.filePath(QStringLiteral("missing.bmp")), "cannot read 'shown'"},
        {"a stream that never ends", QStringLiteral("/dev/zero"), "'shown' is larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TPicture picture;
        picture.LoadFromStream(Jpeg, EncodeJpeg(MakePattern(20, 10), {}));
        QString error;
        try {
            picture.LoadFromFile(Bitmap, c.fileName, QStringLiteral("shown"));
        } catch (const EInvalidGraphic& e) {
            error = e.Message();
        }
        EXPECT_EQ(error.toStdString(), c.error);
        // A first character other than the ending zero means that an error is expected: the JPEG
        // of width 20 must then still be there, otherwise the bitmap of width 4.
        EXPECT_EQ(picture.GraphicClass(), *c.error ? Jpeg : Bitmap);
        EXPECT_EQ(picture.Width(), *c.error ? 20 : 4);
    }
}

TEST(Picture, BitmapRowsLandInTheirPlaceWhetherStoredBottomUpOrTopDown)
{
    for (bool topDown : {false, true}) {
        TPicture picture;
        // Both layouts must give the same picture. At width 3 each row also carries three bytes of
        // padding, which a reader that ignores them would take for pixels.
        picture.LoadFromStream(Bitmap, MakeBitmap(3, 2, Corner, topDown));
        ASSERT_EQ(picture.Image().size(), QSize(3, 2));
        EXPECT_EQ(picture.Image().format(), QImage::Format_RGB32);
        EXPECT_EQ(picture.GraphicClass(), Bitmap);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(picture.Image().pixel(x, y), Corner(x, y))
                    << "topDown " << topDown << " at " << x << "," << y;
    }
}

TEST(Picture, PlainBitmapDecodesToTheSameImageAsQtsReader)
{
    // Widths 1 to 5 need every amount of row padding; a resolution of 0 or below is taken
    // as Qt's reader takes it too.
    const struct {
        int width, height;
        bool topDown;
        int dotsPerMeter;
    } cases[] = {{1, 1, false, 11811}, {2, 3, false, 11811}, {3, 2, true, 3780},
                 {4, 5, false, 2835},  {5, 4, true, 11811},  {7, 3, false, 0},
                 {3, 3, true, -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " topDown " << c.topDown
                                        << " dpm " << c.dotsPerMeter);
        QByteArray data = MakeBitmap(
            c.width, c.height,
            [](int x, int y) { return qRgb(17 * x + 3, 250 - 31 * y, (x * y * 53) & 0xFF); },
            c.topDown);
        // The two resolution fields lie at 38 and 42 in the headers, across and down. They are
        // overwritten because MakeBitmap writes a fixed value there.
        for (int at : {38, 42})
            qToLittleEndian<qint32>(c.dotsPerMeter, data.data() + at);
        const QImage reference =
            QImage::fromData(data, "BMP").convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(reference.isNull());
        TPicture picture;
        picture.LoadFromStream(Bitmap, data);
        EXPECT_EQ(picture.Image(), reference);
        EXPECT_EQ(picture.Image().format(), reference.format());
        // Comparing two images does not take in their resolution, so it is checked apart.
        EXPECT_EQ(picture.Image().dotsPerMeterX(), reference.dotsPerMeterX());
        EXPECT_EQ(picture.Image().dotsPerMeterY(), reference.dotsPerMeterY());
    }
}

// The first run stored belongs to the bottom row, so the top row uses palette entry 4 and must be
// qRgb(40, 80, 200). The pixel at x = 3 is the last of its run and shows that the run has its full
// length.
TEST(Picture, RunLengthBitmapDecodesWhenWhole)
{
    TPicture picture;
    picture.LoadFromStream(Bitmap, MakeRunLengthBitmap());
    ASSERT_EQ(picture.Image().size(), QSize(4, 4));
    for (int y = 0; y < 4; ++y) {
        const int i = 4 - y; // bottom-up: the last row stored first
        EXPECT_EQ(picture.Image().pixel(3, y), qRgb(i * 10, i * 20, i * 50)) << y;
    }
}

TEST(Picture, BrokenBitmapIsRejectedAndLeavesThePictureAsItWas)
{
    const QByteArray sound = MakeBitmap(5, 3, Corner);
    QByteArray badMagic = sound;
    badMagic[0] = 'X';
    QByteArray oddDepth = BitmapHeaders(2, 2, 12, 0, 64, 0) + QByteArray(64, '\x11');
    const QByteArray runLength = MakeRunLengthBitmap();
    struct Case {
        const char* Name;
        QByteArray Data;
        const char* Reason;
    };
    // Six bytes off the run lengths take away the end mark and the whole last row. The oversized
    // ones have headers and no pixels at all, so their size must be judged before the length of
    // the data, or the reason would be that it is cut short. A negative height counts by its
    // magnitude but appears in the message with its sign.
    const Case cases[] = {
        {"pixel data one byte short", sound.chopped(1), "the pixel data is cut short"},
        {"headers only", sound.left(54), "the pixel data is cut short"},
        {"run lengths cut", runLength.chopped(6), "the pixel data is cut short"},
        {"ten bytes", sound.left(10), "the data is too short"},
        {"wrong signature", badMagic, "the data does not start with 'BM'"},
        {"no width", BitmapHeaders(0, 2, 24, 0, 0, 0), "invalid size 0 × 2"},
        {"embedded PNG", BitmapHeaders(2, 2, 24, 5, 16, 0) + QByteArray(16, '\0'),
         "unsupported compression 5"},
        {"12 bits a pixel", oddDepth, "the data is not a valid Windows bitmap"},
        // The caps a JPEG photograph has: each side, and the pixels in all.
        {"16385 wide", BitmapHeaders(16385, 8, 1, 0, 0, 2),
         "an image of 16385 × 8 pixels is too large"},
        {"over 64 megapixels", BitmapHeaders(8192, -8193, 1, 0, 0, 2),
         "an image of 8192 × -8193 pixels is too large"},
    };
    for (const Case& c : cases) {
        TPicture picture;
        picture.LoadFromStream(Bitmap, MakeBitmap(2, 2, Corner));
        const QImage before = picture.Image();
        QSignalSpy changed(&picture, &TPicture::Changed);

        // The whole text is compared, so a change of wording in these messages has to be made here
        // as well.
        EXPECT_EQ(LoadError(picture, Bitmap, c.Data).toStdString(),
                  std::string("Cannot decode TBitmap image: ") + c.Reason)
            << c.Name;
        EXPECT_EQ(picture.Image(), before) << c.Name;
        EXPECT_EQ(changed.count(), 0) << c.Name;
    }
}

TEST(Picture, AssignCopiesTheGraphicAndLaterChangesToTheSourceLeaveTheCopyAlone)
{
    TPicture source;
    source.LoadFromStream(Bitmap, MakeBitmap(3, 2, Corner));
    source.SetTransparent(true);

    TPicture copy;
    copy.Assign(&source);
    EXPECT_EQ(copy.GraphicClass(), Bitmap);
    EXPECT_EQ(copy.Image(), source.Image());
    EXPECT_EQ(QSize(copy.Width(), copy.Height()), QSize(3, 2));
    EXPECT_TRUE(copy.Transparent());

    // Taken before the source changes, to compare the copy with itself later.
    const QImage copied = copy.Image();
    source.SetTransparent(false);
    source.LoadFromStream(Jpeg, EncodeJpeg(MakePattern(9, 7), {}));
    // The flag, the graphic and finally its absence: none of the three changes may reach the copy.
    // The source is now empty, and the loop below uses it as such.
    source.Clear();
    EXPECT_EQ(copy.GraphicClass(), Bitmap);
    EXPECT_EQ(copy.Image(), copied);
    EXPECT_TRUE(copy.Transparent());

    TPicture other;
    other.LoadFromStream(Jpeg, EncodeJpeg(MakePattern(9, 7), {}));
    // Assigning an empty picture and assigning null must both clear a target that held a graphic
    // before.
    for (const TPicture* empty :
         {static_cast<const TPicture*>(&source), static_cast<const TPicture*>(nullptr)}) {
        TPicture target;
        target.Assign(&other);
        target.Assign(empty);
        EXPECT_FALSE(target.HasGraphic());
        EXPECT_TRUE(target.GraphicClass().isEmpty());
        EXPECT_TRUE(target.Image().isNull());
        EXPECT_EQ(QSize(target.Width(), target.Height()), QSize(0, 0));
    }
}

TEST(Picture, ChangedFiresOnEveryChangeOfTheGraphicAndNeverOnFailure)
{
    TPicture picture;
    TPicture other;
    other.LoadFromStream(Jpeg, EncodeJpeg(MakePattern(9, 7), {}));
    QSignalSpy changed(&picture, &TPicture::Changed);
    const QByteArray bitmap = MakeBitmap(3, 2, Corner);

    struct Step {
        const char* Name;
        std::function<void()> Run;
        int Count;
    };
    // The counts are totals up to that step, so the order is part of the test. Transparency asked
    // for before there is a graphic is not in force after the load: the fifth step still counts as
    // a change. Cutting the bitmap to 60 bytes leaves its headers and six bytes of pixels.
    const Step steps[] = {
        {"transparency without a graphic", [&] { picture.SetTransparent(true); }, 0},
        {"load", [&] { picture.LoadFromStream(Bitmap, bitmap); }, 1},
        {"failed load", [&] { LoadError(picture, Bitmap, bitmap.left(60)); }, 1},
        {"unknown class", [&] { LoadError(picture, "TMetafile", bitmap); }, 1},
        {"transparency on", [&] { picture.SetTransparent(true); }, 2},
        {"transparency again", [&] { picture.SetTransparent(true); }, 2},
        {"assign", [&] { picture.Assign(&other); }, 3},
        {"clear", [&] { picture.Clear(); }, 4},
    };
    for (const Step& step : steps) {
        step.Run();
        EXPECT_EQ(changed.count(), step.Count) << step.Name;
    }
    // The signal carries the picture that changed as its argument.
    for (const QList<QVariant>& arguments : changed)
        EXPECT_EQ(arguments.at(0).value<QObject*>(), &picture);
}

TEST(Picture, DrawScalesEachAxisOnItsOwnAndCopiesOneForOneAtTheImageSize)
{
    TPicture picture;
    QImage canvas = Canvas({10, 10});
    {
        // The inner block ends the painter, so the canvas is complete before it is read.
        QPainter painter(&canvas);
        picture.Draw(painter, QRect(0, 0, 10, 10));
    }
    EXPECT_EQ(canvas, Canvas({10, 10})) << "an empty picture draws nothing";

    picture.LoadFromStream(Bitmap, MakeBitmap(2, 2, Corner));
    {
        QPainter painter(&canvas);
        picture.Draw(painter, QRect(1, 1, 2, 2));
        // Twice as wide but just as high: columns 4 to 7 show source columns 0, 0, 1, 1 without
        // blending, and the rows stay one for one.
        picture.Draw(painter, QRect(4, 4, 4, 2));
    }
    EXPECT_EQ(canvas.pixel(0, 0), qRgb(128, 128, 128));
    // This pixel lies between the two drawings, of which the first ends at 2 and the second starts
    // at 4.
    EXPECT_EQ(canvas.pixel(3, 3), qRgb(128, 128, 128));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(canvas.pixel(1 + x, 1 + y), Corner(x, y)) << "one for one " << x << "," << y;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.pixel(4 + x, 4 + y), Corner(x / 2, y))
                << "stretched " << x << "," << y;
}

// The sharper copy is drawn, device pixel for pixel, only on a device with two device
// pixels to a pixel; at one, and without a copy, the picture draws as ever.
TEST(Picture, TheSharperCopyIsDrawnOnlyAtTwoDevicePixelsToAPixel)
{
    // The picture and its sharper copy share no colour, so each pixel tells which one was drawn.
    // The copy alternates at every pixel, so any smoothing or shift would show too.
    const auto plain = [](int, int) { return qRgb(0, 0, 255); };
    const auto sharp = [](int x, int y) { return (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 255, 0); };
    struct Case {
        const char* what;
        bool withSharper;
        qreal ratio;
        bool drawsSharper;
    } cases[] = {
        {"ratio 1 with a sharper copy", true, 1.0, false},
        {"ratio 2 with a sharper copy", true, 2.0, true},
        {"ratio 2 without one", false, 2.0, false},
    };
    for (const Case& c : cases) {
        TPicture picture;
        picture.LoadFromStream(Bitmap, MakeBitmap(3, 2, plain));
        if (c.withSharper) picture.LoadSharperFromStream(MakeBitmap(6, 4, sharp));
        // At ratio 2 the canvas has 12 x 8 device pixels and the picture of 3 x 2 covers 6 x 4 of
        // them, exactly the size of the sharper copy. The rest must stay grey.
        QImage canvas = Canvas(QSize(6, 4) * c.ratio);
        canvas.setDevicePixelRatio(c.ratio);
        {
            QPainter painter(&canvas);
            picture.Draw(painter, QRect(0, 0, 3, 2));
        }
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x) {
                const bool inside = x < 3 * c.ratio && y < 2 * c.ratio;
                const QRgb expected = !inside          ? qRgb(128, 128, 128)
                                      : c.drawsSharper ? sharp(x, y)
                                                       : plain(x, y);
                ASSERT_EQ(canvas.pixel(x, y), expected) << c.what << " at " << x << "," << y;
            }
    }
}

TEST(Picture, ASharperCopyOfAnotherSizeIsRejectedAndANewGraphicDropsIt)
{
    const auto blue = [](int, int) { return qRgb(0, 0, 255); };
    TPicture picture;
    // Without a graphic there is no size that a sharper copy could be double of, so it is refused.
    EXPECT_THROW(picture.LoadSharperFromStream(MakeBitmap(6, 4, blue)), EInvalidGraphic);
    picture.LoadFromStream(Bitmap, MakeBitmap(3, 2, blue));
    // The copy must be twice the picture on both sides, here 6 x 4. The three sizes are wrong on
    // both sides, in height alone, and on the width alone.
    for (const QSize wrong : {QSize(3, 2), QSize(6, 5), QSize(5, 4)})
        EXPECT_THROW(picture.LoadSharperFromStream(MakeBitmap(wrong.width(), wrong.height(), blue)),
                     EInvalidGraphic)
            << wrong.width() << "x" << wrong.height();
    EXPECT_TRUE(picture.SharperImage().isNull());
    picture.LoadSharperFromStream(MakeBitmap(6, 4, blue));
    EXPECT_EQ(picture.SharperImage().size(), QSize(6, 4));
    TPicture copy;
    copy.Assign(&picture);
    EXPECT_EQ(copy.SharperImage().size(), QSize(6, 4));
    // The new graphic has the same size and pixels, and yet the copy goes: it belonged to the load
    // before.
    picture.LoadFromStream(Bitmap, MakeBitmap(3, 2, blue));
    EXPECT_TRUE(picture.SharperImage().isNull());
    // The mark goes before the extension of the file name. The dot in the folder's name must not
    // be taken for one, which the path without an extension shows.
    EXPECT_EQ(TPicture::SharperPath(QStringLiteral("/a.b/board.jpg")),
              QStringLiteral("/a.b/board@2x.jpg"));
    EXPECT_EQ(TPicture::SharperPath(QStringLiteral("/a.b/board")), QStringLiteral("/a.b/board@2x"));
}

// The photograph as the drawing path shows it from pixels decoded at a scale: copied where
// they are the target's device size, else scaled to it by a painter.
QImage DrawnFrom(const QImage& decoded, QSize target, qreal ratio)
{
    // Needs no fill, since the drawing covers the whole image. With the ratio set, the painter
    // counts in the target's pixels while the image holds ratio times as many.
    QImage drawn(target * ratio, QImage::Format_RGB32);
    drawn.setDevicePixelRatio(ratio);
    QPainter painter(&drawn);
    painter.drawImage(QRectF(QPointF(), QSizeF(target)), decoded, QRectF(decoded.rect()));
    return drawn;
}

// The same drawing through the picture itself, so that the two results can be compared. Draw may
// decode again on the way, although the picture is passed as const.
QImage DrawnAt(const TPicture& picture, QSize target, qreal ratio)
{
    QImage canvas = Canvas(target * ratio);
    canvas.setDevicePixelRatio(ratio);
    QPainter painter(&canvas);
    picture.Draw(painter, QRect(QPoint(), target));
    return canvas;
}

// On the 1280 x 1024 screen of the tests a 2600 x 1100 photograph fits at 1280 x 542, which
// half the scale covers; drawn larger it is decoded again, larger, and never smaller.
TEST(Picture, AJpegIsDecodedAtTheScaleItCanBeDrawnAtAndAgainWhenDrawnLarger)
{
    // The scale taken at load depends on the screen, so another screen size would make the numbers
    // below wrong.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 1024));
    const QByteArray stream = EncodeJpeg(MakePattern(2600, 1100), {2, 0});
    TPicture picture;
    picture.LoadFromStream(Jpeg, stream);
    EXPECT_EQ(QSize(picture.Width(), picture.Height()), QSize(2600, 1100));
    EXPECT_EQ(picture.DecodedSize(), QSize(1300, 550));
    // Image() gives the 2600 x 1100 pixels although only 1300 x 550 are kept for drawing.
    EXPECT_EQ(picture.Image(), JpegDecoder::Decode(stream)) << "the whole picture, when asked";
    EXPECT_EQ(picture.DecodedSize(), QSize(1300, 550)) << "asking for it changes no drawing";

    struct Step {
        const char* What;
        QSize Target;
        qreal Ratio;
        int Scale;
        QSize Decoded;
    };
    // The steps share one picture, and each builds on what is already decoded. 1400 x 600 is more
    // than scale 4 gives, and 5 gives 1625 x 687.5, rounded up to 688. The smaller drawing after
    // it keeps scale 5. At ratio 2, 1300 x 550 means 2600 x 1100 device pixels, which takes the
    // whole image.
    const Step steps[] = {
        {"at the size decoded", {1300, 550}, 1, 4, {1300, 550}},
        {"smaller", {650, 275}, 1, 4, {1300, 550}},
        {"larger", {1400, 600}, 1, 5, {1625, 688}},
        {"smaller again", {1300, 550}, 1, 5, {1625, 688}},
        {"at two device pixels to a pixel", {1300, 550}, 2, 8, {2600, 1100}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        const QImage drawn = DrawnAt(picture, step.Target, step.Ratio);
        EXPECT_EQ(picture.DecodedSize(), step.Decoded);
        const QImage decoded = JpegDecoder::Decode(stream, step.Scale);
        EXPECT_TRUE(drawn == DrawnFrom(decoded, step.Target, step.Ratio));
        if (decoded.size() == step.Target * step.Ratio) {
            EXPECT_TRUE(drawn == decoded) << "the decoded pixels one for one";
        }
    }
}

// Its header is read when it is loaded, its pixels only where a drawing needs them, at the
// scale that drawing needs. A copy whose pixels turn out damaged is dropped there.
TEST(Picture, AJpegsSharperCopyIsDecodedOnlyWhenDrawnAtTwoDevicePixelsToAPixel)
{
    const QByteArray photo = EncodeJpeg(MakePattern(40, 30), {});
    const QByteArray sharp = EncodeJpeg(MakePattern(80, 60), {});
    // The same photograph without a copy, to show what a drawing that does not use the copy must
    // look like.
    TPicture alone;
    alone.LoadFromStream(Jpeg, photo);
    struct Case {
        const char* What;
        QByteArray Sharper;
        qreal Ratio;
        QSize Target;
        QSize Decoded; // the sharper copy's; empty: the picture alone is drawn
        int Scale;
    };
    // The scale follows the device pixels: 20 x 15 at ratio 2 is 40 x 30, half of the copy's 80 x
    // 60, so scale 4 will do. The stream cut in half still has its header, so loading accepts it
    // and only the drawing finds the damage.
    const Case cases[] = {
        {"one device pixel to a pixel", sharp, 1, {40, 30}, {0, 0}, 0},
        {"two", sharp, 2, {40, 30}, {80, 60}, 8},
        {"two, drawn at half the size", sharp, 2, {20, 15}, {40, 30}, 4},
        {"two, its pixels cut short", sharp.left(sharp.size() / 2), 2, {40, 30}, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TPicture picture;
        picture.LoadFromStream(Jpeg, photo);
        picture.LoadSharperFromStream(c.Sharper);
        ASSERT_TRUE(picture.HasSharper());
        EXPECT_TRUE(picture.SharperDecodedSize().isEmpty());
        const QImage drawn = DrawnAt(picture, c.Target, c.Ratio);
        EXPECT_EQ(picture.SharperDecodedSize(), c.Decoded);
        if (c.Decoded.isEmpty()) {
            EXPECT_TRUE(drawn == DrawnAt(alone, c.Target, c.Ratio));
        } else {
            EXPECT_TRUE(drawn == JpegDecoder::Decode(sharp, c.Scale));
        }
        // The copy is gone only where a drawing at ratio 2 tried its pixels and failed. At ratio 1
        // it is not decoded and stays available.
        EXPECT_EQ(picture.HasSharper(), !c.Decoded.isEmpty() || c.Ratio < 2);
    }
}

// A scaled drawing is kept for the size it was made at; any change of the graphic must
// show at the next drawing of that size.
TEST(Picture, AStretchedDrawingShowsEachChangeOfTheGraphic)
{
    const auto red = [](int, int) { return qRgb(255, 0, 0); };
    const auto blue = [](int, int) { return qRgb(0, 0, 255); };
    // Each call draws on a fresh canvas, so the colour found comes from that one drawing and not
    // from an earlier one.
    const auto drawnAt = [](const TPicture& picture, const QRect& target) {
        QImage canvas = Canvas({8, 8});
        {
            QPainter painter(&canvas);
            picture.Draw(painter, target);
        }
        return canvas;
    };
    TPicture picture;
    picture.LoadFromStream(Bitmap, MakeBitmap(2, 2, red));
    EXPECT_EQ(drawnAt(picture, QRect(0, 0, 4, 4)).pixel(3, 3), qRgb(255, 0, 0));
    // Same size at another place: a drawing kept for its size must not also keep its position.
    EXPECT_EQ(drawnAt(picture, QRect(4, 4, 4, 4)).pixel(7, 7), qRgb(255, 0, 0)) << "moved";
    picture.LoadFromStream(Bitmap, MakeBitmap(2, 2, blue));
    EXPECT_EQ(drawnAt(picture, QRect(0, 0, 4, 4)).pixel(3, 3), qRgb(0, 0, 255)) << "reloaded";
    TPicture other;
    other.LoadFromStream(Bitmap, MakeBitmap(2, 2, red));
    picture.Assign(&other);
    EXPECT_EQ(drawnAt(picture, QRect(0, 0, 4, 4)).pixel(3, 3), qRgb(255, 0, 0)) << "assigned";
    picture.Clear();
    EXPECT_EQ(drawnAt(picture, QRect(0, 0, 4, 4)).pixel(3, 3), qRgb(128, 128, 128)) << "cleared";
}

TEST(Picture, TransparentBitmapLeavesOutTheColorOfItsBottomLeftPixel)
{
    // Red fills all but the upper right pixel. The bottom-left one, at (0, 1), is red, so the
    // three red pixels must let the grey through and only the green one is painted.
    const auto color = [](int x, int y) {
        return x == 1 && y == 0 ? qRgb(0, 200, 0) : qRgb(255, 0, 0);
    };
    TPicture picture;
    picture.LoadFromStream(Bitmap, MakeBitmap(2, 2, color));
    picture.SetTransparent(true);
    QImage canvas = Canvas({2, 2});
    {
        QPainter painter(&canvas);
        picture.Draw(painter, QRect(0, 0, 2, 2));
    }
    EXPECT_EQ(canvas.pixel(1, 0), qRgb(0, 200, 0));
    for (QPoint p : {QPoint(0, 0), QPoint(0, 1), QPoint(1, 1)})
        EXPECT_EQ(canvas.pixel(p), qRgb(128, 128, 128)) << p.x() << "," << p.y();
    EXPECT_EQ(picture.Image().pixel(0, 1), qRgb(255, 0, 0)) << "the pixels themselves are kept";
}

TEST(Image, AutoSizeTakesThePictureSizeWhenThePictureChanges)
{
    TImage image;
    EXPECT_EQ(image.size(), QSize(105, 105));
    EXPECT_FALSE(image.property("AutoSize").toBool());

    image.Picture()->LoadFromStream(Bitmap, MakeBitmap(3, 2, Corner));
    EXPECT_EQ(image.size(), QSize(105, 105)) << "without AutoSize the size stays";

    ASSERT_TRUE(image.setProperty("AutoSize", true));
    EXPECT_EQ(image.size(), QSize(3, 2)) << "switching AutoSize on fits the current picture";

    TPicture other;
    other.LoadFromStream(Jpeg, EncodeJpeg(MakePattern(20, 10), {}));
    // The property takes a pointer but copies the graphic into the control's own picture. Clearing
    // the other picture afterwards must therefore change nothing here.
    ASSERT_TRUE(image.setProperty("Picture", QVariant::fromValue(&other)));
    EXPECT_NE(image.Picture(), &other) << "the control keeps its own picture";
    EXPECT_EQ(image.Picture()->Image(), other.Image());
    EXPECT_EQ(image.size(), QSize(20, 10));

    other.Clear();
    EXPECT_TRUE(image.Picture()->HasGraphic());
    image.Picture()->Clear();
    EXPECT_EQ(image.size(), QSize(20, 10)) << "an empty picture does not shrink the control";
}

TEST(Image, PaintsThePictureAtTheOriginCentredOrStretched)
{
    struct Case {
        const char* Name;
        bool Stretch;
        bool Center;
        QRect Area; // where the 2 × 2 picture lands in the 4 × 4 control
    };
    // Centring puts the picture at (4 - 2) / 2 = 1 on both axes. Stretching doubles it, and the
    // division by scale below then maps columns 0 and 1 to source column 0, and 2 and 3 to 1.
    const Case cases[] = {
        {"origin", false, false, QRect(0, 0, 2, 2)},
        {"centred", false, true, QRect(1, 1, 2, 2)},
        {"stretched", true, false, QRect(0, 0, 4, 4)},
    };
    for (const Case& c : cases) {
        TImage image;
        image.resize(4, 4);
        image.Picture()->LoadFromStream(Bitmap, MakeBitmap(2, 2, Corner));
        image.setProperty("Stretch", c.Stretch);
        image.setProperty("Center", c.Center);
        const QImage shot = image.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // A grab has the size of the device pixels, so this also makes sure that one of them
        // stands for one pixel of the control.
        ASSERT_EQ(shot.size(), QSize(4, 4)) << c.Name;
        const int scale = c.Area.width() / 2;
        for (int y = c.Area.top(); y <= c.Area.bottom(); ++y)
            for (int x = c.Area.left(); x <= c.Area.right(); ++x)
                EXPECT_EQ(shot.pixel(x, y),
                          Corner((x - c.Area.left()) / scale, (y - c.Area.top()) / scale))
                    << c.Name << " at " << x << "," << y;
    }
}

TEST(Picture, BoardAssetsDecodeToTheirSizesAndThePhotographLikeTheReference)
{
    struct Case {
        const char* Path;
        QString GraphicClass;
        QSize Size;
    };
    // The sizes are those of the asset files themselves, so an asset exchanged for one of another
    // size has to be changed here too.
    const Case cases[] = {
        {"/assets/board.jpg", Jpeg, QSize(600, 510)},
        {"/assets/polarity.bmp", Bitmap, QSize(112, 48)},
    };
    for (const Case& c : cases) {
        // The macro must expand to a string literal, or QStringLiteral does not compile. It gives
        // the folder that holds assets.
        QFile file(QStringLiteral(SETUP_SOURCE_DIR) + QString::fromLatin1(c.Path));
        // The assets are committed with the sources: one missing is a broken checkout.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.Path << " is missing";
        const QByteArray data = file.readAll();
        TPicture picture;
        picture.LoadFromStream(c.GraphicClass, data);
        EXPECT_EQ(QSize(picture.Width(), picture.Height()), c.Size) << c.Path;
        if (c.GraphicClass == Jpeg)
            ExpectReferencePixels(QStringLiteral("the board photograph"), data, picture.Image());
    }
}
