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

#include <memory>

TMainForm::TMainForm(QWidget* parent)
    : TForm(parent)
{
}

TMainForm::~TMainForm() = default;

TMainForm* TMainForm::Create(QWidget* parent)
{
    auto form = std::make_unique<TMainForm>(parent);
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.LoadFromFile(form.get(), QStringLiteral(":/template/MainForm.desc"));
    return form.release();
}

void TMainForm::Loaded()
{
    auto find = [this]<typename T>(QPointer<T>& field, const char* name) {
        field = findChild<T*>(QLatin1String(name));
    };
    find(MainMenu1, "MainMenu1");
    find(File1, "File1");
    find(Help1, "Help1");
    find(Howtousethisprogram1, "Howtousethisprogram1");
    find(Exit2, "Exit2");
    find(TechnicalSupport1, "TechnicalSupport1");
    find(BoardImage1, "BoardImage1");
    find(PowerPanel, "PowerPanel");
    find(PowerHighlight, "PowerHighlight");
    find(SetSup, "SetSup");
    find(BusPowerRadio, "BusPowerRadio");
    find(ExtPowerRadio, "ExtPowerRadio");
    find(Image1, "Image1");
    find(USBHighlight, "USBHighlight");
    find(USBPanel, "USBPanel");
    find(BusPowerJumper, "BusPowerJumper");
    find(LedHighlight, "LedHighlight");
    find(LEDPanel, "LEDPanel");
    find(DCINHighlight, "DCINHighlight");
    find(DCINPanel, "DCINPanel");
    find(Label1, "Label1");
    find(Label2, "Label2");
    find(SubUSBHighlight, "SubUSBHighlight");
    find(SubUSBPanel, "SubUSBPanel");
    find(MainConnHighlight, "MainConnHighlight");
    find(MainConnPanel, "MainConnPanel");
}

void TMainForm::FormCreate(QObject*)
{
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

// A description may bind these handlers where the jumper or its radio buttons are
// missing; then there is nothing to keep in step.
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
    BusPowerJumper->SetJumperState(BusPowerRadio->isChecked() ? TThreeJumper::jsRight
                                                              : TThreeJumper::jsLeft);
}
