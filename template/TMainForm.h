#pragma once
// The setup program's main window. It is made entirely from the board description;
// its own code is the start-up hook, the menu handlers and the two handlers that
// keep the power jumper and its radio buttons in step.

#include "TForm.h"

#include <QPointer>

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

class TMainForm : public TForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The components of the board description, filled by name when it is loaded.
    QPointer<TMainMenu> MainMenu1;
    QPointer<TMenuItem> File1, Help1, Howtousethisprogram1, Exit2, TechnicalSupport1;
    QPointer<TBoardImage> BoardImage1;
    QPointer<TRadioPanel> PowerPanel;
    QPointer<TBoardHighlight> PowerHighlight;
    QPointer<TSetupSupporter> SetSup;
    QPointer<TRadioButton> BusPowerRadio, ExtPowerRadio;
    QPointer<TImage> Image1;
    QPointer<TBoardHighlight> USBHighlight;
    QPointer<TRadioPanel> USBPanel;
    QPointer<TThreeJumper> BusPowerJumper;
    QPointer<TBoardHighlight> LedHighlight;
    QPointer<TRadioPanel> LEDPanel;
    QPointer<TBoardHighlight> DCINHighlight;
    QPointer<TRadioPanel> DCINPanel;
    QPointer<TLabel> Label1, Label2;
    QPointer<TBoardHighlight> SubUSBHighlight;
    QPointer<TRadioPanel> SubUSBPanel;
    QPointer<TBoardHighlight> MainConnHighlight;
    QPointer<TRadioPanel> MainConnPanel;

    // Loads the built-in board description; throws EDescriptionError when it is bad.
    static TMainForm* Create(QWidget* parent = nullptr);

    void Loaded() override;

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
