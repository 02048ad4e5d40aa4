#pragma once
// The board's main window: made entirely from its description (MainForm.desc). Its own
// code is the start-up hook and the handlers of the File and Help menus; add a field
// for each component your handlers use, and a public slot for each handler the
// description names.

#include "TForm.h"

class TSetupSupporter;
Q_MOC_INCLUDE("TSetupSupporter.h")

class TMainForm : public TForm {
    Q_OBJECT
    // The loader fills each field with the component of its name and class.
    Q_PROPERTY(TSetupSupporter* SetSup MEMBER SetSup)
public:
    Q_INVOKABLE explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    TSetupSupporter* SetSup = nullptr;

    // Loads the built-in board description; throws EDescriptionError when it is bad.
    static TMainForm* Create(QWidget* parent = nullptr);

public slots:
    void FormCreate(QObject* sender);
    void ExitClick(QObject* sender);
    void HowToUseClick(QObject* sender);
    void TechnicalSupportClick(QObject* sender);
};
