/*
 * Makes the main window from the built-in description and answers its creation and menu events.
 * Create registers the board's classes before it loads. The Help handlers reach their windows
 * through SetSup and do nothing while either pointer is null.
 */
#include "TMainForm.h"

#include "BoardClasses.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TSetupSupporter.h"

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
    // A throw here destroys the partly built form, since the unique_ptr still owns it.
    loader.LoadFromFile(form.get(), QStringLiteral(":/board.desc"));
    return form.release();
}

// The supporter builds its windows when the program first has nothing else to do.
void TMainForm::FormCreate(QObject*)
{
    // A guarded pointer turns null when the supporter is destroyed, so a later idle call skips it.
    QPointer<TSetupSupporter> supporter = SetSup;
    TApplication::Instance()->SetOnIdle([supporter](QObject* sender, bool& done) {
        if (supporter) supporter->AppIdle(sender, done);
    });
}

void TMainForm::ExitClick(QObject*)
{
    close();
}

void TMainForm::HowToUseClick(QObject*)
{
    if (SetSup && SetSup->HelpForm()) SetSup->HelpForm()->setVisible(true);
}

void TMainForm::TechnicalSupportClick(QObject*)
{
    if (SetSup && SetSup->TechForm()) SetSup->TechForm()->setVisible(true);
}
