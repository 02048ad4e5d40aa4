#pragma once
// What the setup supporter's tests share: a board program of their own (a main window
// with a File and a Help menu and a supporter on it, the application's main window)
// and a log of the message boxes the code under test opened, answered by the test.

#include "MessageBox.h"
#include "TApplication.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TSetupSupporter.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QMessageBox>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

struct TestBoardProgram {
    std::unique_ptr<TForm> Main = std::make_unique<TForm>();
    TMainMenu* Menu = new TMainMenu(Main.get());
    TMenuItem* File = new TMenuItem(Menu);
    TMenuItem* Exit = new TMenuItem(File);
    TMenuItem* Help = new TMenuItem(Menu);
    TSetupSupporter* SetSup = nullptr;

    // supporter: a supporter made by the test (of a class of its own), or null for a
    // plain one; the main window becomes its owner.
    explicit TestBoardProgram(const QString& fileCaption = QStringLiteral("&File"),
                              TSetupSupporter* supporter = nullptr)
    {
        File->SetCaption(fileCaption);
        Exit->SetCaption(QStringLiteral("&Exit"));
        File->Add(Exit);
        Help->SetCaption(QStringLiteral("&Help"));
        Menu->Add(File);
        Menu->Add(Help);
        Main->SetMenu(Menu);
        Main->SetCaption(QStringLiteral("Board"));
        Main->SetClientSize(900, 600);
        Main->move(40, 30);
        SetSup = supporter ? supporter : new TSetupSupporter;
        SetSup->setParent(Main.get());
        SetSup->setProperty("CompanyName", QStringLiteral("ORVEL"));
        SetSup->setProperty("CardNameA", QStringLiteral("USB-ZQ12-08"));
        SetSup->setProperty("CardNameB", QStringLiteral("USB-ZQ12-08B"));
        SetSup->setProperty("CallHow", QStringLiteral("between 8 am and 5 pm"));
        TApplication::Instance()->SetMainForm(Main.get());
        Main->show();
    }

    ~TestBoardProgram()
    {
        TApplication::Instance()->SetOnIdle(nullptr);
        TApplication::Instance()->SetMainForm(nullptr);
    }

    // Hooks the supporter to the idle slot, as the main window's creation handler does,
    // and lets the application go idle once.
    void RunFirstIdle()
    {
        TSetupSupporter* supporter = SetSup;
        TApplication::Instance()->SetOnIdle(
            [supporter](QObject* sender, bool& done) { supporter->AppIdle(sender, done); });
        TApplication::Instance()->DoIdle();
    }
};

// True while the object has a timer registered with the event loop.
inline bool HasRunningTimer(QObject* object)
{
    return !QAbstractEventDispatcher::instance()->registeredTimers(object).isEmpty();
}

// Records every application message box and presses the button the test chooses.
class MessageBoxLog {
public:
    struct Box {
        QString Text, Caption;
        unsigned Flags = 0;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        QList<QMessageBox::StandardButton> Buttons;
        QMessageBox::StandardButton DefaultButton = QMessageBox::NoButton;
        bool StaysOnTop = false;
    };

    // answer picks the button to press for each box (NoButton closes the box).
    explicit MessageBoxLog(std::function<QMessageBox::StandardButton(const Box&)> answer =
                               [](const Box&) { return QMessageBox::Ok; })
        : m_answer(std::move(answer))
    {
        SetMessageBoxResponder([this](QMessageBox& box, unsigned flags) {
            Box seen;
            seen.Text = box.text();
            seen.Caption = box.windowTitle();
            seen.Flags = flags;
            seen.Icon = box.icon();
            for (QAbstractButton* button : box.buttons())
                seen.Buttons.push_back(box.standardButton(button));
            if (box.defaultButton()) seen.DefaultButton = box.standardButton(box.defaultButton());
            seen.StaysOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            Boxes.push_back(seen);
            if (OnBox) OnBox(seen);
            const QMessageBox::StandardButton choice = m_answer(seen);
            if (choice == QMessageBox::NoButton) return;
            if (QAbstractButton* button = box.button(choice)) {
                button->click();
            } else {
                // An answer the box does not offer is the test's fault; the box still closes.
                ADD_FAILURE() << "the box '" << seen.Caption.toStdString() << "' has no button "
                              << int(choice);
                box.reject();
            }
        });
    }
    ~MessageBoxLog() { SetMessageBoxResponder(nullptr); }

    std::vector<Box> Boxes;
    // Called while a box is open, before it is answered.
    std::function<void(const Box&)> OnBox;

private:
    std::function<QMessageBox::StandardButton(const Box&)> m_answer;
};
