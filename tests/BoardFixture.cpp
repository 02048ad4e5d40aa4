#include "BoardFixture.h"

#include "BoardClasses.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TestSupport.h"

#include <QCursor>
#include <QTest>

std::unique_ptr<TForm> LoadTestBoard()
{
    auto form = std::make_unique<TForm>();
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.LoadFromFile(form.get(), QStringLiteral(":/data/TestBoard.desc"));
    TApplication::Instance()->SetMainForm(form.get());
    form->move(0, 0);
    form->SetClientSize(700, 500);
    form->show();
    (void)QTest::qWaitForWindowExposed(form.get());
    WaitForCircles(form.get());
    return form;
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
    MovePointer(QPoint(1270, 1015));
}

void ClickAt(QWidget* widget, const QPoint& local)
{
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
