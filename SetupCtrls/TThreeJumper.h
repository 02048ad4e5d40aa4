#pragma once
// Public header of the board makers' kit.
//
// A drawing of a three-pin header as it sits on a board: a grey base, three pins in a
// row and a jumper cap over two neighbouring pins or over none. Each click moves the cap
// on (left pair, right pair, off where AllowOpen permits) and then fires OnClick, so a
// handler always sees the new JumperState. Orientation turns the drawing; "left" and
// "right" always mean the ends of the upright (otUp) drawing. The background takes the
// Color of a TRadioPanel parent, or the button face colour on any other parent.
// Besides OnClick it publishes OnMouseDown, OnMouseMove and OnMouseUp (MouseEvents.h).
//
// Controls links it with a radio button for each state, in the order jsOpen, jsLeft,
// jsRight, nil where a state has none ([nil, LowRadio, HighRadio]): the jumper and its
// buttons then follow each other without a handler (PartControls.h). Controls, OnClick,
// AccessibleName ("Jumper"), Anchors and Align are those of every drawn part
// (TDrawnPart.h); unlike the others it never takes the keyboard focus.

#include "Colors.h"
#include "TDrawnPart.h"

#include <QImage>

class TThreeJumper : public TDrawnPart {
    Q_OBJECT
    Q_PROPERTY(TJumperState JumperState READ JumperState WRITE SetJumperState)
    Q_PROPERTY(uint BaseColor READ BaseColor WRITE SetBaseColor)
    Q_PROPERTY(uint PinColor READ PinColor WRITE SetPinColor)
    Q_PROPERTY(uint JumperColor READ JumperColor WRITE SetJumperColor)
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(Vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(bool AllowOpen READ AllowOpen WRITE SetAllowOpen)
    Q_PROPERTY(TMouseEvent OnMouseDown READ OnMouseDown WRITE SetOnMouseDown)
    Q_PROPERTY(TMouseMoveEvent OnMouseMove READ OnMouseMove WRITE SetOnMouseMove)
    Q_PROPERTY(TMouseEvent OnMouseUp READ OnMouseUp WRITE SetOnMouseUp)
public:
    // jsLeft: the cap joins the first and the middle pin; jsRight: the middle and the last.
    enum TJumperState { jsOpen, jsLeft, jsRight };
    Q_ENUM(TJumperState)
    // otUp/otDown lie flat (wider than high), otLeft/otRight stand upright. otDown is a
    // half turn, otLeft a quarter turn anticlockwise (left end at the bottom), otRight a
    // quarter turn clockwise (left end at the top).
    enum TOrientationType { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    Q_INVOKABLE explicit TThreeJumper(QWidget* parent = nullptr);

    // Setting jsOpen while AllowOpen is false is ignored.
    TJumperState JumperState() const { return m_jumperState; }
    void SetJumperState(TJumperState state);

    TColor BaseColor() const { return m_baseColor; }
    void SetBaseColor(TColor color) { ChangeLook(m_baseColor, color); }
    TColor PinColor() const { return m_pinColor; }
    void SetPinColor(TColor color) { ChangeLook(m_pinColor, color); }
    TColor JumperColor() const { return m_jumperColor; }
    void SetJumperColor(TColor color) { ChangeLook(m_jumperColor, color); }

    // Turning between the flat and the upright pair exchanges Width and Height at the
    // next paint, once the control has been painted; before its first paint (while a
    // description is loaded) the given size is taken to fit the orientation already.
    TOrientationType Orientation() const { return m_orientation; }
    void SetOrientation(TOrientationType orientation);

    // bsSingle outlines the base in black; bsNone leaves it without a visible border.
    Vcl::TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(Vcl::TBorderStyle style) { ChangeLook(m_borderStyle, style); }

    // Whether the cap may be taken off. Forbidding it while the cap is off puts the cap
    // on the left pair.
    bool AllowOpen() const { return m_allowOpen; }
    void SetAllowOpen(bool allow);

    TMouseEvent OnMouseDown() const { return m_mouse.OnMouseDown; }
    void SetOnMouseDown(const TMouseEvent& e) { m_mouse.OnMouseDown = e; }
    TMouseMoveEvent OnMouseMove() const { return m_mouse.OnMouseMove; }
    void SetOnMouseMove(const TMouseMoveEvent& e) { m_mouse.SetOnMouseMove(this, e); }
    TMouseEvent OnMouseUp() const { return m_mouse.OnMouseUp; }
    void SetOnMouseUp(const TMouseEvent& e) { m_mouse.OnMouseUp = e; }

    // Does what a user's click does: moves the cap on, then fires OnClick.
    void Click();

    void CheckDescription() const override;

protected:
    QString StateText() const override;
    void MouseClick(const QMouseEvent* release) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void DrawUpright(const QColor& background);

    TOrientationType m_orientation = otUp;
    TJumperState m_jumperState = jsOpen;
    QImage m_outBuffer;
    QImage m_drawBuffer;
    bool m_sizeSwapPending = false;
    bool m_paintedOnce = false;
    TColor m_baseColor = clGray;
    TColor m_jumperColor = clMaroon;
    TColor m_pinColor = clYellow;
    Vcl::TBorderStyle m_borderStyle = Vcl::bsSingle;
    bool m_allowOpen = true;
};
