// The check box and the one-line text field a description can give a panel: what their
// events report, and that a description sets them by name.

#include "KitClasses.h"
#include "TCheckBox.h"
#include "TDescriptionLoader.h"
#include "TEdit.h"
#include "TForm.h"
#include "TestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(CheckBox, OnClickFiresForEachChangeOfTheMarkByClickOrCodeAndNotForANoOp)
{
    TForm form;
    auto* box = new TCheckBox(form.Client());
    box->setText(QStringLiteral("Switch 1"));
    int clicks = 0;
    box->SetOnClick(TNotifyEvent([&](QObject*) { ++clicks; }));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The point lies 6 pixels from the left edge and half way down, where the mark of a
    // left-to-right check box is drawn, so the click toggles it.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(clicks, 1);
    // The click has left the box checked, so setting True again changes nothing and the count
    // stays 1; the next call clears it and makes the count 2.
    box->SetChecked(true);
    EXPECT_EQ(clicks, 1);
    box->SetChecked(false);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(box->focusPolicy() & Qt::TabFocus);
}

TEST(Edit, OnChangeFollowsTheTextAndOnExitTheEndOfAnEdit)
{
    TForm form;
    auto* edit = new TEdit(form.Client());
    int changes = 0, exits = 0;
    edit->SetOnChange(TNotifyEvent([&](QObject*) { ++changes; }));
    edit->SetOnExit(TNotifyEvent([&](QObject*) { ++exits; }));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    edit->setFocus();
    // Three keys are three changes of the text, so the handler runs once for each, not once for
    // the whole entry.
    QTest::keyClicks(edit, QStringLiteral("0x3"));
    EXPECT_EQ(edit->text(), QStringLiteral("0x3"));
    EXPECT_EQ(changes, 3);
    // Return ends the edit while the focus stays in the field.
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(exits, 1);
    edit->SetMaxLength(2);
    EXPECT_EQ(edit->MaxLength(), 2);
    edit->SetMaxLength(0);
    EXPECT_EQ(edit->MaxLength(), 0);
}

TEST(KitClasses, ADescriptionNamesTheCheckBoxAndTheEditThroughTheKitsClasses)
{
    TForm form;
    TDescriptionLoader loader;
    // The class names in the text are looked up among those registered, so this has to come before
    // Load.
    loader.RegisterClasses(KitClasses());
    loader.Load(&form, "object F: TForm\n"
                       "  object Box: TCheckBox\n"
                       "    Caption = 'Switch 1'\n"
                       "    Checked = True\n"
                       "  end\n"
                       "  object Address: TEdit\n"
                       "    Top = 30\n"
                       "    Text = '0x300'\n"
                       "    MaxLength = 6\n"
                       "    ReadOnly = True\n"
                       "  end\n"
                       "end\n");
    auto* box = form.findChild<TCheckBox*>(QStringLiteral("Box"));
    auto* edit = form.findChild<TEdit*>(QStringLiteral("Address"));
    ASSERT_TRUE(box && edit);
    EXPECT_EQ(box->text(), QStringLiteral("Switch 1"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(edit->text(), QStringLiteral("0x300"));
    // The five characters of '0x300' fit the limit of 6, so the order of Text and MaxLength cannot
    // cut the text.
    EXPECT_EQ(edit->MaxLength(), 6);
    EXPECT_TRUE(edit->isReadOnly());
}

} // namespace
