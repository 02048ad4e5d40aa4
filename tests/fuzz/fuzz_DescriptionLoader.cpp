// Feeds arbitrary text to the board description loader: every fault must come back
// as EDescriptionError, never as a crash.

#include "BoardClasses.h"
#include "Errors.h"
#include "TDescriptionLoader.h"
#include "TForm.h"

#include <QApplication>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static int argc = 3;
    static char arg0[] = "fuzz", arg1[] = "-platform", arg2[] = "offscreen";
    static char* argv[] = {arg0, arg1, arg2, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    (void)app;

    TDescriptionLoader loader;
    loader.RegisterClasses(BoardClasses());
    auto form = std::make_unique<TForm>();
    try {
        loader.Load(form.get(), QByteArray(reinterpret_cast<const char*>(data), int(size)));
    } catch (const EDescriptionError&) {
    }
    return 0;
}
