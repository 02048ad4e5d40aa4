// A drawn part and the radio buttons its description links it with follow each other,
// with no handler: the two-pin jumper and the rotary switch (the three-pin jumper and the
// DIP switch block have their own tests of it). And every part as a screen reader sees
// it: a role, a value and its text, which it can also set, and the name the description
// gives it, in the board's language.

#include "KitClasses.h"
#include "TDescriptionLoader.h"
#include "TDipSwitch.h"
#include "TForm.h"
#include "TRadioButton.h"
#include "TRotarySwitch.h"
#include "TThreeJumper.h"
#include "TTwoJumper.h"
#include "TestSupport.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A form with the part described by `part` and three radio buttons A, B and C.
std::unique_ptr<TForm> Linked(const QByteArray& part, DescriptionLoad* load = nullptr)
{
    // Linked is the common start of these tests: it wraps the part's description in a form, loads
    // it with the kit's classes, and hands back the form, through which the tests find every
    // component by name.
    auto form = std::make_unique<TForm>();
    TDescriptionLoader loader;
    loader.RegisterClasses(KitClasses());
    const QByteArray text = "object F: TForm\n" + part +
                            "  object A: TRadioButton\n    Top = 60\n  end\n"
                            "  object B: TRadioButton\n    Top = 80\n  end\n"
                            "  object C: TRadioButton\n    Top = 100\n  end\n"
                            "end\n";
    const DescriptionLoad loaded = loader.TryLoad(form.get(), text, QStringLiteral("part.desc"));
    // The outcome goes out only to a caller that asks for it. The others notice a load that went
    // wrong by the part or its state not being there.
    if (load) *load = loaded;
    return form;
}

// One character for each button in the order A, B, C: ".x." means B alone is checked, "..." none.
// All three buttons must exist, since the search result is used without a test for null.
QString Checked(const TForm& form)
{
    QString marks;
    for (const char* name : {"A", "B", "C"})
        marks += form.findChild<TRadioButton*>(QLatin1String(name))->isChecked() ? QLatin1Char('x')
                                                                                 : QLatin1Char('.');
    return marks;
}

// Null when the form has no radio button of that name; the callers here ask only for names that
// Linked writes.
TRadioButton* Radio(const TForm& form, const char* name)
{
    return form.findChild<TRadioButton*>(QLatin1String(name));
}

// The place in Controls is the state: A stands for 0, cap removed, and B for 1, cap fitted. C is
// not linked and must stay unchecked throughout. Fitted is set before Controls in the text, so
// linking has to take over a state the jumper already has.
TEST(PartLinks, TheTwoPinJumperAndItsTwoButtonsFollowEachOther)
{
    const auto form = Linked("  object J: TTwoJumper\n"
                             "    Fitted = True\n"
                             "    Controls = [A, B]\n"
                             "  end\n");
    auto* jumper = form->findChild<TTwoJumper*>(QStringLiteral("J"));
    ASSERT_TRUE(jumper);
    EXPECT_EQ(Checked(*form), QStringLiteral(".x."));
    // First the direction from part to buttons, then from a button back to the part. Each step
    // starts from the state the one before it left, so their order matters.
    jumper->Click();
    EXPECT_FALSE(jumper->Fitted());
    EXPECT_EQ(Checked(*form), QStringLiteral("x.."));
    Radio(*form, "B")->click();
    EXPECT_TRUE(jumper->Fitted());
    EXPECT_EQ(Checked(*form), QStringLiteral(".x."));
}

// Controls gives positions 0 to 3 the entries A, none, B and C. Position 2 therefore checks B at
// load, and one step on to 3 checks C.
TEST(PartLinks, TheRotarySwitchAndItsButtonsFollowEachOtherAndAPositionWithoutOneChecksNone)
{
    const auto form = Linked("  object R: TRotarySwitch\n"
                             "    Positions = 4\n"
                             "    Position = 2\n"
                             "    Controls = [A, nil, B, C]\n"
                             "  end\n");
    auto* dial = form->findChild<TRotarySwitch*>(QStringLiteral("R"));
    ASSERT_TRUE(dial);
    EXPECT_EQ(Checked(*form), QStringLiteral(".x."));
    dial->StepForward();
    EXPECT_EQ(Checked(*form), QStringLiteral("..x"));
    Radio(*form, "A")->click();
    EXPECT_EQ(dial->Position(), 0);
    // From 0 the dial steps to position 1, whose entry is nil. The button of the old position must
    // lose its mark though no other gains one.
    dial->StepForward();
    EXPECT_EQ(dial->Position(), 1);
    EXPECT_EQ(Checked(*form), QStringLiteral("..."));
}

// A list needs one entry per state: the jumper has two, the rotary switch as many as Positions
// says. Three entries are one too many for the first and one too few for the second, and both are
// refused with the same wording.
TEST(PartLinks, ALinkOfTheWrongLengthIsRefusedAtItsLine)
{
    const struct {
        const char* part;
        const char* message;
    } cases[] = {
        {"  object J: TTwoJumper\n    Controls = [A, B, C]\n  end\n",
         "Component 'J' (TTwoJumper), property 'Controls': lists 3 controls for 2 states: give "
         "one for each, in order (nil for a state without one)"},
        {"  object R: TRotarySwitch\n    Positions = 4\n    Controls = [A, B, C]\n  end\n",
         "Component 'R' (TRotarySwitch), property 'Controls': lists 3 controls for 4 states: "
         "give one for each, in order (nil for a state without one)"},
    };
    for (const auto& c : cases) {
        DescriptionLoad load;
        // The returned form is dropped at the end of this statement; what the checks below read is
        // kept in load.
        Linked(c.part, &load);
        ASSERT_TRUE(load.fault) << c.part;
        EXPECT_EQ(load.fault->Message().toStdString(), c.message);
        EXPECT_EQ(load.fault->Line(), QByteArray(c.part).count('\n') == 3 ? 3 : 4) << c.part;
    }
}

TEST(PartAccessible, AScreenReaderReadsEachPartsStateAndSetsItAsAClickWould)
{
    const auto form = Linked("  object R: TRotarySwitch\n"
                             "    Positions = 3\n"
                             "    Labels = ('x1' 'x2' 'x4')\n"
                             "    Controls = [A, B, C]\n"
                             "  end\n"
                             "  object J: TTwoJumper\n    Left = 100\n  end\n"
                             "  object T: TThreeJumper\n    Left = 150\n    JumperState = jsLeft\n"
                             "  end\n"
                             "  object D: TDipSwitch\n    Left = 200\n    Switches = 4\n"
                             "    Value = 5\n  end\n");
    // The numbers follow each part's states: three positions run 0 to 2, and the three-pin jumper
    // reads 1 for left and 2 for right. Four levers give a maximum of 15, one bit each with switch
    // 1 lowest. So 5, binary 0101, has switch 1 on, and setting 4, binary 0100, turns it off. The
    // block's text tells of one lever only, the current one.
    const struct {
        const char* part;
        QAccessible::Role role;
        int value, maximum;
        const char* text;
        int set;
        const char* textAfter;
    } cases[] = {
        {"R", QAccessible::Dial, 0, 2, "position x1", 2, "position x4"},
        {"J", QAccessible::CheckBox, 0, 1, "cap removed", 1, "cap fitted"},
        {"T", QAccessible::Slider, 1, 2, "Jumper cap on the left pin pair", 2,
         "Jumper cap on the right pin pair"},
        {"D", QAccessible::Slider, 5, 15, "DIP switch 1, on", 4, "DIP switch 1, off"},
    };
    for (const auto& c : cases) {
        auto* part = form->findChild<QWidget*>(QLatin1String(c.part));
        ASSERT_TRUE(part) << c.part;
        // Qt keeps the interface and deletes it with its widget, so the test must not delete it.
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(part);
        ASSERT_TRUE(face) << c.part;
        EXPECT_EQ(face->role(), c.role) << c.part;
        QAccessibleValueInterface* value = face->valueInterface();
        ASSERT_TRUE(value) << c.part;
        EXPECT_EQ(value->currentValue().toInt(), c.value) << c.part;
        EXPECT_EQ(value->maximumValue().toInt(), c.maximum) << c.part;
        EXPECT_EQ(face->text(QAccessible::Value), QLatin1String(c.text)) << c.part;
        value->setCurrentValue(c.set);
        EXPECT_EQ(value->currentValue().toInt(), c.set) << c.part;
        EXPECT_EQ(face->text(QAccessible::Value), QLatin1String(c.textAfter)) << c.part;
    }
    // Set by the screen reader, the rotary switch moved its radio button as a click does.
    EXPECT_EQ(Checked(*form), QStringLiteral("..x"));
    // The loop set the jumper to 1. A check box is also read by its checked state, which must
    // agree with that value.
    EXPECT_TRUE(
        QAccessible::queryAccessibleInterface(form->findChild<QWidget*>("J"))->state().checked);
}

// A board's catalogue with the names of two parts in another language, installed for as
// long as it lives.
class NameCatalogue : public QTranslator {
public:
    // Installing from the constructor body works because the overrides of this class are already
    // in force there. Qt stores only the pointer, so the destructor has to take it out again.
    NameCatalogue() { QCoreApplication::installTranslator(this); }
    ~NameCatalogue() override { QCoreApplication::removeTranslator(this); }
    // A QTranslator that has loaded no file calls itself empty, and Qt does not count installing
    // an empty one as a success.
    bool isEmpty() const override { return false; }
    // An entry matches only when the class name, the source text and the property name all agree.
    // The last arrives as Qt's disambiguation, which may be null; qstrcmp copes with that.
    QString translate(const char* context, const char* source, const char* property,
                      int) const override
    {
        const struct {
            const char *context, *source, *translation;
        } names[] = {
            {"TRotarySwitch", "Gain switch", "Verstärkungsschalter"},
            {"TDipSwitch", "Base address switch", "Basisadressschalter"},
        };
        for (const auto& n : names)
            if (qstrcmp(context, n.context) == 0 && qstrcmp(source, n.source) == 0 &&
                qstrcmp(property, "AccessibleName") == 0)
                return QString::fromUtf8(n.translation);
        // A null string means "not known here", so Qt falls back to the source text. That is why
        // the two jumpers keep their English names in the translated pass.
        return {};
    }
};

TEST(PartAccessible, AScreenReaderHearsTheNameTheDescriptionGivesInTheBoardsLanguage)
{
    // The block is named after its levers are set: the name alone must say them anew.
    const QByteArray parts = "  object R: TRotarySwitch\n"
                             "    AccessibleName = 'Gain switch'\n"
                             "    Position = 4\n"
                             "  end\n"
                             "  object D: TDipSwitch\n    Left = 100\n"
                             "    Switches = 4\n"
                             "    Value = 4\n"
                             "    AccessibleName = 'Base address switch'\n"
                             "  end\n"
                             "  object J: TTwoJumper\n    Left = 200\n"
                             "    AccessibleName = 'Reference jumper'\n"
                             "    Fitted = True\n"
                             "  end\n"
                             "  object T: TThreeJumper\n    Left = 250\n"
                             "    AccessibleName = 'Power jumper'\n"
                             "    JumperState = jsRight\n"
                             "  end\n";
    // In order: rights is how many levers the keyboard moves on before the row is read.
    const struct {
        // The two rows for D use the same widget, so their order counts: the first reads lever 1,
        // the second follows two Right keys and reads lever 3. Value 4, binary 0100, has only that
        // lever on. R has no Labels, so its position is read as the plain number.
        const char* part;
        int rights;
        const char *name, *value, *translatedName, *translatedValue;
    } cases[] = {
        {"R", 0, "Gain switch", "position 4", "Verstärkungsschalter", "position 4"},
        {"D", 0, "Base address switch", "Base address switch 1, off", "Basisadressschalter",
         "Basisadressschalter 1, off"},
        {"D", 2, "Base address switch", "Base address switch 3, on", "Basisadressschalter",
         "Basisadressschalter 3, on"},
        {"J", 0, "Reference jumper", "cap fitted", "Reference jumper", "cap fitted"},
        {"T", 0, "Power jumper", "Jumper cap on the right pin pair", "Power jumper",
         "Jumper cap on the right pin pair"},
    };
    for (const bool translated : {false, true}) {
        // Declared before the form, the catalogue is in place when the description loads and
        // outlives the form at the end of the pass.
        std::unique_ptr<NameCatalogue> catalogue;
        if (translated) catalogue = std::make_unique<NameCatalogue>();
        DescriptionLoad load;
        const auto form = Linked(parts, &load);
        // The message is built only when the assertion fails, that is, when there is a fault to
        // read it from.
        ASSERT_FALSE(load.fault) << load.fault->Message().toStdString();
        for (const auto& c : cases) {
            auto* part = form->findChild<QWidget*>(QLatin1String(c.part));
            ASSERT_TRUE(part) << c.part;
            for (int i = 0; i < c.rights; ++i)
                QTest::keyClick(part, Qt::Key_Right);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(part);
            ASSERT_TRUE(face) << c.part;
            // Both sides are UTF-8 bytes, so the umlaut compares correctly.
            EXPECT_EQ(face->text(QAccessible::Name).toStdString(),
                      translated ? c.translatedName : c.name)
                << c.part;
            EXPECT_EQ(face->text(QAccessible::Value).toStdString(),
                      translated ? c.translatedValue : c.value)
                << c.part;
        }
    }
}

} // namespace
