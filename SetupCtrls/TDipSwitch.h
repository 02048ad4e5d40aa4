#pragma once
// Public header of the board makers' kit.
//
// A drawing of a DIP switch block as it sits on a board: 1 to 16 levers side by side,
// each ON or OFF, with the "ON" legend and arrow at the top left and the position
// numbers 1..N under the levers. Clicking a lever flips it and then fires OnClick, so a
// handler always sees the new Value. Orientation turns the drawing of the block as
// TThreeJumper's does; "up" (ON) and the order 1..N always mean the upright (otUp)
// drawing, where lever 1 is at the left and ON is up.
//
// Value holds the levers, one bit a switch: bit 0 is switch 1, a set bit an ON lever.
// What the levers mean to the board's maker is shown, when Caption is not empty, as a
// readout on a line of text below the block, inside the control: Caption, a space and
// Base + Step * Bits, in hexadecimal ("0x300") or decimal ("768"). Bits is Value, or its
// complement within Switches bits when OnIsZero (an ON lever is a 0 bit, as many boards
// print it).
//
// Keyboard: the control takes the focus by click and by Tab. The arrow keys along the
// row of levers as it appears on the screen move the focused lever (Left/Right in otUp
// and otDown, Up/Down in otLeft and otRight); Space flips it. The focused lever has a
// dotted frame while the control has the focus.
//
// Changed() is emitted after every change of Value, whether a user or code made it;
// changing Base, Step or OnIsZero changes the readout but not Value, and emits nothing.
// The background of the readout line takes the Color of a TRadioPanel parent, or the
// button face colour on any other parent.
//
// Linked from the description, the block needs no handler: Controls lists a check box for
// each switch in order ([Switch1Box, Switch2Box, ...]), and each box and its lever follow
// each other (PartControls.h); ValueEdit names an edit field that shows the readout's
// number, and where the user types a number the levers can make (an address: "0x300" or
// "768"), they move to give it. A number they cannot make moves nothing and the readout
// line says so until the next change; a block with ValueEdit keeps its readout line even
// without Caption.
//
// OnClick, AccessibleName ("DIP switch"), Anchors and Align are those of every drawn part
// (TDrawnPart.h). A screen reader hears the readout and the focused lever, named after
// the block: "Base address 0x320, Base address switch 3, on" for a block named "Base
// address switch".

#include "Colors.h"
#include "TDrawnPart.h"
#include "TEdit.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <optional>

class TDipSwitch : public TDrawnPart {
    Q_OBJECT
    Q_PROPERTY(int Switches READ Switches WRITE SetSwitches)
    Q_CLASSINFO("Range:Switches", "1..16")
    Q_PROPERTY(int Value READ Value WRITE SetValue NOTIFY Changed)
    Q_PROPERTY(uint BodyColor READ BodyColor WRITE SetBodyColor)
    Q_PROPERTY(uint LeverColor READ LeverColor WRITE SetLeverColor)
    Q_PROPERTY(uint LegendColor READ LegendColor WRITE SetLegendColor)
    Q_PROPERTY(Vcl::TBorderStyle BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(TOrientationType Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Base READ Base WRITE SetBase)
    Q_PROPERTY(int Step READ Step WRITE SetStep)
    Q_PROPERTY(bool Hexadecimal READ Hexadecimal WRITE SetHexadecimal)
    Q_PROPERTY(bool OnIsZero READ OnIsZero WRITE SetOnIsZero)
    Q_PROPERTY(TEdit* ValueEdit READ ValueEdit WRITE SetValueEdit)
public:
    // otUp/otDown lie flat (wider than high), otLeft/otRight stand upright. otDown is a
    // half turn, otLeft a quarter turn anticlockwise (switch 1 at the bottom), otRight a
    // quarter turn clockwise (switch 1 at the top).
    enum TOrientationType { otUp, otDown, otLeft, otRight };
    Q_ENUM(TOrientationType)

    static constexpr int MaxSwitches = 16;

    Q_INVOKABLE explicit TDipSwitch(QWidget* parent = nullptr);

    // 1..MaxSwitches; any other count throws EPropertyError. Fewer switches drop the
    // levers past the new count from Value.
    int Switches() const { return m_switches; }
    void SetSwitches(int switches);

    // The bits past Switches are dropped when Value is set, so a description names
    // Switches before Value.
    int Value() const { return m_value; }
    void SetValue(int value);
    bool IsOn(int index) const
    {
        return index >= 0 && index < m_switches && (m_value >> index) & 1;
    }

    TColor BodyColor() const { return m_bodyColor; }
    void SetBodyColor(TColor color) { ChangeLook(m_bodyColor, color); }
    TColor LeverColor() const { return m_leverColor; }
    void SetLeverColor(TColor color) { ChangeLook(m_leverColor, color); }
    // The "ON" legend, its arrow, the position numbers and the focus frame.
    TColor LegendColor() const { return m_legendColor; }
    void SetLegendColor(TColor color) { ChangeLook(m_legendColor, color); }

    // bsSingle outlines the body in black; bsNone leaves it without a visible border.
    Vcl::TBorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(Vcl::TBorderStyle style) { ChangeLook(m_borderStyle, style); }

    // Turning between the flat and the upright pair exchanges the block's width and
    // height at the next paint, once the control has been painted; before its first
    // paint (while a description is loaded) the given size is taken to fit already.
    TOrientationType Orientation() const { return m_orientation; }
    void SetOrientation(TOrientationType orientation);

    // Empty: no readout, the block fills the control.
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    int Base() const { return m_base; }
    void SetBase(int base);
    int Step() const { return m_step; }
    void SetStep(int step);
    bool Hexadecimal() const { return m_hexadecimal; }
    void SetHexadecimal(bool hexadecimal);
    bool OnIsZero() const { return m_onIsZero; }
    void SetOnIsZero(bool onIsZero);

    // The value the levers encode: Value, or its complement within Switches bits when
    // OnIsZero.
    int Bits() const;
    // Base + Step * Bits, worked out in 64 bits and held to the range of int.
    int Encoded() const;
    // Sets the levers that encode the number and returns true; a number that is not
    // Base + Step * k for some 0 <= k < 2^Switches returns false and changes nothing.
    // With Step 0 only Base itself can be made, and the levers stay as they are.
    bool SetEncoded(int number);
    // Encoded as the readout shows it: "0x3F8" (upper-case digits) or "1016".
    QString EncodedText() const;
    // The readout's whole text: Caption, a space and EncodedText; empty without Caption.
    QString ReadoutText() const;
    // A number as a user types it: decimal ("768") or hexadecimal with 0x or 0X ("0x300"),
    // either with a leading minus, blanks around it allowed; nothing for anything else or
    // for a number outside the range of int.
    static std::optional<int> ParseNumber(const QString& text);

    // The lever the keyboard works on, 0-based; moved by the arrow keys and by a click.
    int FocusedSwitch() const { return m_focused; }

    // Does what a user's click on a lever does: flips it, then fires OnClick. An index
    // outside 0..Switches-1 does nothing.
    void Click(int index);

    // The lever under a point of the control, or -1 (the readout line, the margins).
    int SwitchAt(const QPoint& point) const;

    // The edit field of the readout's number; null when none is linked.
    TEdit* ValueEdit() const { return m_valueEdit; }
    void SetValueEdit(TEdit* edit);
    // What the readout line says of a typed number the levers cannot make; empty once the
    // levers change again or the field gives a number they can make.
    QString Refusal() const { return m_refusal; }

    void CheckDescription() const override;

signals:
    void Changed();

protected:
    QString StateText() const override;
    void MouseClick(const QMouseEvent* release) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int ReadoutHeight() const;
    QSize BlockSize() const;
    void DrawUpright(bool focusFrame);
    void DrawReadout(const QColor& background);
    void SetFocusedSwitch(int index);
    void ShowInLinks();
    void TakeTyped(bool finished);
    void SetRefusal(const QString& refusal);

    QPointer<TEdit> m_valueEdit;
    QString m_refusal;
    bool m_taking = false;
    int m_switches = 8;
    int m_value = 0;
    TColor m_bodyColor = 0x000000FF; // red, as many blocks are
    TColor m_leverColor = clWhite;
    TColor m_legendColor = clWhite;
    Vcl::TBorderStyle m_borderStyle = Vcl::bsSingle;
    TOrientationType m_orientation = otUp;
    QString m_caption;
    int m_base = 0;
    int m_step = 1;
    bool m_hexadecimal = true;
    bool m_onIsZero = false;
    int m_focused = 0;
    int m_pressed = -1;
    QImage m_outBuffer;
    QImage m_drawBuffer;
    bool m_sizeSwapPending = false;
    bool m_paintedOnce = false;
};
