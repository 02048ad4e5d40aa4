#pragma once
// How assistive technology sees a drawn part of the board: a control with a value, its
// state, that can be read and set without a pointer. A two-pin jumper is a check box
// (checked while the cap is fitted), a rotary switch a dial, a three-pin jumper and a DIP
// switch block sliders over their states; the value's text is what the part says of its
// state ("Jumper cap on the left pin pair", "position 4", "Base address 0x320, DIP switch
// 2, on"), read after the part's name (its AccessibleName).

#include <QAccessibleWidget>

class PartAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    PartAccessible(QWidget* part, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // Makes every part answer with this interface; safe to call more than once.
    static void Install();
};
