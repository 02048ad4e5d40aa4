// The setup program: one maximised main window made from the board description.

#include "Errors.h"
#include "MessageBox.h"
#include "TApplication.h"
#include "TMainForm.h"

#include <memory>

int main(int argc, char** argv)
{
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("Setup"));
    std::unique_ptr<TMainForm> form;
    try {
        form.reset(TMainForm::Create());
    } catch (const Exception& error) {
        ApplicationMessageBox(error.Message(), QStringLiteral("Setup"), MB_OK | MB_ICONERROR);
        return 1;
    }
    app.SetMainForm(form.get());
    form->ShowForm();
    return app.exec();
}
