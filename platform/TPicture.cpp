#include "TPicture.h"

#include "Errors.h"
#include "JpegDecoder.h"

#include <QFile>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace {

const QString JpegClass = QStringLiteral("TJPEGImage");
const QString BitmapClass = QStringLiteral("TBitmap");

quint16 Read16(const QByteArray& data, qsizetype at)
{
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
        if (count > 0) continue;
        if (code == 0) {
            ++row;
        } else if (code == 1) {
            return true;
        } else if (code == 2) {
            if (at + 2 > data.size()) return false;
            row += quint8(data[at + 1]);
            at += 2;
        } else {
            const qint64 bytes = bitsPerPixel == 4 ? (code + 1) / 2 : code;
            at += (bytes + 1) & ~qint64(1);
            if (at > data.size()) return false;
        }
    }
    return true;
}

// Qt's bitmap reader returns a partly filled image, the rest uninitialised, when the
// pixel data stops early; the header and the amount of data are therefore checked first.
// Returns why the data is not a whole bitmap, or an empty string.
QString BitmapDefect(const QByteArray& data)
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

} // namespace

TPicture::TPicture(QObject* parent)
    : QObject(parent)
{
}

void TPicture::LoadFromStream(const QString& graphicClass, const QByteArray& data)
{
    QImage image;
    if (graphicClass == JpegClass)
        image = JpegDecoder::Decode(data);
    else if (graphicClass == BitmapClass)
        image = DecodeBitmap(data);
    else
        throw EInvalidGraphic(QStringLiteral("Unknown graphic class '%1'").arg(graphicClass));

    m_graphicClass = graphicClass;
    m_image = image;
    m_sharperImage = QImage();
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
    m_image = source->m_image;
    m_drawImage = source->m_drawImage;
    m_sharperImage = source->m_sharperImage;
    m_scaled = QImage();
    m_transparent = source->m_transparent;
    emit Changed(this);
}

void TPicture::Clear()
{
    m_graphicClass.clear();
    m_image = QImage();
    m_drawImage = QImage();
    m_sharperImage = QImage();
    m_scaled = QImage();
    m_transparent = false;
    emit Changed(this);
}

void TPicture::LoadSharperFromStream(const QByteArray& data)
{
    if (!HasGraphic()) throw EInvalidGraphic(QStringLiteral("A sharper copy needs a picture"));
    const QImage image =
        m_graphicClass == JpegClass ? JpegDecoder::Decode(data) : DecodeBitmap(data);
    if (image.size() != m_image.size() * 2)
        throw EInvalidGraphic(
            QStringLiteral("The sharper copy is %1 x %2 pixels; twice the picture is %3 x %4")
                .arg(image.width())
                .arg(image.height())
                .arg(m_image.width() * 2)
                .arg(m_image.height() * 2));
    m_sharperImage = image;
    m_scaled = QImage();
    emit Changed(this);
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
    if (!HasGraphic() || transparent == m_transparent) return;
    m_transparent = transparent;
    RebuildDrawImage();
    emit Changed(this);
}

void TPicture::RebuildDrawImage()
{
    m_scaled = QImage();
    if (!m_transparent || m_graphicClass != BitmapClass) {
        m_drawImage = m_image;
        return;
    }
    // The colour is cut out once here so that drawing stays a plain copy.
    const QRgb key = m_image.pixel(0, m_image.height() - 1);
    QImage cut = m_image.convertToFormat(QImage::Format_ARGB32);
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
    const bool cutOut = m_transparent && m_graphicClass == BitmapClass;
    const bool sharper = !m_sharperImage.isNull() && !cutOut && ratio >= 2;
    if (!sharper && target.size() == m_drawImage.size()) {
        painter.drawImage(target.topLeft(), m_drawImage);
        return;
    }
    const QImage& source = sharper ? m_sharperImage : m_drawImage;
    const QSize deviceSize = (QSizeF(target.size()) * ratio).toSize();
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
           (m_sharperImage.isNull() || !m_sharperImage.hasAlphaChannel());
}
