/*
 * Loads a board, makes it the application's main window, shows it at a fixed client size and waits
 * until it is exposed and its circles are painted. The test board is handed back even when that
 * wait fails, while the product board comes back null with a test failure recorded. The pointer
 * helpers all end in MovePointer, which works in screen coordinates and handles pending events
 * before it returns.
 */
#include "BoardFixture.h"

#include "KitClasses.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TestSupport.h"

#include <QCursor>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Shows a loaded board as the application's main window at the screen's origin and
// waits for its circles; returns what did not come up, or an empty text.
QString ShowBoard(TForm* form, int clientWidth, int clientHeight)
{
    TApplication::Instance()->SetMainForm(form);
    form->move(0, 0);
    form->SetClientSize(clientWidth, clientHeight);
    form->show();
    if (!QTest::qWaitForWindowExposed(form)) return QStringLiteral("the window was not exposed");
    if (!WaitForCircles(form)) return QStringLiteral("not every circle had its first paint");
    return {};
}

} // namespace

std::unique_ptr<TForm> LoadTestBoard(const QString& path,
                                     std::shared_ptr<const DescriptionDocument>* document)
{
    auto form = std::make_unique<TForm>();
    TDescriptionLoader loader;
    loader.RegisterClasses(KitClasses());
    std::shared_ptr<const DescriptionDocument> loaded = loader.LoadFromFile(form.get(), path);
    if (document) *document = std::move(loaded);
    // Callers that need the circles painted wait for them.
    (void)ShowBoard(form.get(), 700, 500);
    return form;
}

void CloseProductBoard::operator()(TMainForm* form) const
{
    if (TApplication* app = TApplication::Instance()) {
        app->SetOnIdle(nullptr);
        // Another board may have become the main window since; it keeps its place.
        if (app->MainForm() == form) app->SetMainForm(nullptr);
    }
    delete form;
}

ShownProductBoard LoadProductBoard(const std::function<void(TMainForm&)>& beforeShow)
{
    // Owned from here on, so the deleter also runs when beforeShow throws or the board does not
    // come up.
    ShownProductBoard form(TMainForm::Create());
    if (beforeShow) beforeShow(*form);
    const QString failure = ShowBoard(form.get(), 1000, 750);
    if (failure.isEmpty()) return form;
    ADD_FAILURE() << "The product board did not come up: " << failure.toStdString();
    return nullptr;
}

void MovePointer(const QPoint& global)
{
    QCursor::setPos(global);
    QCoreApplication::processEvents();
}

void MovePointerTo(QWidget* widget, const QPoint& local)
{
    MovePointer(widget->mapToGlobal(local));
}

void MovePointerTo(QWidget* widget)
{
    MovePointerTo(widget, widget->rect().center());
}

void MovePointerAway()
{
    // Boards are shown from the origin with a client area of at most 1000 x 750, so this point
    // lies past their right and bottom edges.
    MovePointer(QPoint(1270, 1015));
}

void ClickAt(QWidget* widget, const QPoint& local)
{
    // The pointer goes there first, so that the widget is entered before the button goes down.
    MovePointerTo(widget, local);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, local);
    QCoreApplication::processEvents();
}

void ClickAt(QWidget* widget)
{
    ClickAt(widget, widget->rect().center());
}

bool WaitForCircles(QWidget* form)
{
    // Hidden circles are passed over, since they get no paint and would hold up the wait; a form
    // without circles passes at once.
    return WaitUntil([form] {
        for (TBoardHighlight* c : form->findChildren<TBoardHighlight*>())
            if (!c->isHidden() && !c->FirstPaintDone()) return false;
        return true;
    });
}

TMenuItem* MenuItem(QObject* form, const QString& menuCaption, const QString& itemCaption)
{
    auto* tform = qobject_cast<TForm*>(form);
    TMainMenu* menu = tform ? tform->Menu() : nullptr;
    if (!menu) return nullptr;
    for (int i = 0; i < menu->Count(); ++i) {
        TMenuItem* top = menu->Items(i);
        if (top->Caption() != menuCaption) continue;
        for (int j = 0; j < top->Count(); ++j)
            if (top->Items(j)->Caption() == itemCaption) return top->Items(j);
    }
    return nullptr;
}
