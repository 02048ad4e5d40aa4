// The push button from the keyboard: Space, Return and Enter press the focused button,
// Escape presses the window's cancel button, and every button of the product's windows
// answers Return and Enter.

#include "BoardFixture.h"
#include "RegistryStore.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TButton.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(Button, TheFocusedButtonIsPressedBySpaceReturnAndEnterAndEscapePressesCancel)
{
    const struct {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int okClicks, cancelClicks;
    } rows[] = {
        {"Space", Qt::Key_Space, {}, 1, 0},
        {"Return", Qt::Key_Return, {}, 1, 0},
        {"Enter on the keypad", Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {"Escape", Qt::Key_Escape, {}, 0, 1},
        {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, 0, 0},
        {"a letter", Qt::Key_A, {}, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        TForm form;
        auto* ok = new TButton(form.Client());
        auto* cancel = new TButton(form.Client());
        cancel->move(0, 40);
        cancel->SetCancel(true);
        int okClicks = 0, cancelClicks = 0;
        ok->SetOnClick(TNotifyEvent([&](QObject*) { ++okClicks; }));
        cancel->SetOnClick(TNotifyEvent([&](QObject*) { ++cancelClicks; }));
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ok->setFocus();
        QTest::keyClick(ok, row.key, row.modifiers);
        EXPECT_EQ(okClicks, row.okClicks);
        EXPECT_EQ(cancelClicks, row.cancelClicks);
    }
}

TEST(Button, AButtonIsATabStopUnlessItIsTold)
{
    TButton button;
    EXPECT_EQ(button.focusPolicy(), Qt::StrongFocus);
}

// The product board after its first idle, with the installed-cards window switched on.
class ProductButtons : public ::testing::Test {
protected:
    void SetUp() override
    {
        MovePointerAway();
        form = LoadProductBoard([](TMainForm& main) {
            TSetupSupporter* supporter = main.SetSup;
            supporter->SetOnGetCardString(
                TPCIEvent([](QObject*, const PCI_COMMON_CONFIG*) { return QString(); }, supporter));
            // No registry: the window opens with "No Card Found In Registry".
            supporter->SetRegistryStoreFactory([] { return std::unique_ptr<RegistryStore>(); });
        });
        ASSERT_TRUE(form);
        TSetupSupporter* supporter = form->SetSup;
        // The build opens the installed-cards window, and the help window a moment later.
        ASSERT_TRUE(WaitUntil([&] {
            return supporter->PCIForm() && supporter->HelpForm() &&
                   supporter->HelpForm()->isVisible();
        }));
        supporter->PCIForm()->setVisible(false);
        supporter->HelpForm()->setVisible(false);
    }
    void TearDown() override
    {
        form.reset();
        MovePointerAway();
    }

    static bool Shown(TBoardHighlight* circle)
    {
        return circle->PopupWindow() && circle->PopupWindow()->isVisible();
    }

    // Whether the popup of another circle than the given one is open.
    bool AnotherPopupShown(TBoardHighlight* except) const
    {
        for (TBoardHighlight* c : form->findChildren<TBoardHighlight*>())
            if (c != except && Shown(c)) return true;
        return false;
    }

    ShownProductBoard form;
};

TEST_F(ProductButtons, EveryButtonOfTheWindowsIsPressedByReturnAndEnter)
{
    TSetupSupporter* sup = form->SetSup;
    const auto openPopup = [](TBoardHighlight* circle) {
        return [circle]() -> TForm* {
            ClickAt(circle);
            MovePointerAway();
            return circle->PopupWindow();
        };
    };
    const auto shown = [](TForm* window) {
        return [window] {
            window->setVisible(true);
            return window;
        };
    };
    TBoardHighlight* usb = form->USBHighlight;
    const struct {
        const char* what;
        std::function<TForm*()> open;
        const char* button;
        std::function<bool()> pressed;
    } rows[] = {
        {"Close of the help window", shown(sup->HelpForm()), "CloseButton",
         [sup] { return !sup->HelpForm()->isVisible(); }},
        {"Start of the help window", shown(sup->HelpForm()), "StartButton",
         [&] {
             return !sup->HelpForm()->isVisible() && Shown(form->PowerHighlight) &&
                    form->PowerHighlight->IsPinned();
         }},
        {"Close of the technical-support window", shown(sup->TechForm()), "CloseButton",
         [sup] { return !sup->TechForm()->isVisible(); }},
        {"Close of the installed-cards window", shown(sup->PCIForm()), "CloseButton",
         [sup] { return !sup->PCIForm()->isVisible(); }},
        {"Done of a popup", openPopup(usb), "DoneButton", [usb] { return !Shown(usb); }},
        {"Next of a popup", openPopup(usb), "NextButton",
         [&] { return !Shown(usb) && AnotherPopupShown(usb); }},
        {"Previous of a popup", openPopup(usb), "PreviousButton",
         [&] { return !Shown(usb) && AnotherPopupShown(usb); }},
    };
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (key == Qt::Key_Return ? ", Return" : ", Enter"));
            // Every popup closed, so that only this row's window is open, and the main
            // window active: the offscreen platform keeps a hidden window as its focus
            // window, and would not activate it again when it is shown.
            for (TBoardHighlight* c : form->findChildren<TBoardHighlight*>())
                if (Shown(c)) c->PopupWindow()->close();
            form->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
            TForm* window = row.open();
            ASSERT_NE(window, nullptr);
            ASSERT_TRUE(WaitUntil([&] { return window->isVisible(); }));
            auto* button =
                qobject_cast<TButton*>(window->findChild<QWidget*>(QLatin1String(row.button)));
            ASSERT_NE(button, nullptr) << "not a TButton";
            button->setFocus();
            window->activateWindow();
            ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == button; }));
            QTest::keyClick(button, key,
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_TRUE(WaitUntil(row.pressed, 2000));
        }
    }
}

} // namespace
