/*
 * Builds the main window from the board description in the program's resources and answers its
 * events. Create makes and loads the form, FormCreate passes the application's idle calls to the
 * supporter, and the menu handlers show or hide the supporter's forms. The two power handlers copy
 * the choice between jumper and radio buttons, one in each direction.
 */
#include "TMainForm.h"

#include "BoardClasses.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TDescriptionLoader.h"
#include "TImage.h"
#include "TLabel.h"
#include "TMenuItem.h"
#include "TRadioButton.h"
#include "TRadioPanel.h"
#include "TSetupSupporter.h"
#include "TThreeJumper.h"

#include <QPointer>
#include <memory>

TMainForm::TMainForm(QWidget* parent)
    : TForm(parent)
{
}

TMainForm::~TMainForm() = default;

TMainForm* TMainForm::Create(QWidget* parent)
{
    // If loading throws, the unique_ptr deletes the half-filled form; release hands over only a
    // loaded one.
    auto form = std::make_unique<TMainForm>(parent);
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.LoadFromFile(form.get(), QStringLiteral(":/board.desc"));
    return form.release();
}

void TMainForm::FormCreate(QObject*)
{
    // The application keeps the handler and may outlive the form, so the lambda holds a QPointer,
    // which turns null once the supporter is destroyed.
    QPointer<TSetupSupporter> supporter = SetSup;
    TApplication::Instance()->SetOnIdle([supporter](QObject* sender, bool& done) {
        if (supporter) supporter->AppIdle(sender, done);
    });
}

void TMainForm::Exit2Click(QObject*)
{
    close();
}

void TMainForm::Howtousethisprogram1Click(QObject*)
{
    if (SetSup && SetSup->HelpForm()) SetSup->HelpForm()->setVisible(true);
}

void TMainForm::TechnicalSupport1Click(QObject*)
{
    if (SetSup && SetSup->TechForm()) SetSup->TechForm()->setVisible(true);
}

void TMainForm::Closehelpdialog1Click(QObject*)
{
    if (SetSup && SetSup->HelpForm()) SetSup->HelpForm()->setVisible(false);
}

void TMainForm::DisplayClick(QObject*)
{
    if (SetSup && SetSup->PCIForm()) SetSup->PCIForm()->setVisible(true);
}

// The loader fills every field or refuses the description, but a main window that was
// never loaded has none of its components; then there is nothing to keep in step.
void TMainForm::BusPowerJumperClick(QObject*)
{
    if (!BusPowerJumper || !BusPowerRadio || !ExtPowerRadio) return;
    if (BusPowerJumper->JumperState() == TThreeJumper::jsRight)
        BusPowerRadio->SetChecked(true);
    else
        ExtPowerRadio->SetChecked(true);
}

void TMainForm::BusPowerRadioClick(QObject*)
{
    if (!BusPowerJumper || !BusPowerRadio) return;
    // BusPowerRadio is read, not the sender: checking its sibling has already unchecked it by the
    // time OnClick fires, which gives jsLeft.
    BusPowerJumper->SetJumperState(BusPowerRadio->isChecked() ? TThreeJumper::jsRight
                                                              : TThreeJumper::jsLeft);
}
