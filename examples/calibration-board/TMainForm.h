/*
 * Ties the controls loaded from a board description to a simulated card and to the supporter that
 * runs the calibration. Loading fills the component pointers through the properties; FormCreate
 * needs them set, as it gives the supporter both panels' memo, button and hint and copies the
 * source choice into the card. In a run, SetSupBeginCalib takes one sample of every channel and
 * SetSupGetCalibString turns it into text channel by channel. The source buttons decide whether
 * the card answers at all.
 */
#pragma once
// The main window of the PCI-ZQ16-CAL example board. It is made entirely from the board
// description; its own code is the start-up hook, the menu handlers, the handlers that
// keep the range jumper and its radio buttons in step, and the board program's side of
// the supporter: one line per installed card and a calibration run over a simulated
// card, shown in the two calibration panels.

#include "PciCommonConfig.h"
#include "SimulatedCard.h"
#include "TForm.h"

class TBoardHighlight;
class TBoardImage;
class TButton;
class TLabel;
class TMainMenu;
class TMemo;
class TMenuItem;
class TRadioButton;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
// The code moc generates needs the complete types behind the pointer properties; these lines give
// it the headers, so that files including this one need only the forward declarations.
Q_MOC_INCLUDE("TBoardHighlight.h")
Q_MOC_INCLUDE("TBoardImage.h")
Q_MOC_INCLUDE("TButton.h")
Q_MOC_INCLUDE("TLabel.h")
Q_MOC_INCLUDE("TMainMenu.h")
Q_MOC_INCLUDE("TMemo.h")
Q_MOC_INCLUDE("TMenuItem.h")
Q_MOC_INCLUDE("TRadioButton.h")
Q_MOC_INCLUDE("TRadioPanel.h")
Q_MOC_INCLUDE("TSetupSupporter.h")
Q_MOC_INCLUDE("TThreeJumper.h")

class TMainForm : public TForm {
    Q_OBJECT
    // The components of the board description, filled by name when it is loaded.
    Q_PROPERTY(TMainMenu* MainMenu1 MEMBER MainMenu1)
    Q_PROPERTY(TMenuItem* File1 MEMBER File1)
    Q_PROPERTY(TMenuItem* Exit2 MEMBER Exit2)
    Q_PROPERTY(TMenuItem* Help1 MEMBER Help1)
    Q_PROPERTY(TMenuItem* Howtousethisprogram1 MEMBER Howtousethisprogram1)
    Q_PROPERTY(TMenuItem* TechnicalSupport1 MEMBER TechnicalSupport1)
    Q_PROPERTY(TBoardImage* BoardImage1 MEMBER BoardImage1)
    Q_PROPERTY(TBoardHighlight* GainHighlight MEMBER GainHighlight)
    Q_PROPERTY(TBoardHighlight* OffsetHighlight MEMBER OffsetHighlight)
    Q_PROPERTY(TBoardHighlight* RangeHighlight MEMBER RangeHighlight)
    Q_PROPERTY(TBoardHighlight* UpperInputHighlight MEMBER UpperInputHighlight)
    Q_PROPERTY(TBoardHighlight* LowerInputHighlight MEMBER LowerInputHighlight)
    Q_PROPERTY(TBoardHighlight* ConnectorHighlight MEMBER ConnectorHighlight)
    Q_PROPERTY(TRadioPanel* GainPanel MEMBER GainPanel)
    Q_PROPERTY(TMemo* GainMemo MEMBER GainMemo)
    Q_PROPERTY(TButton* GainStartButton MEMBER GainStartButton)
    Q_PROPERTY(TLabel* GainHint MEMBER GainHint)
    Q_PROPERTY(TRadioButton* GainPresentRadio MEMBER GainPresentRadio)
    Q_PROPERTY(TRadioButton* GainAbsentRadio MEMBER GainAbsentRadio)
    Q_PROPERTY(TRadioPanel* OffsetPanel MEMBER OffsetPanel)
    Q_PROPERTY(TMemo* OffsetMemo MEMBER OffsetMemo)
    Q_PROPERTY(TButton* OffsetStartButton MEMBER OffsetStartButton)
    Q_PROPERTY(TLabel* OffsetHint MEMBER OffsetHint)
    Q_PROPERTY(TRadioButton* OffsetPresentRadio MEMBER OffsetPresentRadio)
    Q_PROPERTY(TRadioButton* OffsetAbsentRadio MEMBER OffsetAbsentRadio)
    Q_PROPERTY(TRadioPanel* RangePanel MEMBER RangePanel)
    Q_PROPERTY(TThreeJumper* RangeJumper MEMBER RangeJumper)
    Q_PROPERTY(TLabel* Range5Label MEMBER Range5Label)
    Q_PROPERTY(TLabel* Range10Label MEMBER Range10Label)
    Q_PROPERTY(TRadioButton* Range5Radio MEMBER Range5Radio)
    Q_PROPERTY(TRadioButton* Range10Radio MEMBER Range10Radio)
    Q_PROPERTY(TRadioPanel* TerminalPanel MEMBER TerminalPanel)
    Q_PROPERTY(TRadioPanel* ConnectorPanel MEMBER ConnectorPanel)
    Q_PROPERTY(TSetupSupporter* SetSup MEMBER SetSup)
public:
    // Makes a bare form: the component pointers stay null until a description is loaded into it,
    // which Create does and a plain new does not.
    Q_INVOKABLE explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The handlers use these pointers without a null check, so a description that leaves out a
    // component they touch would break them.
    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TBoardHighlight* GainHighlight = nullptr;
    TBoardHighlight* OffsetHighlight = nullptr;
    TBoardHighlight* RangeHighlight = nullptr;
    TBoardHighlight* UpperInputHighlight = nullptr;
    TBoardHighlight* LowerInputHighlight = nullptr;
    TBoardHighlight* ConnectorHighlight = nullptr;
    TRadioPanel* GainPanel = nullptr;
    TMemo* GainMemo = nullptr;
    TButton* GainStartButton = nullptr;
    TLabel* GainHint = nullptr;
    TRadioButton* GainPresentRadio = nullptr;
    TRadioButton* GainAbsentRadio = nullptr;
    TRadioPanel* OffsetPanel = nullptr;
    TMemo* OffsetMemo = nullptr;
    TButton* OffsetStartButton = nullptr;
    TLabel* OffsetHint = nullptr;
    TRadioButton* OffsetPresentRadio = nullptr;
    TRadioButton* OffsetAbsentRadio = nullptr;
    TRadioPanel* RangePanel = nullptr;
    TThreeJumper* RangeJumper = nullptr;
    TLabel* Range5Label = nullptr;
    TLabel* Range10Label = nullptr;
    TRadioButton* Range5Radio = nullptr;
    TRadioButton* Range10Radio = nullptr;
    TRadioPanel* TerminalPanel = nullptr;
    TRadioPanel* ConnectorPanel = nullptr;
    TSetupSupporter* SetSup = nullptr;

    // Loads the built-in board description; throws EDescriptionError when it is bad.
    static TMainForm* Create(QWidget* parent = nullptr);

    // What the calibration run reads.
    const SimulatedCard& Card() const { return m_card; }

public slots:
    void FormCreate(QObject* sender);
    void Exit2Click(QObject* sender);
    void Howtousethisprogram1Click(QObject* sender);
    void TechnicalSupport1Click(QObject* sender);
    // Only jsRight selects the 5 V button; any other state, the open one included, selects 10 V. A
    // click that opens the jumper from 5 V thus checks Range10Radio, whose own handler then moves
    // the cap on to jsLeft.
    void RangeJumperClick(QObject* sender);
    void RangeRadioClick(QObject* sender);
    void SourceRadioClick(QObject* sender);
    // The device number is written as at least four hexadecimal digits padded with zeros, so 0x12
    // reads "0012"; the revision is decimal.
    QString SetSupGetCardString(QObject* sender, const PCI_COMMON_CONFIG* pcc);
    void SetSupBeginCalib(QObject* sender);
    // Clears itsAllBad as soon as one channel has a reading and otherwise leaves it as it came, so
    // the caller must set it before the first channel. A reading of 2.5012 gives "+2.501 V".
    QString SetSupGetCalibString(QObject* sender, uchar channel, bool& itsAllBad);
    // Both buttons become Stop buttons whichever was pressed, before the supporter is set
    // calibrating, so either panel can end the run.
    void SetSupStartButtonClick(QObject* sender);
    void SetSupStopButtonClick(QObject* sender);

private:
    SimulatedCard m_card;
};
