#include "TPicture.h"

#include "Errors.h"
#include "JpegDecoder.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QRect>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

const QString JpegClass = QStringLiteral("TJPEGImage");
const QString BitmapClass = QStringLiteral("TBitmap");

quint16 Read16(const QByteArray& data, qsizetype at)
{
    // The low byte comes first; the casts to quint8 keep bytes above 127 from being sign-extended.
    return quint16(quint8(data.at(at)) | quint8(data.at(at + 1)) << 8);
}

quint32 Read32(const QByteArray& data, qsizetype at)
{
    return Read16(data, at) | quint32(Read16(data, at + 2)) << 16;
}

// Walks run-length records from start and tells whether they cover every row or reach
// the end-of-bitmap mark before the data runs out.
bool RunLengthDataComplete(const QByteArray& data, qint64 start, qint64 rows, int bitsPerPixel)
{
    qint64 at = start;
    qint64 row = 0;
    while (row < rows) {
        if (at + 2 > data.size()) return false;
        const auto count = quint8(data[at]);
        const auto code = quint8(data[at + 1]);
        at += 2;
        // A run is two bytes, length and colour, however many pixels it covers.
        if (count > 0) continue;
        if (code == 0) {
            ++row;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (at + 2 > data.size()) return false;
            // A jump carries two more bytes, columns then rows; only the rows matter here.
            row += quint8(data[at + 1]);
            at += 2;
        } else {
            // Literal pixels follow, padded to an even number of bytes: code 5 takes 3 bytes at 4
            // bits per pixel, padded to 4, and 5 bytes at 8 bits, padded to 6.
            const qint64 bytes = bitsPerPixel == 4 ? (code + 1) / 2 : code;
            at += (bytes + 1) & ~qint64(1);
            if (at > data.size()) return false;
        }
    }
    return true;
}

// Qt's bitmap reader returns a partly filled image, the rest uninitialised, when the
// pixel data stops early; the header and the amount of data are therefore checked first.
// Returns why the data is not a whole bitmap, or an empty string and then the bitmap's size
// in size, where one is given.
QString BitmapDefect(const QByteArray& data, QSize* size = nullptr)
{
    constexpr qint64 FileHeaderSize = 14;
    if (data.size() < FileHeaderSize + 12) return QStringLiteral("the data is too short");
    if (!data.startsWith("BM")) return QStringLiteral("the data does not start with 'BM'");
    const qint64 pixelOffset = Read32(data, 10);
    const qint64 infoSize = Read32(data, FileHeaderSize);
    const bool coreHeader = infoSize == 12;
    if (!coreHeader && (infoSize < 40 || infoSize > 1024))
        return QStringLiteral("unsupported header size %1").arg(infoSize);
    if (data.size() < FileHeaderSize + infoSize) return QStringLiteral("the header is cut short");

    const qint64 width = coreHeader ? Read16(data, 18) : qint32(Read32(data, 18));
    const qint64 height = coreHeader ? Read16(data, 20) : qint32(Read32(data, 22));
    const int bitsPerPixel = Read16(data, coreHeader ? 24 : 28);
    const quint32 compression = coreHeader ? 0 : Read32(data, 30);
    const qint64 colorsUsed = coreHeader ? 0 : Read32(data, 46);
    if (width <= 0 || height == 0)
        return QStringLiteral("invalid size %1 × %2").arg(width).arg(height);
    const qint64 rowCount = height < 0 ? -height : height;
    if (width > PictureLimits::MaxSide || rowCount > PictureLimits::MaxSide ||
        width * rowCount > PictureLimits::MaxPixels)
        return QStringLiteral("an image of %1 × %2 pixels is too large").arg(width).arg(height);

    qint64 headerEnd = FileHeaderSize + infoSize;
    if (infoSize == 40 && compression == 3) headerEnd += 12; // colour masks
    if (infoSize == 40 && compression == 6) headerEnd += 16;
    if (bitsPerPixel <= 8) {
        const qint64 colors = colorsUsed > 0 ? colorsUsed : qint64(1) << bitsPerPixel;
        headerEnd += colors * (coreHeader ? 3 : 4);
    }
    const qint64 pixelStart = std::max(pixelOffset, headerEnd);
    const qint64 rows = height < 0 ? -height : height;
    if (size) *size = QSize(int(width), int(rows));

    switch (compression) {
    case 0: // uncompressed
    case 3: // bit fields
    case 6: // bit fields with alpha
    {
        const qint64 stride = (width * bitsPerPixel + 31) / 32 * 4;
        if (pixelStart + stride * rows > data.size())
            return QStringLiteral("the pixel data is cut short");
        return {};
    }
    case 1: // 8-bit run lengths
    case 2: // 4-bit run lengths
        if (!RunLengthDataComplete(data, pixelStart, rows, compression == 2 ? 4 : 8))
            return QStringLiteral("the pixel data is cut short");
        return {};
    default:
        return QStringLiteral("unsupported compression %1").arg(compression);
    }
}

// The common bitmap, its 40-byte header followed by 24-bit rows without compression, read
// here as Qt's reader reads it: Qt's reader would first load every image format plugin. Any
// other bitmap gives a null image and is left to Qt.
QImage DecodePlainBitmap(const QByteArray& data)
{
    constexpr qint64 PixelStart = 54;
    if (Read32(data, 10) != PixelStart || Read32(data, 14) != 40 || Read16(data, 26) != 1 ||
        Read16(data, 28) != 24 || Read32(data, 30) != 0)
        return {};
    const int dotsX = qint32(Read32(data, 38)), dotsY = qint32(Read32(data, 42));
    if (dotsX <= 0 || dotsY <= 0) return {};
    const int width = qint32(Read32(data, 18)), height = qint32(Read32(data, 22));
    const int rows = height < 0 ? -height : height;
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    QImage image(width, rows, QImage::Format_RGB32);
    if (image.isNull()) return {};
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData()) + PixelStart;
    for (int row = 0; row < rows; ++row) {
        const uchar* from = bytes + stride * row;
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(height < 0 ? row : rows - 1 - row));
        for (int x = 0; x < width; ++x, from += 3)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    image.setDotsPerMeterX(dotsX);
    image.setDotsPerMeterY(dotsY);
    return image;
}

QImage DecodeBitmap(const QByteArray& data)
{
    QString defect = BitmapDefect(data);
    QImage image;
    if (defect.isEmpty()) image = DecodePlainBitmap(data);
    if (defect.isEmpty() && image.isNull()) {
        image = QImage::fromData(data, "BMP");
        if (image.isNull()) defect = QStringLiteral("the data is not a valid Windows bitmap");
    }
    if (!defect.isEmpty())
        throw EInvalidGraphic(QStringLiteral("Cannot decode TBitmap image: ") + defect);
    return image.convertToFormat(QImage::Format_RGB32);
}

// The size of a bitmap as its header gives it; throws as DecodeBitmap does for data that is
// not a whole bitmap.
QSize BitmapSize(const QByteArray& data)
{
    QSize size;
    const QString defect = BitmapDefect(data, &size);
    if (!defect.isEmpty())
        throw EInvalidGraphic(QStringLiteral("Cannot decode TBitmap image: ") + defect);
    return size;
}

// The largest size, in device pixels, that a picture of that size is drawn at scaled down to
// fit one of the screens whole, as a stretching board image fitted to a maximised window is
// at most: the picture's own size where it fits a screen, or where there is no screen.
QSize LargestFittedSize(QSize size)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return size;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return size;
    QSize largest(0, 0);
    for (const QScreen* screen : screens) {
        const QSizeF device = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
        const qreal fit = std::min(device.width() / size.width(), device.height() / size.height());
        if (fit >= 1) return size;
        largest = largest.expandedTo(
            QSize(int(std::ceil(size.width() * fit)), int(std::ceil(size.height() * fit))));
    }
    return largest;
}

} // namespace

TPicture::TPicture(QObject* parent)
    : QObject(parent)
{
}

void TPicture::LoadFromStream(const QString& graphicClass, const QByteArray& data)
{
    Pixels pixels;
    if (graphicClass == JpegClass) {
        // Decoded now, at the most it can be drawn at on these screens, so that a damaged
        // stream is refused here and the pixels are ready for the first paint.
        pixels.Size = JpegDecoder::ImageSize(data);
        pixels.Scale = JpegDecoder::ScaleFor(pixels.Size, LargestFittedSize(pixels.Size));
        pixels.Image = JpegDecoder::Decode(data, pixels.Scale);
        if (pixels.Scale < JpegDecoder::FullScale) pixels.Stream = data;
    } else if (graphicClass == BitmapClass) {
        pixels.Image = DecodeBitmap(data);
        pixels.Size = pixels.Image.size();
    } else {
        throw EInvalidGraphic(QStringLiteral("Unknown graphic class '%1'").arg(graphicClass));
    }

    m_graphicClass = graphicClass;
    m_picture = pixels;
    m_sharper = Pixels();
    m_transparent = false;
    RebuildDrawImage();
    emit Changed(this);
}

namespace {

// The whole file, no more than TPicture::MaxFileBytes of it.
QByteArray ReadPictureFile(const QString& fileName, const QString& shownName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInvalidGraphic(QStringLiteral("cannot read '%1'").arg(shownName));
    QByteArray bytes;
    if (!file.isSequential() && file.size() <= TPicture::MaxFileBytes) {
        bytes = file.readAll();
    } else {
        // A stream of unknown length: read in pieces, never more than the limit.
        while (bytes.size() <= TPicture::MaxFileBytes) {
            const QByteArray piece = file.read(1 << 20);
            if (piece.isEmpty()) break;
            bytes += piece;
        }
    }
    if (bytes.size() > TPicture::MaxFileBytes)
        throw EInvalidGraphic(QStringLiteral("'%1' is larger than %2 MiB")
                                  .arg(shownName)
                                  .arg(TPicture::MaxFileBytes >> 20));
    return bytes;
}

} // namespace

void TPicture::LoadFromFile(const QString& graphicClass, const QString& fileName,
                            const QString& shownName)
{
    LoadFromStream(graphicClass, ReadPictureFile(fileName, shownName));
}

void TPicture::LoadSharperFromFile(const QString& fileName, const QString& shownName)
{
    const QByteArray bytes = ReadPictureFile(fileName, shownName);
    try {
        LoadSharperFromStream(bytes);
    } catch (const EInvalidGraphic& error) {
        throw EInvalidGraphic(QStringLiteral("'%1': %2").arg(shownName, error.Message()));
    }
}

void TPicture::Assign(const TPicture* source)
{
    if (source == this) return;
    if (!source || !source->HasGraphic()) {
        Clear();
        return;
    }
    m_graphicClass = source->m_graphicClass;
    m_picture = source->m_picture;
    m_sharper = source->m_sharper;
    m_drawImage = source->m_drawImage;
    m_scaled = QImage();
    m_transparent = source->m_transparent;
    emit Changed(this);
}

void TPicture::Clear()
{
    m_graphicClass.clear();
    m_picture = Pixels();
    m_sharper = Pixels();
    m_drawImage = QImage();
    m_scaled = QImage();
    m_transparent = false;
    emit Changed(this);
}

void TPicture::LoadSharperFromStream(const QByteArray& data)
{
    if (!HasGraphic()) throw EInvalidGraphic(QStringLiteral("A sharper copy needs a picture"));
    // Only the header is read: a screen of one device pixel to a pixel never draws the copy,
    // and four times the picture's pixels are not decoded for nothing.
    Pixels sharper;
    sharper.Size = m_graphicClass == JpegClass ? JpegDecoder::ImageSize(data) : BitmapSize(data);
    if (sharper.Size != m_picture.Size * 2)
        throw EInvalidGraphic(
            QStringLiteral("The sharper copy is %1 x %2 pixels; twice the picture is %3 x %4")
                .arg(sharper.Size.width())
                .arg(sharper.Size.height())
                .arg(m_picture.Size.width() * 2)
                .arg(m_picture.Size.height() * 2));
    sharper.Stream = data;
    m_sharper = sharper;
    m_scaled = QImage();
    emit Changed(this);
}

const QImage& TPicture::SharperImage() const
{
    return WholeImage(m_sharper);
}

const QImage& TPicture::Image() const
{
    return WholeImage(m_picture);
}

const QImage& TPicture::WholeImage(Pixels& pixels) const
{
    // The stream is kept only while less than the whole is held.
    if (pixels.Stream.isEmpty()) return pixels.Image;
    if (!pixels.Whole.isNull()) return pixels.Whole;
    try {
        pixels.Whole = m_graphicClass == JpegClass ? JpegDecoder::Decode(pixels.Stream)
                                                   : DecodeBitmap(pixels.Stream);
    } catch (const EInvalidGraphic& error) {
        qWarning("%s: %s",
                 &pixels == &m_sharper ? "The sharper copy is left out"
                                       : "The whole picture cannot be had",
                 qPrintable(error.Message()));
        // A sharper copy whose pixels do not decode is dropped; the picture is drawn alone.
        if (&pixels == &m_sharper) m_sharper = Pixels();
    }
    return pixels.Whole;
}

bool TPicture::Cover(Pixels& pixels, QSize deviceSize) const
{
    if (!pixels.Image.isNull() &&
        (pixels.Scale == JpegDecoder::FullScale || (pixels.Image.width() >= deviceSize.width() &&
                                                    pixels.Image.height() >= deviceSize.height())))
        return true;
    QImage image;
    int scale = JpegDecoder::FullScale;
    try {
        if (m_graphicClass == JpegClass) {
            scale = JpegDecoder::ScaleFor(pixels.Size, deviceSize);
            image = JpegDecoder::Decode(pixels.Stream, scale);
        } else {
            image = DecodeBitmap(pixels.Stream);
        }
    } catch (const EInvalidGraphic& error) {
        qWarning("%s: %s",
                 &pixels == &m_sharper ? "The sharper copy is left out"
                                       : "The picture is drawn from the pixels it holds",
                 qPrintable(error.Message()));
        return false;
    }
    if (image.size() != JpegDecoder::ScaledSize(pixels.Size, scale)) return false;
    pixels.Image = image;
    pixels.Scale = scale;
    if (scale == JpegDecoder::FullScale) {
        pixels.Stream.clear();
        pixels.Whole = QImage();
    }
    // A JPEG is never cut out: its pixels are drawn as they are.
    if (&pixels == &m_picture) m_drawImage = image;
    m_scaled = QImage();
    return true;
}

QString TPicture::SharperPath(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const qsizetype at = dot > slash ? dot : path.size();
    return path.left(at) + QStringLiteral("@2x") + path.mid(at);
}

void TPicture::SetTransparent(bool transparent)
{
    // Without a graphic there is no corner pixel for RebuildDrawImage to read.
    if (!HasGraphic() || transparent == m_transparent) return;
    m_transparent = transparent;
    RebuildDrawImage();
    emit Changed(this);
}

void TPicture::RebuildDrawImage()
{
    m_scaled = QImage();
    const QImage& image = m_picture.Image;
    if (!m_transparent || m_graphicClass != BitmapClass) {
        m_drawImage = image;
        return;
    }
    // The colour is cut out once here so that drawing stays a plain copy.
    const QRgb key = image.pixel(0, image.height() - 1);
    QImage cut = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < cut.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(cut.scanLine(y));
        for (int x = 0; x < cut.width(); ++x)
            if (row[x] == key) row[x] = 0;
    }
    m_drawImage = cut;
}

void TPicture::Draw(QPainter& painter, const QRect& target) const
{
    if (!HasGraphic() || target.isEmpty()) return;
    const QPaintDevice* device = painter.device();
    const qreal ratio = device ? device->devicePixelRatioF() : 1.0;
    const QSize deviceSize = (QSizeF(target.size()) * ratio).toSize();
    const bool cutOut = m_transparent && m_graphicClass == BitmapClass;
    bool sharper = HasSharper() && !cutOut && ratio >= 2;
    if (sharper && !Cover(m_sharper, deviceSize)) {
        // Its header read, but its pixels do not: the picture is drawn alone.
        m_sharper = Pixels();
        sharper = false;
    }
    // Where decoding larger fails the pixels held are drawn scaled up.
    if (!sharper) Cover(m_picture, deviceSize);
    if (!sharper && target.size() == m_drawImage.size()) {
        painter.drawImage(target.topLeft(), m_drawImage);
        return;
    }
    const QImage& source = sharper ? m_sharper.Image : m_drawImage;
    if (sharper && deviceSize == source.size()) {
        painter.drawImage(QRectF(target), source, QRectF(source.rect()));
        return;
    }
    // Scaling a photograph costs far more than copying it, and a board image keeps its size
    // for long: the scaled picture is kept for the size and pixel ratio it was made at.
    if (m_scaled.size() != deviceSize || m_scaled.devicePixelRatio() != ratio ||
        m_scaledFromSharper != sharper) {
        m_scaled = QImage(deviceSize, source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
        m_scaled.setDevicePixelRatio(ratio);
        m_scaled.fill(Qt::transparent);
        QPainter scaler(&m_scaled);
        scaler.drawImage(QRectF(QPointF(), QSizeF(target.size())), source, QRectF(source.rect()));
        m_scaledFromSharper = sharper;
    }
    painter.drawImage(target.topLeft(), m_scaled);
}

bool TPicture::IsOpaque() const
{
    return HasGraphic() && !m_drawImage.hasAlphaChannel() &&
           (m_sharper.Image.isNull() || !m_sharper.Image.hasAlphaChannel());
}
