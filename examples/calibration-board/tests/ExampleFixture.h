#pragma once
// The example board made from its built-in description as the application's main
// window, shown at 1000 x 750 at the screen's origin with every circle painted, and the
// ways the tests reach it through the real (offscreen) pointer.

#include "RegFileStore.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TMainForm.h"
#include "TPopupForm.h"
#include "TSetupSupporter.h"
#include "TestSupport.h"

#include <QCursor>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class ExampleBoard {
public:
    // registryFile: the export file the supporter reads its cards from on the first idle
    // (never the system's); without one the supporter is unhooked and builds nothing, so
    // only the board and its popups are there.
    explicit ExampleBoard(const QString& registryFile = QString())
    {
        Form.reset(TMainForm::Create());
        if (registryFile.isEmpty())
            TApplication::Instance()->SetOnIdle(nullptr);
        else
            Form->SetSup->SetRegistryStoreFactory(
                [registryFile] { return std::make_unique<RegFileStore>(registryFile); });
        TApplication::Instance()->SetMainForm(Form.get());
        Form->move(0, 0);
        Form->SetClientSize(1000, 750);
        Form->show();
        Shown = QTest::qWaitForWindowExposed(Form.get()) && WaitUntil([this] {
                    for (TBoardHighlight* c : Form->findChildren<TBoardHighlight*>())
                        if (!c->FirstPaintDone()) return false;
                    return true;
                });
    }

    ~ExampleBoard()
    {
        TApplication::Instance()->SetOnIdle(nullptr);
        TApplication::Instance()->SetMainForm(nullptr);
    }

    TMainForm* operator->() const { return Form.get(); }

    std::unique_ptr<TMainForm> Form;
    bool Shown = false;
};

// Moves the pointer onto the widget and clicks there, as a user does.
inline void ClickAt(QWidget* widget, const QPoint& local)
{
    QCursor::setPos(widget->mapToGlobal(local));
    QCoreApplication::processEvents();
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, local);
    QCoreApplication::processEvents();
}

inline void ClickAt(QWidget* widget)
{
    ClickAt(widget, widget->rect().center());
}

// A click on a circle pins its popup; true once the popup is shown.
inline bool OpenPopup(TBoardHighlight* circle)
{
    ClickAt(circle);
    return circle->PopupWindow() && QTest::qWaitForWindowExposed(circle->PopupWindow());
}
