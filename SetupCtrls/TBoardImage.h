#pragma once
// Public header of the board makers' kit.
//
// The panel that shows the board photograph and carries the highlight circles as its
// child controls. It keeps itself centred in its parent (CenterOnForm), remembers
// where the board description placed it (DesignLeft, DesignTop: popups are placed
// from it), and answers BoardImageStartEvent by playing a mouse entry, a click and a
// mouse exit on its First circle, which begins the tour of the board.

#include "TCustomPanel.h"
#include "TMainMenu.h"
#include "TPicture.h"

#include <QEvent>
#include <QHash>
#include <QPointer>

class QPainter;

#include "TBoardHighlight.h"

// Sent synchronously to a board image: opens and pins its First circle's popup.
inline const QEvent::Type BoardImageStartEvent = QEvent::Type(QEvent::User + 0xA2);

class TBoardImage : public TCustomPanel {
    Q_OBJECT
    Q_PROPERTY(TBoardHighlight* First READ First WRITE SetFirst)
    Q_PROPERTY(TMainMenu* Menu READ Menu WRITE SetMenu)
    Q_PROPERTY(bool CenterOnForm READ CenterOnForm WRITE SetCenterOnForm)
    Q_PROPERTY(bool Scale READ Scale WRITE SetScale)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(TPicture* Picture READ Picture WRITE SetPicture)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
public:
    Q_INVOKABLE explicit TBoardImage(QWidget* parent = nullptr);
    ~TBoardImage() override;

    // The circle on which BoardImageStartEvent acts; not owned.
    TBoardHighlight* First() const;
    void SetFirst(TBoardHighlight* first);
    // The main menu that the circles on this panel fill; not owned, never read here.
    TMainMenu* Menu() const { return m_menu; }
    void SetMenu(TMainMenu* menu) { m_menu = menu; }
    // Centre the panel in its parent (by the parent's outer size) at each paint.
    bool CenterOnForm() const { return m_centerOnForm; }
    void SetCenterOnForm(bool center) { m_centerOnForm = center; }
    // In a form designer, keep the height at width x AspectRatio.
    bool Scale() const { return m_scale; }
    void SetScale(bool scale);
    // Take the picture's size whenever the picture changes.
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool autoSize);
    // Draw the picture unscaled and centred (when not Stretch).
    bool Center() const { return m_center; }
    void SetCenter(bool center);
    // The panel's own picture; assigning copies the given one.
    TPicture* Picture() const { return m_picture; }
    void SetPicture(TPicture* picture);
    // Draw the picture scaled to the whole client area. A panel that stretches also fits
    // itself to its parent: where the size the description gave would not fit (the panel
    // centred on the form, when CenterOnForm), the panel and its circles shrink, all by one
    // factor, until it does, and grow back as the parent grows, never past that size.
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool transparent);

    double AspectRatio() const { return m_aspectRatio; }
    // The factor a stretching panel fits itself to a parent by: its parent's client of
    // the given size, in a window of the given outer size (where the panel centres by it;
    // an invalid size elsewhere). 1 where the described size fits, and for a panel that
    // does not stretch. The checker asks it for the screen it checks for.
    double FitScaleIn(QSize client, QSize outer) const;
    // The described size, or a place in the panel's described coordinates, at a factor, as
    // a fit lays them out.
    QSize DesignSize() const;
    static QRect ScaledRect(const QRect& r, double scale);
    // The factor the panel is drawn at to fit its parent: 1 where it fits as described.
    double FitScale() const { return m_fitScale; }
    bool PositionSaved() const { return m_positionSaved; }
    int DesignLeft() const { return m_designLeft; }
    int DesignTop() const { return m_designTop; }

    // The size AutoSize asks for; always true.
    bool CanAutoSize(int& newWidth, int& newHeight) const;

    // Where the picture is drawn, in the panel's coordinates.
    QRect DrawingRect() const;

    // The panel's own drawing: its colour, then the picture in DrawingRect.
    void DrawPicture(QPainter& painter) const;
    // Whether the picture alone draws every pixel of area (in the panel's coordinates) on a
    // device of the given pixel ratio, so that the panel's colour shows nowhere in it.
    bool PictureCovers(const QRect& area, qreal ratio) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void PictureUpdated();
    void InvalidateCircleLooks();
    void FitToParent();

    TPicture* m_picture = nullptr;
    bool m_stretch = false;
    bool m_center = false;
    bool m_transparent = false;
    bool m_painting = false;
    double m_aspectRatio = 1.0;
    bool m_scale = true;
    QPointer<TMainMenu> m_menu;
    bool m_centerOnForm = true;
    bool m_positionSaved = false;
    QPointer<QObject> m_first;
    int m_designLeft = 0;
    int m_designTop = 0;
    bool m_autoSize = true;
    // The size and the children's places the description gave, from which a fit scales.
    double m_fitScale = 1.0;
    bool m_fitting = false;
    QSize m_designSize;
    QHash<const QObject*, QRect> m_designGeometry;
};
