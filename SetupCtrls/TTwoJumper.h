#pragma once
// Public header of the board makers' kit.
//
// A drawing of a two-pin header as it sits on a board: a grey base, two pins and a
// jumper cap over both pins or none. A click, or Space while it has the keyboard focus,
// fits or removes the cap and then fires OnClick, so a handler always sees the new
// Fitted. Changed() is emitted whenever Fitted really changes, by the user or by code.
//
// Controls links it with a radio button for the cap removed and one for the cap fitted, in
// that order ([OffRadio, OnRadio], nil for one without): the jumper and its buttons then
// follow each other without a handler (PartControls.h).
// Orientation turns the drawing. The background takes the Color of a TRadioPanel
// parent, or the button face colour on any other parent. Controls, OnClick,
// AccessibleName ("Jumper"), Anchors and Align are those of every drawn part (TDrawnPart.h).

#include "Colors.h"
#include "TDrawnPart.h"

#include <QImage>

class TTwoJumper : public TDrawnPart {
    Q_OBJECT
    Q_PROPERTY(bool Fitted READ Fitted WRITE SetFitted NOTIFY Changed)
    Q_PROPERTY(uint BaseColor READ BaseColor WRITE SetBaseColor)
    Q_PROPERTY(uint PinColor READ PinColor WRITE SetPinColor)
    Q_PROPERTY(uint JumperColor READ JumperColor WRITE SetJumperColor)
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(Vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
public:
    // otUp/otDown lie flat (wider than high), otLeft/otRight stand upright. otDown is a
    // half turn, otLeft a quarter turn anticlockwise, otRight a quarter turn clockwise.
    enum TOrientationType { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    Q_INVOKABLE explicit TTwoJumper(QWidget* parent = nullptr);

    bool Fitted() const { return m_fitted; }
    void SetFitted(bool fitted);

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

    // Does what a user's click does: fits or removes the cap, then fires OnClick.
    void Click();

    void CheckDescription() const override;

signals:
    void Changed();

protected:
    QString StateText() const override;
    void MouseClick(const QMouseEvent* release) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void DrawUpright(const QColor& background);

    TOrientationType m_orientation = otUp;
    bool m_fitted = false;
    QImage m_outBuffer;
    QImage m_drawBuffer;
    bool m_sizeSwapPending = false;
    bool m_paintedOnce = false;
    TColor m_baseColor = clGray;
    TColor m_jumperColor = clMaroon;
    TColor m_pinColor = clYellow;
    Vcl::TBorderStyle m_borderStyle = Vcl::bsSingle;
};
