#pragma once
// The setup program's main window. It is made entirely from the board description;
// its own code is the start-up hook, the menu handlers and the two handlers that
// keep the power jumper and its radio buttons in step.

#include "TForm.h"

class TBoardHighlight;
class TBoardImage;
class TImage;
class TLabel;
class TMainMenu;
class TMenuItem;
class TRadioButton;
class TRadioPanel;
class TSetupSupporter;
class TThreeJumper;
Q_MOC_INCLUDE("TBoardHighlight.h")
Q_MOC_INCLUDE("TBoardImage.h")
Q_MOC_INCLUDE("TImage.h")
Q_MOC_INCLUDE("TLabel.h")
Q_MOC_INCLUDE("TMainMenu.h")
Q_MOC_INCLUDE("TMenuItem.h")
Q_MOC_INCLUDE("TRadioButton.h")
Q_MOC_INCLUDE("TRadioPanel.h")
Q_MOC_INCLUDE("TSetupSupporter.h")
Q_MOC_INCLUDE("TThreeJumper.h")

class TMainForm : public TForm {
    Q_OBJECT
    // The components of the board description. The loader fills each by the name of its
    // property and fails when the description has no component of that name and class;
    // the form owns them all, so the pointers live exactly as long as the form.
    Q_PROPERTY(TMainMenu* MainMenu1 MEMBER MainMenu1)
    Q_PROPERTY(TMenuItem* File1 MEMBER File1)
    Q_PROPERTY(TMenuItem* Help1 MEMBER Help1)
    Q_PROPERTY(TMenuItem* Howtousethisprogram1 MEMBER Howtousethisprogram1)
    Q_PROPERTY(TMenuItem* Exit2 MEMBER Exit2)
    Q_PROPERTY(TMenuItem* TechnicalSupport1 MEMBER TechnicalSupport1)
    Q_PROPERTY(TBoardImage* BoardImage1 MEMBER BoardImage1)
    Q_PROPERTY(TRadioPanel* PowerPanel MEMBER PowerPanel)
    Q_PROPERTY(TBoardHighlight* PowerHighlight MEMBER PowerHighlight)
    Q_PROPERTY(TSetupSupporter* SetSup MEMBER SetSup)
    Q_PROPERTY(TRadioButton* BusPowerRadio MEMBER BusPowerRadio)
    Q_PROPERTY(TRadioButton* ExtPowerRadio MEMBER ExtPowerRadio)
    Q_PROPERTY(TImage* Image1 MEMBER Image1)
    Q_PROPERTY(TBoardHighlight* USBHighlight MEMBER USBHighlight)
    Q_PROPERTY(TRadioPanel* USBPanel MEMBER USBPanel)
    Q_PROPERTY(TThreeJumper* BusPowerJumper MEMBER BusPowerJumper)
    Q_PROPERTY(TBoardHighlight* LedHighlight MEMBER LedHighlight)
    Q_PROPERTY(TRadioPanel* LEDPanel MEMBER LEDPanel)
    Q_PROPERTY(TBoardHighlight* DCINHighlight MEMBER DCINHighlight)
    Q_PROPERTY(TRadioPanel* DCINPanel MEMBER DCINPanel)
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(TBoardHighlight* SubUSBHighlight MEMBER SubUSBHighlight)
    Q_PROPERTY(TRadioPanel* SubUSBPanel MEMBER SubUSBPanel)
    Q_PROPERTY(TBoardHighlight* MainConnHighlight MEMBER MainConnHighlight)
    Q_PROPERTY(TRadioPanel* MainConnPanel MEMBER MainConnPanel)
public:
    Q_INVOKABLE explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* Howtousethisprogram1 = nullptr;
    TMenuItem* Exit2 = nullptr;
    TMenuItem* TechnicalSupport1 = nullptr;
    TBoardImage* BoardImage1 = nullptr;
    TRadioPanel* PowerPanel = nullptr;
    TBoardHighlight* PowerHighlight = nullptr;
    TSetupSupporter* SetSup = nullptr;
    TRadioButton* BusPowerRadio = nullptr;
    TRadioButton* ExtPowerRadio = nullptr;
    TImage* Image1 = nullptr;
    TBoardHighlight* USBHighlight = nullptr;
    TRadioPanel* USBPanel = nullptr;
    TThreeJumper* BusPowerJumper = nullptr;
    TBoardHighlight* LedHighlight = nullptr;
    TRadioPanel* LEDPanel = nullptr;
    TBoardHighlight* DCINHighlight = nullptr;
    TRadioPanel* DCINPanel = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TBoardHighlight* SubUSBHighlight = nullptr;
    TRadioPanel* SubUSBPanel = nullptr;
    TBoardHighlight* MainConnHighlight = nullptr;
    TRadioPanel* MainConnPanel = nullptr;

    // Loads the built-in board description; throws EDescriptionError when it is bad.
    static TMainForm* Create(QWidget* parent = nullptr);

public slots:
    void Howtousethisprogram1Click(QObject* sender);
    void Closehelpdialog1Click(QObject* sender);
    void DisplayClick(QObject* sender);
    void Exit2Click(QObject* sender);
    void TechnicalSupport1Click(QObject* sender);
    void FormCreate(QObject* sender);
    void BusPowerJumperClick(QObject* sender);
    void BusPowerRadioClick(QObject* sender);
};
