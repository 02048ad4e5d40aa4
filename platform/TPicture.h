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
    // picture then keeps what it had.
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
    // same picture in the same graphic class at exactly twice the width and height. Throws
    // EInvalidGraphic when it does not decode or has another size; the picture keeps what it
    // had. A new graphic drops it.
    void LoadSharperFromStream(const QByteArray& data);
    // Reads the file as LoadFromFile does and gives it to LoadSharperFromStream; messages
    // name the file as shownName.
    void LoadSharperFromFile(const QString& fileName, const QString& shownName);
    // The sharper copy's pixels; a null image without one.
    const QImage& SharperImage() const { return m_sharperImage; }
    // Where the sharper copy of a picture file lies: "board.jpg" -> "board@2x.jpg".
    static QString SharperPath(const QString& path);
    void Clear();

    bool HasGraphic() const { return !m_graphicClass.isEmpty(); }
    QString GraphicClass() const { return m_graphicClass; }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    // The pixels in QImage::Format_RGB32; a null image without a graphic.
    const QImage& Image() const { return m_image; }

    // A transparent bitmap leaves out every pixel of the colour of its bottom-left pixel
    // when drawn; JPEG graphics have no transparent colour and draw opaque regardless.
    // Without a graphic there is nothing to make transparent and the call does nothing.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);
    bool IsMetafileOrIcon() const { return false; }

    // Draws the graphic scaled into target, each axis on its own; a target of the image's
    // own size gets the pixels one for one. On a device with two or more device pixels to a
    // pixel the sharper copy is drawn instead, where there is one (and the picture is not a
    // transparent bitmap). Draws nothing without a graphic.
    void Draw(QPainter& painter, const QRect& target) const;
    // Whether the graphic has no transparent pixel, so that Draw covers every pixel of its
    // target on a device of a whole pixel ratio.
    bool IsOpaque() const;

signals:
    void Changed(QObject* sender);

private:
    void RebuildDrawImage();

    QString m_graphicClass;
    QImage m_image;
    QImage m_drawImage; // m_image, or with its transparent colour cut out
    QImage m_sharperImage;
    // The picture as Draw last scaled it, at the device size it was drawn at.
    mutable QImage m_scaled;
    mutable bool m_scaledFromSharper = false;
    bool m_transparent = false;
};
