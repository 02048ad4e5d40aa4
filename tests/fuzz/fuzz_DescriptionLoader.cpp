// Feeds arbitrary text to the board description loader, parser and builder together:
// every fault must come back as EDescriptionError, never as a crash. A description of
// the main window is loaded into the program's own main window, so that its component
// fields are filled, and where they all are, its handlers and its creation event run
// as they do at start-up; any other into a plain form.

#include "BoardClasses.h"
#include "Errors.h"
#include "TApplication.h"
#include "TDescriptionLoader.h"
#include "TForm.h"
#include "TMainForm.h"

#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The main window's creation event hooks the application's idle event, so the
    // application must be the program's own.
    static int argc = 3;
    static char arg0[] = "fuzz", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static TApplication* app = new TApplication(argc, argv);

    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    std::unique_ptr<TForm> form;
    if (text.contains(": TMainForm"))
        form = std::make_unique<TMainForm>();
    else
        form = std::make_unique<TForm>();
    try {
        loader.Load(form.get(), text);
    } catch (const EDescriptionError&) {
    }
    app->SetOnIdle({});
    return 0;
}
