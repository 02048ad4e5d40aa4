#pragma once
// Public header of the board makers' kit.
//
// A panel: a control with a surface of its own, filled with its colour, with
// optional bevels, that holds child controls. It publishes the mouse events of a
// control (see MouseEvents.h) and opens its PopupMenu on a right click.

#include "Colors.h"
#include "MouseEvents.h"
#include "TPopupMenu.h"
#include "VclTypes.h"

#include <QPointer>
#include <QWidget>

class TCustomPanel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(uint Color READ Color WRITE SetColor)
    Q_PROPERTY(Vcl::TBevelCut BevelOuter READ BevelOuter WRITE SetBevelOuter)
    Q_PROPERTY(Vcl::TBevelCut BevelInner READ BevelInner WRITE SetBevelInner)
    Q_PROPERTY(int BevelWidth READ BevelWidth WRITE SetBevelWidth)
    Q_CLASSINFO("Range:BevelWidth", "0..32767")
    Q_PROPERTY(int BorderWidth READ BorderWidth WRITE SetBorderWidth)
    Q_CLASSINFO("Range:BorderWidth", "0..32767")
    Q_PROPERTY(Vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool FullRepaint MEMBER m_fullRepaint)
    Q_PROPERTY(Vcl::TAnchors Anchors READ Anchors WRITE SetAnchors)
    Q_PROPERTY(Vcl::TAlign Align READ Align WRITE SetAlign)
    Q_PROPERTY(TPopupMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(TNotifyEvent OnClick READ OnClick WRITE SetOnClick)
    Q_PROPERTY(TNotifyEvent OnDblClick READ OnDblClick WRITE SetOnDblClick)
    Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
public:
    explicit TCustomPanel(QWidget* parent = nullptr);

    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    Vcl::TBevelCut BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(Vcl::TBevelCut bevel);
    Vcl::TBevelCut BevelInner() const { return m_bevelInner; }
    void SetBevelInner(Vcl::TBevelCut bevel);
    int BevelWidth() const { return m_bevelWidth; }
    // Stores the width as given; the range in the class information is not enforced here. Zero
    // draws no bevel, even when a cut is set.
    void SetBevelWidth(int width);
    int BorderWidth() const { return m_borderWidth; }
    // The gap between outer and inner bevel, in pixels. With BevelWidth 2 and BorderWidth 3, the
    // inner bevel starts 5 pixels from the edge, or 6 with bsSingle.
    void SetBorderWidth(int width);
    Vcl::TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(Vcl::TBorderStyle style);

    Vcl::TAnchors Anchors() const;
    // Virtual, so a subclass's version also runs when the property is written by name.
    virtual void SetAnchors(Vcl::TAnchors anchors);
    Vcl::TAlign Align() const;
    void SetAlign(Vcl::TAlign align);

    // Opened on a right click on the panel; not owned.
    TPopupMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu* menu);

    TNotifyEvent OnClick() const { return m_mouse.OnClick; }
    void SetOnClick(const TNotifyEvent& e) { m_mouse.OnClick = e; }
    TNotifyEvent OnDblClick() const { return m_mouse.OnDblClick; }
    void SetOnDblClick(const TNotifyEvent& e) { m_mouse.OnDblClick = e; }
    TMouseEvent OnMouseDown() const { return m_mouse.OnMouseDown; }
    void SetOnMouseDown(const TMouseEvent& e) { m_mouse.OnMouseDown = e; }
    TMouseMoveEvent OnMouseMove() const { return m_mouse.OnMouseMove; }
    // Unlike the other handlers, this one is set through a method of m_mouse that receives the
    // panel, not by assigning the member. Keep it that way when adding code that sets the handler.
    void SetOnMouseMove(const TMouseMoveEvent& e) { m_mouse.SetOnMouseMove(this, e); }
    TMouseEvent OnMouseUp() const { return m_mouse.OnMouseUp; }
    void SetOnMouseUp(const TMouseEvent& e) { m_mouse.OnMouseUp = e; }

    // Whether the panel covers its whole area with its own drawing.
    bool Opaque() const { return testAttribute(Qt::WA_OpaquePaintEvent); }
    // While set, Qt does not erase the area before a paint, so a subclass that leaves pixels
    // undrawn must clear it or stale content may show there.
    void SetOpaque(bool opaque) { setAttribute(Qt::WA_OpaquePaintEvent, opaque); }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Fills the background and draws the bevels; Paint() draws what is on top.
    void PaintBackground(QPainter& painter);
    // Does nothing here. An override gets the painter PaintBackground has used, so it should set
    // its own pen rather than rely on the one left over.
    virtual void Paint(QPainter& painter);
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // These initial values give a raised one-pixel outer bevel, no inner bevel and no border line.
    TColor m_color = clBtnFace;
    Vcl::TBevelCut m_bevelOuter = Vcl::bvRaised;
    Vcl::TBevelCut m_bevelInner = Vcl::bvNone;
    int m_bevelWidth = 1;
    int m_borderWidth = 0;
    Vcl::TBorderStyle m_borderStyle = Vcl::bsNone;
    bool m_fullRepaint = true;
    // Becomes null by itself when the menu is destroyed, so a right click never reaches a dead
    // menu.
    QPointer<TPopupMenu> m_popupMenu;
    TMouseEvents m_mouse;
};
