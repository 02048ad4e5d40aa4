#pragma once
// Public header of the board makers' kit.
//
// A drawing of a rotary switch as it sits on a board: a round body with a dial and an
// arrow pointing at the current position, the positions' labels round the outside.
// Positions lie evenly spaced clockwise, position 0 at the top (12 o'clock), as on the
// hexadecimal switches boards carry. A left click, the wheel turned up, Right, Up and
// Space step forward; a right click, Shift with a left click, the wheel turned down,
// Left and Down step back; each step wraps round as the switch does and then fires
// OnClick, so a handler sees the new Position. Home and End go to the first and the last
// position. Changed() is emitted whenever Position really changes, by the user or by
// code. The background takes the Color of a TRadioPanel parent, or the button face
// colour on any other parent. Controls (the radio buttons of the positions, in order, nil
// for a position without one), OnClick, AccessibleName ("Rotary switch"), Anchors and
// Align are those of every drawn part (TDrawnPart.h).

#include "Colors.h"
#include "TDrawnPart.h"

#include <QStringList>
#include <optional>

class TRotarySwitch : public TDrawnPart {
    Q_OBJECT
    // Positions before Position: a description sets them in the order written.
    Q_PROPERTY(int Positions READ Positions WRITE SetPositions)
    Q_CLASSINFO("Range:Positions", "2..16")
    Q_PROPERTY(int Position READ Position WRITE SetPosition NOTIFY Changed)
    Q_PROPERTY(QStringList Labels READ Labels WRITE SetLabels)
    Q_PROPERTY(uint BodyColor READ BodyColor WRITE SetBodyColor)
    Q_PROPERTY(uint DialColor READ DialColor WRITE SetDialColor)
    Q_PROPERTY(uint ArrowColor READ ArrowColor WRITE SetArrowColor)
    Q_PROPERTY(uint LabelColor READ LabelColor WRITE SetLabelColor)
public:
    static constexpr int MinPositions = 2;
    static constexpr int MaxPositions = 16;

    Q_INVOKABLE explicit TRotarySwitch(QWidget* parent = nullptr);

    // 2..16; any other number throws EPropertyError and changes nothing. Fewer positions
    // than the current Position + 1 move the switch to the last one.
    int Positions() const { return m_positions; }
    void SetPositions(int positions);

    // 0..Positions - 1; any other number is ignored (a description is told of it).
    int Position() const { return m_position; }
    void SetPosition(int position);

    // One label a position, or none for "0".."9", "A".."F". A description must give as
    // many as Positions; a label missing in code shows the default one.
    QStringList Labels() const { return m_labels; }
    void SetLabels(const QStringList& labels);
    // The label shown at a position.
    QString LabelAt(int position) const;

    TColor BodyColor() const { return m_bodyColor; }
    void SetBodyColor(TColor color) { ChangeLook(m_bodyColor, color); }
    TColor DialColor() const { return m_dialColor; }
    void SetDialColor(TColor color) { ChangeLook(m_dialColor, color); }
    TColor ArrowColor() const { return m_arrowColor; }
    void SetArrowColor(TColor color) { ChangeLook(m_arrowColor, color); }
    TColor LabelColor() const { return m_labelColor; }
    void SetLabelColor(TColor color) { ChangeLook(m_labelColor, color); }

    // Does what a user's step does: one position on (or back), wrapping, then OnClick.
    void StepForward();
    void StepBack();

    void CheckDescription() const override;

signals:
    void Changed();

protected:
    QString StateText() const override;
    void MouseClick(const QMouseEvent* release) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Step(int by);

    int m_positions = 10;
    int m_position = 0;
    // The last Position refused since one was taken: the description that wrote it is told.
    std::optional<int> m_refusedPosition;
    QStringList m_labels;
    TColor m_bodyColor = clGray;
    TColor m_dialColor = clBlack;
    TColor m_arrowColor = clWhite;
    TColor m_labelColor = clBlack;
    bool m_rightPressed = false;
    bool m_leftPressShifted = false;
    int m_wheelRest = 0;
};
