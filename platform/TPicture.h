#pragma once
// Public header of the board makers' kit.
//
// A picture holding at most one graphic of a named graphic class, as a board description
// stores it: "TJPEGImage" for a JPEG stream, "TBitmap" for a Windows bitmap. Whoever shows
// the picture listens to Changed and redraws.

#include "PictureLimits.h"

#include <QImage>
#include <QObject>
#include <QString>

class QPainter;
class QRect;

class TPicture : public QObject {
    Q_OBJECT

public:
    explicit TPicture(QObject* parent = nullptr);

    // Decodes data as a graphic of the named class and makes it the picture's graphic.
    // Throws EInvalidGraphic for an unknown class or a stream that does not decode; the
    // picture then keeps what it had. A JPEG larger than it can be drawn on this machine's
    // screens (scaled down to fit one, in its device pixels) is decoded at the smallest of
    // libjpeg's scales that covers that size, and its stream is kept, shared as QByteArray
    // shares (bytes given with QByteArray::fromRawData must then outlive the picture), to
    // decode it again, larger, when it is drawn larger (Draw).
    void LoadFromStream(const QString& graphicClass, const QByteArray& data);
    // The most a picture file may hold (PictureLimits.h).
    static constexpr qint64 MaxFileBytes = PictureLimits::MaxFileBytes;
    // Reads the file whole, no more than MaxFileBytes of it, and loads it as LoadFromStream
    // does. Messages name the file as shownName (the path as the user wrote it). Throws
    // EInvalidGraphic when the file cannot be read or is larger; the picture then keeps
    // what it had.
    void LoadFromFile(const QString& graphicClass, const QString& fileName,
                      const QString& shownName);
    // Takes over the graphic of source (class, pixels, transparency); nullptr or an empty
    // source clears the picture.
    void Assign(const TPicture* source);
    // Gives the graphic a sharper copy for screens with two device pixels to a pixel: the
    // same picture in the same graphic class at exactly twice the width and height. Only
    // its header is read here: its pixels are decoded when it is first drawn on such a
    // screen, a JPEG at the scale drawn there, as the picture itself. Throws EInvalidGraphic
    // when its header does not read or gives another size; the picture keeps what it had.
    // A new graphic drops it.
    void LoadSharperFromStream(const QByteArray& data);
    // Reads the file as LoadFromFile does and gives it to LoadSharperFromStream; messages
    // name the file as shownName.
    void LoadSharperFromFile(const QString& fileName, const QString& shownName);
    // Whether the graphic has a sharper copy, decoded or not yet.
    bool HasSharper() const { return !m_sharper.Size.isEmpty(); }
    // The sharper copy's pixels, at twice the picture's size, decoded now where they were not;
    // a null image without a copy, or when its pixels do not decode (it is then dropped).
    const QImage& SharperImage() const;
    // Where the sharper copy of a picture file lies: "board.jpg" -> "board@2x.jpg".
    static QString SharperPath(const QString& path);
    void Clear();

    bool HasGraphic() const { return !m_graphicClass.isEmpty(); }
    QString GraphicClass() const { return m_graphicClass; }
    int Width() const { return m_picture.Size.width(); }
    int Height() const { return m_picture.Size.height(); }
    // The pixels at the picture's size in QImage::Format_RGB32; where only a smaller scale is
    // held for drawing, decoded whole now and kept beside it. A null image without a graphic.
    const QImage& Image() const;
    // The size of the pixels held for drawing: the picture's own, or a JPEG's at the scale
    // decoded (LoadFromStream, Draw); the sharper copy's once it was drawn, else empty.
    QSize DecodedSize() const { return m_picture.Image.size(); }
    QSize SharperDecodedSize() const { return m_sharper.Image.size(); }

    // A transparent bitmap leaves out every pixel of the colour of its bottom-left pixel
    // when drawn; JPEG graphics have no transparent colour and draw opaque regardless.
    // Without a graphic there is nothing to make transparent and the call does nothing.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool IsMetafileOrIcon() const { return false; }

    // Draws the graphic scaled into target, each axis on its own; a target of the image's
    // own size gets the pixels one for one. On a device with two or more device pixels to a
    // pixel the sharper copy is drawn instead, where there is one (and the picture is not a
    // transparent bitmap). A JPEG held at a scale smaller than the target's device pixels is
    // first decoded again at the smallest scale that covers them, and what is drawn is those
    // pixels scaled to the target. Draws nothing without a graphic.
    void Draw(QPainter& painter, const QRect& target) const;
    // Whether the graphic has no transparent pixel, so that Draw covers every pixel of its
    // target on a device of a whole pixel ratio.
    bool IsOpaque() const;

signals:
    void Changed(QObject* sender);

private:
    // A graphic's pixels as far as they were needed: a bitmap whole, a JPEG at Scale/8 of
    // its Size, its stream kept while that is less than whole.
    struct Pixels {
        QByteArray Stream;
        QSize Size{0, 0}; // the graphic's own
        int Scale = 8;
        QImage Image; // held for drawing; the sharper copy's only once it was drawn
        QImage Whole; // asked for through Image() or SharperImage() while Image is smaller
    };

    void RebuildDrawImage();
    // Where the pixels held for drawing do not cover deviceSize, decodes them again at the
    // smallest scale that does; false when that fails.
    bool Cover(Pixels& pixels, QSize deviceSize) const;
    const QImage& WholeImage(Pixels& pixels) const;

    QString m_graphicClass;
    // Decoded on demand from the kept streams: how large a picture is drawn is known only
    // when it is drawn, and a JPEG is decoded no larger than that.
    mutable Pixels m_picture;
    mutable Pixels m_sharper;
    mutable QImage m_drawImage; // m_picture's pixels, or with its transparent colour cut out
    // The picture as Draw last scaled it, at the device size it was drawn at.
    mutable QImage m_scaled;
    mutable bool m_scaledFromSharper = false;
    bool m_transparent = false;
};
