// The product's main window: its menu bar, the supporter's build on the first idle,
// the Help menu's windows and Exit.

#include "BoardFixture.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TLabel.h"
#include "TMainForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"
#include "TestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Loads the product's board afresh for each test, so menus, popups and windows left open by one
// test do not reach the next.
class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before the board is shown: a pointer resting over a highlight would open its
        // popup, as the font test does on purpose.
        MovePointerAway();
        form = LoadProductBoard();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the form
        // without checking it.
        ASSERT_TRUE(form);
    }
    void TearDown() override { form.reset(); }
    bool HelpShown() const
    {
        // The help window does not exist until the supporter is built, so the null check lets this
        // be polled from the moment the board is loaded.
        return form->SetSup->HelpForm() && form->SetSup->HelpForm()->isVisible();
    }
    ShownProductBoard form;
};

TEST_F(MainFormTest, TheMenuBarGainsTheMenusOfTheKinds)
{
    TMainMenu* menu = form->MainMenu1;
    QStringList captions;
    for (int i = 0; i < menu->Count(); ++i)
        captions << menu->Items(i)->Caption();
    EXPECT_EQ(captions, (QStringList{"&File", "&Settings", "&Options", "&Help"}));
    const struct {
        const char* name;
        const char* caption;
    } items[] = {{"Settings1", "&Settings"},
                 {"Options1", "&Options"},
                 {"ExternalPower1", "&External Power"},
                 {"USBConnector1", "&USB Connector"},
                 {"DCPower1", "&DC Power"},
                 {"LEDLight1", "&LED Light"},
                 {"SubUSBConnector1", "&Sub USB Connector"},
                 {"pinConnector1", "&68-pin Connector"}};
    // The search goes through all descendants, so an item is found at whatever depth of the menu
    // it sits. The position is checked separately below, for the Options menu.
    for (const auto& item : items) {
        auto* found = form->findChild<TMenuItem*>(QLatin1String(item.name));
        ASSERT_NE(found, nullptr) << item.name;
        EXPECT_EQ(found->Caption(), QString::fromUtf8(item.caption));
    }
    TMenuItem* options = form->findChild<TMenuItem*>(QStringLiteral("Options1"));
    QStringList order;
    for (int i = 0; i < options->Count(); ++i)
        order << options->Items(i)->objectName();
    // ExternalPower1 is missing from this list on purpose: it exists on the form but is not an
    // item of the Options menu.
    EXPECT_EQ(order, (QStringList{"USBConnector1", "DCPower1", "LEDLight1", "SubUSBConnector1",
                                  "pinConnector1"}));
}

TEST_F(MainFormTest, ThePowerPanelAndTheDropDownMenusKeepTheWindowsFont)
{
    // Font and sizes are taken while the panel is still in the main window, because hovering moves
    // it into a popup.
    const QFont windowFont = form->font();
    const QSize vext = form->Label1->size();
    const QSize radio = form->BusPowerRadio->size();
    MovePointerTo(form->PowerHighlight);
    ASSERT_NE(form->PowerHighlight->PopupWindow(), nullptr);
    // The panel itself now sits in the popup window. A widget takes its inherited font from its
    // parents, so such a move could change the font and with it the size of labels and radio
    // buttons.
    ASSERT_EQ(form->PowerPanel->window(), form->PowerHighlight->PopupWindow());
    for (QWidget* control : std::initializer_list<QWidget*>{
             form->Label1, form->Label2, form->BusPowerRadio, form->ExtPowerRadio})
        EXPECT_EQ(control->font(), windowFont) << control->objectName().toStdString();
    EXPECT_EQ(form->Label1->size(), vext);
    EXPECT_EQ(form->BusPowerRadio->size(), radio);

    // The Options menu opened from the menu bar with the pointer and a click.
    QMenuBar* bar = form->menuBar();
    TMenuItem* options = form->findChild<TMenuItem*>(QStringLiteral("Options1"));
    // The menu bar knows the item as an action, so its rectangle gives a place to click that does
    // not depend on font or style.
    const QRect place = bar->actionGeometry(options);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return options->menu()->isVisible(); }));
    EXPECT_EQ(options->menu()->font(), bar->font());
    EXPECT_EQ(bar->font(), windowFont);
    // An open menu holds the mouse and keyboard input, so it is closed before the board is torn
    // down.
    options->menu()->close();
}

TEST_F(MainFormTest, TheRestoredWindowFillsTheWorkArea)
{
    // Hidden first, so that ShowForm has to bring up the window by itself and the maximized state
    // comes from that call.
    form->hide();
    form->ShowForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isMaximized(); }));
    form->showNormal();
    const QRect workArea = form->screen()->availableGeometry();
    // Position and size may arrive in separate steps after showNormal, so all conditions are
    // polled together. The streamed values show where the window stood if the wait runs out.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return !form->isMaximized() && form->Left() == workArea.x() &&
               form->Top() == workArea.y() && form->Width() == workArea.width() &&
               form->Height() == workArea.height();
    })) << form->Left()
        << "," << form->Top() << " " << form->Width() << "x" << form->Height();
}

TEST_F(MainFormTest, TheFirstIdleBuildsTheFrameOnceAndTheHelpOpensByItself)
{
    ASSERT_TRUE(WaitUntil([&] { return HelpShown(); }));
    // An empty idle slot means the build cannot run a second time; the single HeaderLabel below
    // confirms that it ran once.
    EXPECT_FALSE(TApplication::Instance()->HasOnIdle());
    TLabel* title = form->findChild<TLabel*>(QStringLiteral("HeaderLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("USB-ZQ12-08 Series Setup Program"));
    EXPECT_EQ(form->findChildren<TLabel*>(QStringLiteral("HeaderLabel")).size(), 1);
    // This board gets neither a cards window nor an extra File menu item, the same result as a
    // program that assigns no card event.
    EXPECT_EQ(form->SetSup->PCIForm(), nullptr);
    EXPECT_EQ(form->File1->Count(), 1);
}

TEST_F(MainFormTest, TheHelpMenuShowsTheWindowsAndLeavesAShownOneWhereItIs)
{
    ASSERT_TRUE(WaitUntil([&] { return HelpShown(); }));
    TForm* help = form->SetSup->HelpForm();
    help->move(40, 30);
    QCoreApplication::processEvents();
    // Read back after the events are processed, because the window system may place the window
    // elsewhere than at 40, 30.
    const QPoint place = help->pos();
    form->Howtousethisprogram1->trigger();
    EXPECT_EQ(help->pos(), place);
    help->close();
    EXPECT_FALSE(help->isVisible());
    // The pointer from before the close is used again, so closing the help window must hide it
    // without deleting it.
    form->Howtousethisprogram1->trigger();
    EXPECT_TRUE(help->isVisible());

    // The support window is made during the build but stays hidden until its menu item is
    // triggered.
    ASSERT_NE(form->SetSup->TechForm(), nullptr);
    EXPECT_FALSE(form->SetSup->TechForm()->isVisible());
    form->TechnicalSupport1->trigger();
    EXPECT_TRUE(form->SetSup->TechForm()->isVisible());
    // Called directly with a null sender, so the handler must not depend on who sent the click.
    form->Closehelpdialog1Click(nullptr);
    EXPECT_FALSE(help->isVisible());
}

TEST_F(MainFormTest, ExitEndsTheProgramWhilePopupsAndHelpAreOpen)
{
    ASSERT_TRUE(WaitUntil([&] { return HelpShown(); }));
    // Opens a popup that is still showing when Exit is triggered; together with the help window it
    // is what could keep the program alive.
    ClickAt(form->USBHighlight);
    ASSERT_TRUE(form->USBHighlight->PopupWindow()->isVisible());
    form->Exit2->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
    // Qt ends the loop when the last window that is neither a tool window nor tied
    // to another window closes: every window still shown must be one of those.
    for (QWindow* w : QGuiApplication::topLevelWindows()) {
        if (!w->isVisible()) continue;
        EXPECT_TRUE(w->transientParent() || w->type() == Qt::Tool) << w->title().toStdString();
    }
}

// The loader refuses a description that leaves out a component the main window has a
// field for, but a main window that was never loaded has its fields empty: the
// handlers then have nothing to do, and the controls that are there keep working.
TEST(MainFormHandlers, HandlersWhoseComponentsAreMissingDoNothing)
{
    // The handlers are called by name through Qt's meta-object system. A renamed handler, or one
    // no longer invokable, makes invokeMethod return false and stops the test.
    const char* handlers[] = {"Howtousethisprogram1Click",
                              "Closehelpdialog1Click",
                              "DisplayClick",
                              "Exit2Click",
                              "TechnicalSupport1Click",
                              "FormCreate",
                              "BusPowerJumperClick",
                              "BusPowerRadioClick"};
    for (const char* handler : handlers) {
        SCOPED_TRACE(handler);
        TMainForm form;
        // Taken after the form is constructed, so the form itself is part of the count and only
        // windows made by the handler would change it.
        const QWidgetList windowsBefore = QApplication::topLevelWidgets();
        QWidgetList shownBefore;
        for (QWidget* window : windowsBefore)
            if (window->isVisible()) shownBefore << window;
        const qsizetype partsBefore = form.findChildren<QObject*>().size();
        ASSERT_TRUE(QMetaObject::invokeMethod(&form, handler, Qt::DirectConnection,
                                              Q_ARG(QObject*, &form)));
        // Only FormCreate has something to do without components: it hooks the idle
        // slot, whose first call then finds no supporter to build.
        const bool hooksIdle = qstrcmp(handler, "FormCreate") == 0;
        EXPECT_EQ(TApplication::Instance()->HasOnIdle(), hooksIdle);
        // Runs the idle slot now, while the form is alive, so that its call without a supporter is
        // covered too.
        if (hooksIdle) TApplication::Instance()->DoIdle();
        // The application object outlives this form. A slot left set would make the next handler's
        // HasOnIdle check fail.
        TApplication::Instance()->SetOnIdle(nullptr);
        // No window was made or shown, and nothing was added to the form.
        EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore.size());
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible()) {
                EXPECT_TRUE(shownBefore.contains(window)) << window->objectName().toStdString();
            }
        }
        EXPECT_EQ(form.findChildren<QObject*>().size(), partsBefore);
    }

    // The jumper without its radio buttons, and another jumper bound to the radio
    // buttons' handler.
    TMainForm form;
    // The form's client area is the parent and deletes the jumper. No radio buttons are created,
    // so the handler has no counterpart to update.
    form.BusPowerJumper = new TThreeJumper(form.Client());
    form.BusPowerJumper->SetJumperState(TThreeJumper::jsRight);
    form.BusPowerJumper->SetOnClick(
        TNotifyEvent([&form](QObject* sender) { form.BusPowerJumperClick(sender); }, &form));
    auto* other = new TThreeJumper(form.Client());
    other->SetOnClick(
        TNotifyEvent([&form](QObject* sender) { form.BusPowerRadioClick(sender); }, &form));
    form.show();
    // The clicks below need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.BusPowerJumper, Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));
    // The jumper starts at jsRight and moves to jsOpen on this click, with its handler running
    // without radio buttons.
    EXPECT_EQ(form.BusPowerJumper->JumperState(), TThreeJumper::jsOpen);
    const TThreeJumper::TJumperState before = other->JumperState();
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(6, 9));
    // Just a change is required: the handler receives a sender that is not a radio button and must
    // leave the jumper's own move intact.
    EXPECT_NE(other->JumperState(), before);
}

} // namespace
