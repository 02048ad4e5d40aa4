#pragma once
// Public header of the board makers' kit.
//
// The image control: shows its picture at the top-left corner, unscaled, or scaled to the
// whole control with Stretch. With AutoSize it takes the picture's size whenever the
// picture changes.

#include "TPicture.h"

#include <QWidget>

class TImage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    Q_INVOKABLE explicit TImage(QWidget* parent = nullptr);

    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    // The control's own picture; writing copies the given picture into it.
    TPicture* Picture() const { return m_picture; }
    void SetPicture(TPicture* picture);
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    // Centres the unscaled picture in the control.
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    // Kept for the board description; the control always draws its picture opaque.
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PictureChanged();

    TPicture* m_picture = new TPicture(this);
    bool m_autoSize = false;
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
};
