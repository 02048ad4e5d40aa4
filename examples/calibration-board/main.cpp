// The example board's setup program: one maximised main window made from its board
// description.

#include "DisplayPlatform.h"
#include "Errors.h"
#include "MessageBox.h"
#include "TApplication.h"
#include "TMainForm.h"

#include <memory>

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is made.
    if (const std::optional<QByteArray> platform = ChooseDisplayPlatform(
            qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", *platform);
    TApplication app(argc, argv);
    TApplication::setApplicationName(QStringLiteral("CalibrationBoard"));
    TApplication::setDesktopFileName(QStringLiteral(SETUP_APP_ID));
    std::unique_ptr<TMainForm> form;
    try {
        form.reset(TMainForm::Create());
    } catch (const Exception& error) {
        ApplicationMessageBox(error.Message(), QStringLiteral("PCI-ZQ16-CAL Setup"),
                              MB_OK | MB_ICONERROR);
        return 1;
    }
    app.SetMainForm(form.get());
    form->ShowForm();
    return app.exec();
}
