#include "TMainForm.h"

#include "BoardClasses.h"
#include "TApplication.h"
#include "TBoardHighlight.h"
#include "TBoardImage.h"
#include "TButton.h"
#include "TDescriptionLoader.h"
#include "TLabel.h"
#include "TMainMenu.h"
#include "TMemo.h"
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
    auto form = std::make_unique<TMainForm>(parent);
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    loader.LoadFromFile(form.get(), QStringLiteral(":/board.desc"));
    return form.release();
}

void TMainForm::FormCreate(QObject*)
{
    QPointer<TSetupSupporter> supporter = SetSup;
    TApplication::Instance()->SetOnIdle([supporter](QObject* sender, bool& done) {
        if (supporter) supporter->AppIdle(sender, done);
    });
    // Both calibration panels show the run: the supporter writes the channel lines into
    // each and turns each Stop button back into a Start button when the run ends.
    SetSup->AddChannelDisplay(GainMemo, GainStartButton, GainHint);
    SetSup->AddChannelDisplay(OffsetMemo, OffsetStartButton, OffsetHint);
    m_card.SetPresent(GainPresentRadio->isChecked());
}

void TMainForm::Exit2Click(QObject*)
{
    close();
}

void TMainForm::Howtousethisprogram1Click(QObject*)
{
    if (SetSup->HelpForm()) SetSup->HelpForm()->setVisible(true);
}

void TMainForm::TechnicalSupport1Click(QObject*)
{
    if (SetSup->TechForm()) SetSup->TechForm()->setVisible(true);
}

// The drawing is turned half round (otDown), so its right end as the board shows it is
// the drawing's left end: the cap on the pins under "5V" is jsRight.
void TMainForm::RangeJumperClick(QObject*)
{
    if (RangeJumper->JumperState() == TThreeJumper::jsRight)
        Range5Radio->SetChecked(true);
    else
        Range10Radio->SetChecked(true);
}

void TMainForm::RangeRadioClick(QObject*)
{
    RangeJumper->SetJumperState(Range5Radio->isChecked() ? TThreeJumper::jsRight
                                                         : TThreeJumper::jsLeft);
}

// Each calibration panel has its own pair of source buttons; whichever the user touches,
// the other pair follows. Checking a button that is already checked fires nothing, so
// the call this makes on the other pair comes back at most once.
void TMainForm::SourceRadioClick(QObject* sender)
{
    const bool present = sender == GainPresentRadio || sender == OffsetPresentRadio;
    m_card.SetPresent(present);
    (present ? GainPresentRadio : GainAbsentRadio)->SetChecked(true);
    (present ? OffsetPresentRadio : OffsetAbsentRadio)->SetChecked(true);
}

QString TMainForm::SetSupGetCardString(QObject*, const PCI_COMMON_CONFIG* pcc)
{
    //: %1 is the card's name, %2 its device id in hex, %3 its revision.
    return tr("%1 card, device %2, revision %3")
        .arg(SetSup->property("CardNameA").toString())
        .arg(pcc->DeviceID, 4, 16, QLatin1Char('0'))
        .arg(pcc->RevisionID);
}

void TMainForm::SetSupBeginCalib(QObject*)
{
    m_card.Sample();
}

QString TMainForm::SetSupGetCalibString(QObject*, uchar channel, bool& itsAllBad)
{
    const std::optional<double> volts = m_card.Reading(channel);
    if (!volts) return tr("no signal");
    itsAllBad = false;
    return QString::asprintf("%+.3f V", *volts);
}

void TMainForm::SetSupStartButtonClick(QObject*)
{
    for (TButton* button : {GainStartButton, OffsetStartButton}) {
        button->setText(tr("Stop"));
        button->SetOnClick(SetSup->OnStopButtonClick());
    }
    SetSup->SetCalibrating(true);
}

void TMainForm::SetSupStopButtonClick(QObject* sender)
{
    SetSup->StopCalibration(sender);
}
